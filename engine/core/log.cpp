/*
 * Sends each line, under one process-wide mutex, to standard error and then to the registered
 * sinks in the order they were added. Log files and captures are both sinks, and a registration
 * adds them to the shared state and takes them out again. Formatting callers read a flag without
 * the lock to skip unheard lines, so code that changes the outputs refreshes it while holding the
 * mutex.
 */
#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace gf::log {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<Sink>> sinks;
  bool stderrEnabled = true;
  bool stderrShowsInfo = true;
  std::atomic<bool> heard = true;  // stderrEnabled or some sink; kept under the mutex, read without it

  // Call with the mutex held. Hiding information lines leaves the flag true, since errors still
  // reach standard error.
  void Refresh() { heard.store(stderrEnabled || !sinks.empty(), std::memory_order_relaxed); }
};

// Built on first use, so static constructors elsewhere can already log.
LogState& State() {
  static LogState state;
  return state;
}

void Write(Level level, std::string_view line) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.stderrEnabled && (level == Level::Error || state.stderrShowsInfo)) {
    // A string_view need not end in a null, so its length goes along as the precision.
    std::fprintf(stderr, "%s%.*s\n", level == Level::Error ? "error: " : "", static_cast<int>(line.size()),
                 line.data());
  }
  for (const auto& sink : state.sinks) sink->Write(level, line);
}

class FileSink final : public Sink {
 public:
  FileSink(std::filesystem::path path, std::ofstream stream, uintmax_t limitBytes)
      : path_(std::move(path)), stream_(std::move(stream)), limitBytes_(limitBytes) {
    // The file is opened for appending, so what it already holds counts towards the limit.
    std::error_code ignored;
    const uintmax_t size = std::filesystem::file_size(path_, ignored);
    written_ = ignored ? 0 : size;
  }

  void Write(Level level, std::string_view line) override {
    const std::string_view prefix = level == Level::Error ? "error: " : "";
    const uintmax_t length = prefix.size() + line.size() + 1;
    // With a limit of 100 and 90 written, a 9-character information line makes exactly 100 and
    // stays; one more character rotates first. An empty file never rotates, so a line longer than
    // the limit is still written whole.
    if (written_ > 0 && written_ + length > limitBytes_) Rotate();
    if (!stream_) return;
    stream_ << prefix << line << '\n';
    stream_.flush();
    written_ += length;
  }

 private:
  // The full file becomes "<path>.1"; when it cannot be moved it is emptied instead, since a bound on the disk
  // matters more than the oldest lines.
  void Rotate() {
    stream_.close();
    std::error_code failure;
    std::filesystem::path aside = path_;
    aside += ".1";
    std::filesystem::rename(path_, aside, failure);
    // Truncating covers both outcomes: a new file after a successful move, an emptied one
    // otherwise. If opening fails, Write drops the lines that follow.
    stream_.open(path_, std::ios::trunc);
    written_ = 0;
  }

  std::filesystem::path path_;
  std::ofstream stream_;
  uintmax_t limitBytes_;
  uintmax_t written_ = 0;
};

}  // namespace

SinkRegistration::SinkRegistration(std::shared_ptr<Sink> sink) : sink_(std::move(sink)) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sinks.push_back(sink_);
  state.Refresh();
}

SinkRegistration::~SinkRegistration() {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase(state.sinks, sink_);
  state.Refresh();
}

void Info(std::string_view line) { Write(Level::Info, line); }
void Error(std::string_view line) { Write(Level::Error, line); }

void SetStderrShowsInfo(bool shows) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.stderrShowsInfo = shows;
}

void SetStderrEnabled(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.stderrEnabled = enabled;
  state.Refresh();
}

bool Heard() { return State().heard.load(std::memory_order_relaxed); }

std::unique_ptr<SinkRegistration> OpenLogFile(const std::string& path, uintmax_t limitBytes) {
  std::ofstream stream(path, std::ios::app);
  if (!stream) return nullptr;
  return std::make_unique<SinkRegistration>(std::make_shared<FileSink>(path, std::move(stream), limitBytes));
}

class Capture::Recorder final : public Sink {
 public:
  void Write(Level level, std::string_view line) override { lines.push_back({level, std::string(line)}); }
  std::vector<CapturedLine> lines;
};

// The recorder must exist before it is registered, and members are destroyed in reverse, so it is
// unregistered first.
Capture::Capture() : recorder_(std::make_shared<Recorder>()), registration_(recorder_) {}
Capture::~Capture() = default;

std::vector<CapturedLine> Capture::Lines() const {
  std::lock_guard lock(State().mutex);
  return recorder_->lines;
}

bool Capture::Contains(std::string_view text) const { return Count(text) > 0; }

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// every line.
size_t Capture::Count(std::string_view text) const {
  std::lock_guard lock(State().mutex);
  return static_cast<size_t>(std::count_if(recorder_->lines.begin(), recorder_->lines.end(), [&](const auto& line) {
    return line.text.find(text) != std::string::npos;
  }));
}

void Capture::Clear() {
  std::lock_guard lock(State().mutex);
  recorder_->lines.clear();
}

}  // namespace gf::log
