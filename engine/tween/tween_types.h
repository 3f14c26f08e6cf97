#pragma once

namespace gf {

// Which clock a tween runs on. Scaled game time stands still while the game is paused (time scale 0); real time
// keeps going, for what must move during a pause (the ad loading screen, a pause menu).
enum class TimeStream { Scaled, Real };

// What a tween does after each loop: start again from its beginning, or play back to it (there and back again).
enum class LoopType { Restart, Yoyo };

// Loop count meaning "forever".
inline constexpr int kEndless = -1;

// How a rotation to an angle turns: the short way round (at most 180 degrees), or exactly to the angle given,
// however many turns that takes.
enum class RotateMode { Shortest, Exact };

}  // namespace gf
