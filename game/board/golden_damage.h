#pragma once

namespace gf {

// How cracked a golden shape looks.
enum class GoldenLook { Intact, Damaged, VeryDamaged };

// The look after a hit that left health hits: very damaged at 2 or less, damaged at 5 or less; above that the
// shape keeps the look it had.
GoldenLook LookAfterHit(int health, GoldenLook current);

}  // namespace gf
