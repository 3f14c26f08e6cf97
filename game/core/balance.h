#pragma once

namespace gf {

class BigValueCounter;
class GameController;

// The player's currency balance (the UI controller's score counter), or null while the scene has none wired.
BigValueCounter* Balance(const GameController* controller);

}  // namespace gf
