/*
 * Computes a shape's price by repeated BigValue multiplication.
 */
#include "game/board/shape_price.h"

namespace gf {

BigValue ShapePrice(int64_t basePrice, float multiplier, int bought) {
  BigValue price(static_cast<double>(basePrice));
  if (bought < 1) return price;
  const BigValue step(static_cast<double>(multiplier));
  // Starting from one step makes the exponent bought + 1: base 100 and multiplier 1.5 give 225 for
  // bought = 1.
  BigValue factor = step;
  for (int i = 0; i < bought; ++i) factor.MultiplyValue(step);
  price.MultiplyValue(factor);
  return price;
}

}  // namespace gf
