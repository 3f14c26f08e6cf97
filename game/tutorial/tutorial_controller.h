#pragma once

#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/core/game_behaviour.h"

namespace gf {

class SceneObject;
class TutorialFrame;

// Runs the tutorial's frames one after the other and remembers in the save store which frame the player reached,
// so an interrupted tutorial resumes at the start of that frame. The game controller initialises it only while
// "tutorialCompleted" is absent, and then raises onTutorialStart, which starts the stored frame.
class TutorialController : public GameBehaviour {
 public:
  static constexpr std::string_view SAVEKEY_TUTORIAL_FRAME = "tutorialFrame";  // int: the frame to resume at

  std::vector<Ref<TutorialFrame>> TutorialFrames;  // in the order they are played
  int CurrentFrameIndex = 0;
  // Active while the tutorial runs (the cursor hand); may be absent.
  Ref<SceneObject> cursor;

  int FrameCount() const { return static_cast<int>(TutorialFrames.size()); }
  // Starts the stored frame; with a stored index at or past the last frame there is none, and the tutorial ends.
  void StartTutorial();
  // The running frame is complete: the next one starts, and the index is stored.
  void NextFrame();

 protected:
  // Initialises every frame under this controller and listens for the tutorial's start and end.
  void OnInitialize() override;

 private:
  void BeginFrame(int index);
  // However the tutorial ended, no frame runs on after it.
  void StopFrames();

  Connection tutorialStart_;
  Connection tutorialEnds_;
  Connection frameCompleted_;
};

}  // namespace gf
