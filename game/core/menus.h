#pragma once

#include <vector>

#include "engine/core/event.h"
#include "game/core/game_behaviour.h"

namespace gf {

class TweenAnimation;
class SceneObject;

// The optional start or pause menu. Opening restarts its tweens; closing plays them backwards and, after the
// longest of them, hides the menu and starts, unpauses or restarts the game.
class MainMenu : public GameBehaviour {
 public:
  float displayDelay = 2.3f;
  bool startMenu = true;
  SceneObject* audioToggle = nullptr;

  Event<> onOpen;
  Event<> onClose;
  Event<bool> onMenu;
  Event<int> onScore;
  Event<int> onHighScore;
  Event<bool> isNewHighScore;

  bool IsOpen() const { return isOpen_; }
  void OpenMenu();
  void CloseMenu();
  void DoClose();
  void GameOver(int finalScore);
  void Score(int value) { onScore.Invoke(value); }
  void HighScore(int value) { onHighScore.Invoke(value); }
  void AudioToggled(bool) {}

 protected:
  void OnInitialize() override;

 private:
  std::vector<TweenAnimation*> tweenAnims_;
  bool isOpen_ = false;
};

// The overlay shown during play: points, the tutorial banner, the pause and restart buttons.
class InGameMenu : public GameBehaviour {
 public:
  Event<int> onPoints;
  Event<int> onScore;
  Event<> onNewHighScore;
  Event<> onOpen;
  Event<> onClose;
  Event<> onTutorialStart;
  Event<> onTutorialEnds;
  SceneObject* tutorial = nullptr;  // shown only during the tutorial; may be absent

  void PauseGame();
  void RestartGame();
  void AddScore(int add) { onPoints.Invoke(add); }
  void Score(int value) { onScore.Invoke(value); }
  void OnNewHighScore();
  void StartTutorial();
  void EndTutorial();

 protected:
  void OnInitialize() override {}
  void OnEnable() override { onOpen.Invoke(); }
  void OnDisable() override { onClose.Invoke(); }
};

}  // namespace gf
