#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/trace/play_tally.h"
#include "engine/core/frame_system.h"

namespace gf {

class GameSession;

// The --trace CSV: one row every minute of game time and one at every wave completion, with the columns of
// kTraceHeader. It steps as a system of the current session's scene (so it samples a window's game as well as a
// headless one) and writes each row at once, so a run cut short keeps what it traced.
class RunTrace final : public FrameSystem {
 public:
  // event: "minute" or "wave"; balance: the value (a decimal, possibly with an exponent) and as the game shows it;
  // board: the ranks on the board, highest first, separated by spaces.
  static constexpr const char* kTraceHeader =
      "event,gameTime,wave,threshold,balance,balanceText,gems,board,ballsFired,purchases,merges,adsWatched";

  // Opens (truncates) the file and writes the header; null with the reason in problem when it cannot.
  static std::unique_ptr<RunTrace> Open(const std::string& path, std::string& problem);

  // Writes to the open file; Open makes one.
  explicit RunTrace(std::ofstream file) : file_(std::move(file)) {}
  ~RunTrace() override;
  RunTrace(const RunTrace&) = delete;
  RunTrace& operator=(const RunTrace&) = delete;

  // Samples this session from now on; the next minute's row follows its game time.
  void Attach(GameSession& session);
  void Detach();

  void Step(const FrameTime& time) override;

 private:
  void WriteRow(const char* event);

  std::ofstream file_;
  GameSession* session_ = nullptr;
  PlayTally tally_;
  bool waveWasCompleted_ = false;
  std::optional<double> nextMinute_;
};

}  // namespace gf
