#include "engine/core/log.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>

namespace gf::log {
namespace {

struct LogState {
  std::mutex mutex;
  std::vector<std::shared_ptr<Sink>> sinks;
  bool stderrEnabled = true;
  std::atomic<bool> heard = true;  // stderrEnabled or some sink; kept under the mutex, read without it

  void Refresh() { heard.store(stderrEnabled || !sinks.empty(), std::memory_order_relaxed); }
};

LogState& State() {
  static LogState state;
  return state;
}

void Write(Level level, std::string_view line) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.stderrEnabled) {
    std::fprintf(stderr, "%s%.*s\n", level == Level::Error ? "error: " : "", static_cast<int>(line.size()),
                 line.data());
  }
  for (const auto& sink : state.sinks) sink->Write(level, line);
}

class FileSink final : public Sink {
 public:
  explicit FileSink(std::ofstream stream) : stream_(std::move(stream)) {}
  void Write(Level level, std::string_view line) override {
    stream_ << (level == Level::Error ? "error: " : "") << line << '\n';
    stream_.flush();
  }

 private:
  std::ofstream stream_;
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

void SetStderrEnabled(bool enabled) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.stderrEnabled = enabled;
  state.Refresh();
}

bool Heard() { return State().heard.load(std::memory_order_relaxed); }

std::unique_ptr<SinkRegistration> OpenLogFile(const std::string& path) {
  std::ofstream stream(path, std::ios::app);
  if (!stream) return nullptr;
  return std::make_unique<SinkRegistration>(std::make_shared<FileSink>(std::move(stream)));
}

class Capture::Recorder final : public Sink {
 public:
  void Write(Level level, std::string_view line) override { lines.push_back({level, std::string(line)}); }
  std::vector<CapturedLine> lines;
};

Capture::Capture() : recorder_(std::make_shared<Recorder>()), registration_(recorder_) {}
Capture::~Capture() = default;

std::vector<CapturedLine> Capture::Lines() const {
  std::lock_guard lock(State().mutex);
  return recorder_->lines;
}

bool Capture::Contains(std::string_view text) const { return Count(text) > 0; }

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
