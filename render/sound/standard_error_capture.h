#pragma once

#include <string>
#include <vector>

namespace gf {

// Takes what the process writes to its standard error (file descriptor 2, so also what C libraries print there)
// from construction until Finish, instead of letting it reach the terminal. The sound libraries print their
// search for a device there; without one that is a page of alarming lines about an ordinary situation. Only one
// may live at a time, on the main thread, around calls that start no thread of their own that keeps writing.
class StandardErrorCapture {
 public:
  StandardErrorCapture();
  ~StandardErrorCapture();
  StandardErrorCapture(const StandardErrorCapture&) = delete;
  StandardErrorCapture& operator=(const StandardErrorCapture&) = delete;

  // Puts standard error back and returns the lines written meanwhile (without their line ends). When the
  // capture could not be set up nothing was taken and the list is empty.
  std::vector<std::string> Finish();

 private:
  int savedStderr_ = -1;
  int captureFile_ = -1;
};

}  // namespace gf
