// Prices by repeated squaring against the product they replace, one multiplication per past purchase, over a
// table of counts and multipliers: they agree within a relative 1e-12.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "game/board/shape_price.h"

namespace gf {
namespace {

// The price as it was computed before: the base price times the multiplier once more than the shapes bought.
BigValue StepByStepPrice(int64_t basePrice, float multiplier, int bought) {
  BigValue price(static_cast<double>(basePrice));
  if (bought < 1) return price;
  const BigValue step(static_cast<double>(multiplier));
  BigValue factor = step;
  for (int i = 0; i < bought; ++i) factor.MultiplyValue(step);
  price.MultiplyValue(factor);
  return price;
}

// |a - b| / |b| for two positive values, whatever their powers of ten.
double RelativeDifference(const BigValue& a, const BigValue& b) {
  const double aligned = a.coreValue * std::pow(10.0, static_cast<double>(a.coreExponent - b.coreExponent));
  return std::abs(aligned - b.coreValue) / std::abs(b.coreValue);
}

struct PriceCase {
  int64_t basePrice;
  float multiplier;
};
void PrintTo(const PriceCase& price, std::ostream* out) { *out << price.basePrice << " x " << price.multiplier; }

class ShapePriceAgainstTheLoop : public ::testing::TestWithParam<PriceCase> {};

TEST_P(ShapePriceAgainstTheLoop, AgreesWithinARelativeTrillionth) {
  const PriceCase& price = GetParam();
  for (int bought : {0, 1, 2, 3, 4, 7, 8, 15, 16, 17, 63, 100, 255, 1000, 4097, 10'000, 65'535, 100'000, 1'000'000}) {
    const BigValue squared = ShapePrice(price.basePrice, price.multiplier, bought);
    const BigValue looped = StepByStepPrice(price.basePrice, price.multiplier, bought);
    EXPECT_LE(RelativeDifference(squared, looped), 1e-12)
        << "base " << price.basePrice << ", multiplier " << price.multiplier << ", " << bought
        << " bought: " << squared.coreValue << "e" << squared.coreExponent << " against " << looped.coreValue << "e"
        << looped.coreExponent;
  }
}

// The built-in rank-0 and top-rank prices and growth, no growth at all, and the ends of the multiplier's range.
INSTANTIATE_TEST_SUITE_P(Table, ShapePriceAgainstTheLoop,
                         ::testing::Values(PriceCase{50, 1.15f}, PriceCase{650'000'000, 1.15f}, PriceCase{200, 1.0f},
                                           PriceCase{900, 1.07f}, PriceCase{4000, 2.5f}, PriceCase{18000, 3.0f}));

}  // namespace
}  // namespace gf
