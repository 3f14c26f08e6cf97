#include "game/board/shape_price.h"

#include <cmath>

namespace gf {

namespace {

// A mantissa carried in two doubles (hi + lo, |lo| at most half an ulp of hi) times a power of ten. Squaring
// doubles the relative error a power already has, so step^(n + 1) in plain doubles drifts by about n ulps
// (3e-12 at a million purchases, past the step-by-step product's own error); the second double keeps the whole
// power within a few ulps of the true one, and only the last rounding to one double remains.
struct WidePower {
  double hi = 1;
  double lo = 0;
  int64_t exponent = 0;  // of ten
};

WidePower Sum(double hi, double lo, int64_t exponent) {
  const double sum = hi + lo;
  return {sum, lo - (sum - hi), exponent};
}

WidePower Times(const WidePower& a, const WidePower& b) {
  const double product = a.hi * b.hi;
  const double error = std::fma(a.hi, b.hi, -product) + (a.hi * b.lo + a.lo * b.hi);
  return Sum(product, error, a.exponent + b.exponent);
}

WidePower TimesTen(const WidePower& a) {
  const double product = a.hi * 10;
  return Sum(product, std::fma(a.hi, 10.0, -product) + a.lo * 10, a.exponent - 1);
}

WidePower OverTen(const WidePower& a) {
  const double quotient = a.hi / 10;
  const double remainder = (a.hi - quotient * 10) - std::fma(quotient, 10.0, -quotient * 10) + a.lo;
  return Sum(quotient, remainder / 10, a.exponent + 1);
}

// Keeps the mantissa in [1, 10), so products of any count stay in a double's range.
WidePower Normalized(WidePower value) {
  if (!(value.hi > 0) || !std::isfinite(value.hi)) return value;
  while (value.hi >= 10) value = OverTen(value);
  while (value.hi < 1) value = TimesTen(value);
  return value;
}

// step^exponent by repeated squaring: a few dozen multiplications for any count, where multiplying once per
// purchase hung a start on a count near 2^31.
BigValue Power(double step, int64_t exponent) {
  WidePower result;
  WidePower base = Normalized({step, 0, 0});
  while (exponent > 0) {
    if (exponent & 1) result = Normalized(Times(result, base));
    exponent >>= 1;
    if (exponent > 0) base = Normalized(Times(base, base));
  }
  // BigValue's exponents are multiples of three.
  while (result.exponent % 3 != 0) result = TimesTen(result);
  return BigValue::FromFields(result.hi + result.lo, result.exponent);
}

}  // namespace

BigValue ShapePrice(int64_t basePrice, float multiplier, int bought) {
  BigValue price(static_cast<double>(basePrice));
  if (bought < 1) return price;
  price.MultiplyValue(Power(static_cast<double>(multiplier), static_cast<int64_t>(bought) + 1));
  return price;
}

}  // namespace gf
