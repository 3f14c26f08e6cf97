/*
 * Redirects standard error into an unnamed temporary file from construction until Finish, which
 * restores it and returns the text as lines. It swaps the descriptor itself, so writes from
 * libraries and other threads are caught too. A captureFile_ of -1 means nothing is being
 * captured, after a failed setup or an earlier Finish, and makes Finish return an empty list.
 */
#include "render/sound/standard_error_capture.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

namespace gf {

StandardErrorCapture::StandardErrorCapture() {
  // Text buffered before the capture still belongs to the real standard error.
  std::fflush(stderr);
  std::error_code noTemporaryFolder;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(noTemporaryFolder);
  if (noTemporaryFolder) return;
  captureFile_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (captureFile_ < 0) return;
  savedStderr_ = ::dup(STDERR_FILENO);
  if (savedStderr_ < 0 || ::dup2(captureFile_, STDERR_FILENO) < 0) {
    if (savedStderr_ >= 0) ::close(savedStderr_);
    ::close(captureFile_);
    savedStderr_ = captureFile_ = -1;
  }
}

StandardErrorCapture::~StandardErrorCapture() { Finish(); }

std::vector<std::string> StandardErrorCapture::Finish() {
  std::vector<std::string> lines;
  if (captureFile_ < 0) return lines;
  std::fflush(stderr);
  ::dup2(savedStderr_, STDERR_FILENO);
  ::close(savedStderr_);
  std::string text;
  char buffer[4096];
  ::lseek(captureFile_, 0, SEEK_SET);
  for (ssize_t got = 0; (got = ::read(captureFile_, buffer, sizeof buffer)) > 0;) text.append(buffer, got);
  ::close(captureFile_);
  savedStderr_ = captureFile_ = -1;
  size_t begin = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    // Blank lines are dropped; a last line without a newline is kept.
    if (end > begin) lines.push_back(text.substr(begin, end - begin));
    begin = end + 1;
  }
  return lines;
}

}  // namespace gf
