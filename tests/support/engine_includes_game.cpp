// Compiled with only the engine's include root: this include must fail, because the engine knows no game.
#include "engine/core/scene.h"
#include "game/core/embedded_files.h"
int main() { return 0; }
