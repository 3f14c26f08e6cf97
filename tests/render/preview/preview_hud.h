#pragma once

namespace gf {

class Scene;

// The preview's interface, laid out like the game's: the balance with its coin, the gems, the wave, the
// earnings bar with its rate, the buy button with its price, the shop button and a rewarded-ad button, and
// floating "+N" earnings over struck shapes.
void BuildPreviewHud(Scene& scene);

}  // namespace gf
