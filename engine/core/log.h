#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace gf::log {

enum class Level { Info, Error };

// Receives every line written to the log. Sinks are called on the thread that logs (the main thread in
// practice) under the log's lock, so they must not log themselves.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void Write(Level level, std::string_view line) = 0;
};

// Adds a sink for the lifetime of the returned handle.
class SinkRegistration {
 public:
  explicit SinkRegistration(std::shared_ptr<Sink> sink);
  ~SinkRegistration();
  SinkRegistration(const SinkRegistration&) = delete;
  SinkRegistration& operator=(const SinkRegistration&) = delete;

 private:
  std::shared_ptr<Sink> sink_;
};

void Info(std::string_view line);
void Error(std::string_view line);

// True while some sink or standard error takes the log's lines. A line nobody takes is not worth formatting: a
// board of resting balls logs a score of lines a frame, and benchmarks and quiet tests hear none of them.
bool Heard();

template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  if (Heard()) Info(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  if (Heard()) Error(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
}

// Standard error is a sink unless turned off (the report on stdout and quiet tests turn it off).
void SetStderrEnabled(bool enabled);

// Whether standard error also takes the information lines (on by default; the game's command line turns it off
// unless --verbose, so that a normal session's standard error carries only real errors).
void SetStderrShowsInfo(bool shows);

// A log file is moved aside to "<path>.1" (replacing an older one) once it would grow past this, so a long
// session never fills the disk: at most twice this size is kept.
inline constexpr uintmax_t kLogFileLimitBytes = 5u * 1024u * 1024u;

// Appends every line to a file for the lifetime of the handle, rotating it at limitBytes; returns null when the
// file cannot be opened.
std::unique_ptr<SinkRegistration> OpenLogFile(const std::string& path, uintmax_t limitBytes = kLogFileLimitBytes);

struct CapturedLine {
  Level level;
  std::string text;
};

// Records the lines logged while it lives; tests assert the game's quoted log lines with it.
class Capture {
 public:
  Capture();
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  std::vector<CapturedLine> Lines() const;
  // True when some captured line contains the text.
  bool Contains(std::string_view text) const;
  size_t Count(std::string_view text) const;
  void Clear();

 private:
  class Recorder;
  std::shared_ptr<Recorder> recorder_;
  SinkRegistration registration_;
};

}  // namespace gf::log
