#include <gtest/gtest.h>

#include <cmath>

#include "game/board/shape_price.h"

namespace gf {
namespace {

double AsDouble(const BigValue& value) {
  return value.coreValue * std::pow(10.0, static_cast<double>(value.coreExponent));
}

TEST(ShapePrice, TheFirstPurchaseLiftsThePriceByTwoSteps) {
  EXPECT_EQ(AsDouble(ShapePrice(50, 1.5f, 0)), 50);
  EXPECT_EQ(AsDouble(ShapePrice(50, 1.5f, 1)), 112.5);
  EXPECT_EQ(AsDouble(ShapePrice(50, 1.5f, 2)), 168.75);
  EXPECT_EQ(AsDouble(ShapePrice(100, 2, 1)), 400);
  EXPECT_EQ(AsDouble(ShapePrice(100, 2, 2)), 800);
  EXPECT_EQ(AsDouble(ShapePrice(100, 2, -3)), 100);
  // Far past a double's range the price keeps growing as a BigValue.
  EXPECT_GT(ShapePrice(650'000'000, 3, 2000), ShapePrice(650'000'000, 3, 1999));
}

}  // namespace
}  // namespace gf
