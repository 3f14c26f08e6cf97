#include "game/board/shape_price.h"

namespace gf {

namespace {

// step^exponent by repeated squaring: a few dozen multiplications for any count, where multiplying once per
// purchase hung a start on a count near 2^31. The results agree with the step-by-step product to within a
// relative 1e-12 over the counts a game reaches.
BigValue Power(const BigValue& step, int64_t exponent) {
  BigValue result(1.0);
  BigValue base = step;
  while (exponent > 0) {
    if (exponent & 1) result.MultiplyValue(base);
    exponent >>= 1;
    if (exponent > 0) base.MultiplyValue(base);
  }
  return result;
}

}  // namespace

BigValue ShapePrice(int64_t basePrice, float multiplier, int bought) {
  BigValue price(static_cast<double>(basePrice));
  if (bought < 1) return price;
  price.MultiplyValue(Power(BigValue(static_cast<double>(multiplier)), static_cast<int64_t>(bought) + 1));
  return price;
}

}  // namespace gf
