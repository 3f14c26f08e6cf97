#pragma once

#include <cstdint>

#include "game/economy/big_value.h"

namespace gf {

// The price of one more shape of a kind of which `bought` have already been bought or granted: the base price
// before the first, and base x multiplier^(bought + 1) after — the first purchase already lifts the price by two
// steps of the multiplier. The power is BigValue arithmetic, so prices never overflow, and it is computed by
// repeated squaring, so any count prices in bounded time. A negative count prices as none bought.
BigValue ShapePrice(int64_t basePrice, float multiplier, int bought);

}  // namespace gf
