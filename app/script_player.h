#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/pointer_gesture.h"
#include "app/run_script.h"
#include "engine/core/frame_system.h"
#include "engine/core/math.h"

namespace gf {

class GameSession;

// Plays an input script into the running game and counts the run's ticks. It steps as the first system of the
// current session's scene, so each tick's commands reach the game after the new components have started and
// before physics and the frame's updates, as a front end's input would. A drag is a gesture of several ticks
// (press, moves, release); the commands due meanwhile wait until it has ended. Quit and restart end the session
// from inside a tick: the player sends the application's quit and stops, and the run acts on PendingEnding
// once the tick is over.
class ScriptPlayer final : public FrameSystem {
 public:
  enum class Ending { None, Quit, Restart };

  // Ticks a drag takes from its press to its release, both included.
  static constexpr int kDragTicks = PointerGesture::kTicks;

  explicit ScriptPlayer(std::vector<ScriptCommand> commands = {});
  ~ScriptPlayer() override;
  ScriptPlayer(const ScriptPlayer&) = delete;
  ScriptPlayer& operator=(const ScriptPlayer&) = delete;

  // Plays into this session from now on, stepping with its scene; call before the session's Setup so the player
  // steps first. A session being replaced must be detached (or destroyed) first.
  void Attach(GameSession& session);
  void Detach();

  void Step(const FrameTime& time) override;

  // Ticks run so far in this process's run, over every session.
  int64_t Ticks() const { return ticks_; }
  Ending PendingEnding() const { return ending_; }
  // Whether the current session has already been sent the application's quit (by quit or restart).
  bool QuitSent() const { return quitSent_; }
  // True while some command is still to run.
  bool HasPendingCommands() const { return next_ < commands_.size() || gesture_.has_value(); }
  // Whether the script holds a command of this kind.
  bool Contains(ScriptCommand::Kind kind) const;

  // Every command run so far: its line, the tick it ran at, its text and what it did.
  const nlohmann::json& Log() const { return log_; }

 private:
  // Runs one command; false when the session ends with it.
  bool Run(const ScriptCommand& command);
  void Record(const ScriptCommand& command, std::string result);
  std::string Tap(const ScriptCommand& command);
  std::string BeginDrag(const ScriptCommand& command);
  // Moves the gesture on by one tick; true when it has ended.
  bool AdvanceGesture();
  void End(Ending ending);

  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  GameSession* session_ = nullptr;
  std::optional<PointerGesture> gesture_;
  int64_t ticks_ = 0;
  Ending ending_ = Ending::None;
  bool quitSent_ = false;
  nlohmann::json log_ = nlohmann::json::array();
};

}  // namespace gf
