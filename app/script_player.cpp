/*
 * Runs timed script commands against the attached session, one Step per tick, and keeps a JSON log
 * of what each did. Step first moves on any drag under way, then runs the commands that are due,
 * in order, through Run, which records a result even when the command failed. The position in the
 * script, the tick count and the log belong to the player, not the session, so they carry over
 * when a restart attaches a new one. Quit and restart set an ending that holds playback until the
 * next Attach.
 */
#include "app/script_player.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/game_session.h"
#include "app/script_targets.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/back_key.h"
#include "engine/input/pointer_input.h"
#include "engine/services/scripted_ad_network.h"
#include "engine/services/trusted_clock.h"

namespace gf {

namespace {

std::string_view AnswerName(ScriptedAdAnswer answer) {
  switch (answer) {
    case ScriptedAdAnswer::Complete:
      return "complete";
    case ScriptedAdAnswer::Cancel:
      return "cancel";
    case ScriptedAdAnswer::Fail:
      return "fail";
    case ScriptedAdAnswer::None:
      return "none";
  }
  return "?";
}

}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

ScriptPlayer::~ScriptPlayer() { Detach(); }

// Only the ending state is cleared here. next_, ticks_ and log_ stay, so after a restart the
// script goes on with the command that follows it.
void ScriptPlayer::Attach(GameSession& session) {
  Detach();
  session_ = &session;
  session.GetScene().AddSystem(*this, FramePhase::Physics);
  ending_ = Ending::None;
  quitSent_ = false;
}

void ScriptPlayer::Detach() {
  if (session_) session_->GetScene().RemoveSystem(*this);
  session_ = nullptr;
  // A gesture belongs to the scene it began in.
  gesture_.reset();
}

bool ScriptPlayer::Contains(ScriptCommand::Kind kind) const {
  return std::any_of(commands_.begin(), commands_.end(), [kind](const ScriptCommand& c) { return c.kind == kind; });
}

void ScriptPlayer::Step(const FrameTime& /*time*/) {
  // Counted before the early returns, so the first tick is 1, as dueTick expects, and ticks spent
  // dragging or after an ending count too.
  ++ticks_;
  if (ending_ != Ending::None || !session_) return;
  // On the tick a gesture ends, control falls through, so commands that waited for it run in that
  // same tick.
  if (gesture_ && !AdvanceGesture()) return;
  // The comparison is <= because a drag can hold commands past their time: a tap due at tick 61
  // behind a drag begun at tick 60 runs late instead of being lost.
  while (next_ < commands_.size() && commands_[next_].dueTick <= ticks_) {
    const ScriptCommand& command = commands_[next_++];
    // A drag that began stops the loop until it has ended. One that failed leaves gesture_ empty,
    // so the next due command still runs in this tick.
    if (!Run(command) || gesture_) return;
  }
}

bool ScriptPlayer::Run(const ScriptCommand& command) {
  using Kind = ScriptCommand::Kind;
  Scene& scene = session_->GetScene();
  switch (command.kind) {
    case Kind::Tap:
      Record(command, Tap(command));
      return true;
    case Kind::Drag:
    case Kind::DragWorld:
      Record(command, BeginDrag(command));
      return true;
    case Kind::Back:
      session_->GetBackKey().Press();
      Record(command, "pressed");
      return true;
    case Kind::Ad:
      if (ScriptedAdNetwork* ads = session_->ScriptedAds()) {
        ads->AnswerNext(command.answer);
        Record(command, fmt::format("the next rewarded request is answered {}", AnswerName(command.answer)));
      } else {
        Record(command, "failed: the ads of this session are not scripted");
      }
      return true;
    case Kind::Clock:
      session_->MoveClock(command.clockSeconds);
      Record(command, "the trusted clock reads " + session_->Clock().Now().ToIso8601Utc());
      return true;
    case Kind::Pause:
    case Kind::Resume:
      scene.SendApplicationPause(command.kind == Kind::Pause);
      Record(command, "sent");
      return true;
    case Kind::FocusLost:
    case Kind::FocusGained:
      scene.SendApplicationFocus(command.kind == Kind::FocusGained);
      Record(command, "sent");
      return true;
    case Kind::Quit:
      // Recorded before End sends the quit, so the entry comes ahead of anything the scene logs
      // while quitting.
      Record(command, "quit");
      End(Ending::Quit);
      return false;
    case Kind::Restart:
      Record(command, "quit, then a fresh game on the same saves");
      End(Ending::Restart);
      return false;
  }
  return true;
}

void ScriptPlayer::Record(const ScriptCommand& command, std::string result) {
  // The log line must come first, since result is moved into the JSON entry below.
  log::Info("Script line {} at tick {}: {}: {}", command.line, ticks_, command.text, result);
  log_.push_back({{"line", command.line}, {"tick", ticks_}, {"command", command.text}, {"result", std::move(result)}});
}

std::string ScriptPlayer::Tap(const ScriptCommand& command) {
  SceneObject* target = session_->GetScene().FindByName(command.name);
  if (!target) return fmt::format("failed: no object named '{}'", command.name);
  // A hidden panel's button is not there to be pressed: a finger at its place would press whatever the panel
  // left uncovered (a script that taps "continue" in case a wave has completed must not buy or sell meanwhile).
  if (!target->ActiveInHierarchy()) return fmt::format("failed: '{}' is not shown", command.name);
  SceneObject* hit = session_->Input().Tap(*target);
  if (!hit) return "failed: nothing there to tap (inactive, or not on screen)";
  // Landing on another object still counts as a tap; the result names that object so the log shows
  // what was really pressed.
  return hit == target ? "tapped" : fmt::format("tapped '{}', which is on top there", hit->Name());
}

std::string ScriptPlayer::BeginDrag(const ScriptCommand& command) {
  if (!session_->GetCamera()) return "failed: the scene has no camera to see the world through";
  Vec2 from = command.from;
  Vec2 to = command.to;
  if (command.kind == ScriptCommand::Kind::Drag) {
    std::string problem;
    const auto fromCell = CellWorldPoint(session_->Controller(), command.from, problem);
    // The second cell is looked up only if the first was found, so problem keeps the first reason
    // and testing toCell covers both.
    const auto toCell = fromCell ? CellWorldPoint(session_->Controller(), command.to, problem) : std::nullopt;
    if (!toCell) return "failed: " + problem;
    from = *fromCell;
    to = *toCell;
  }
  gesture_.emplace(from, to);
  // The tick that runs the command is also the gesture's first, so the press goes out now and not
  // one tick later.
  AdvanceGesture();
  return fmt::format("dragging from ({}, {}) to ({}, {}) in the world", from.x, from.y, to.x, to.y);
}

// Needs a gesture in progress; both callers make sure of that. Resetting it on the last step is
// what lets Step run commands again.
bool ScriptPlayer::AdvanceGesture() {
  if (!gesture_->Advance(session_->Input())) return false;
  gesture_.reset();
  return true;
}

// The scene hears of the quit at once, inside the tick. Setting ending_ then makes the following
// Steps only count ticks.
void ScriptPlayer::End(Ending ending) {
  session_->GetScene().SendApplicationQuit();
  quitSent_ = true;
  ending_ = ending;
}

}  // namespace gf
