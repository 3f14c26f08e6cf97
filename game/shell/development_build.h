#pragma once

namespace gf {

// Development builds carry the debug buttons (delete the save, the ad-mediation test screen); a player's build
// is configured with GLOOPFALL_DEVELOPMENT_BUILD off and leaves them out.
#ifdef GLOOPFALL_DEVELOPMENT_BUILD
inline constexpr bool kDevelopmentBuild = true;
#else
inline constexpr bool kDevelopmentBuild = false;
#endif

}  // namespace gf
