#include "app/headless_runner.h"

namespace gf {

std::optional<std::string> HeadlessRunner::Prepare() {
  // Refuse what this run cannot do rather than run something other than what was asked.
  if (Options().screenshotFile) return "--screenshot: a headless run draws nothing to take a picture of";
  return GameRun::Prepare();
}

std::optional<std::string> HeadlessRunner::Run(const std::function<bool()>& stopRequested) {
  const std::optional<int64_t> frames = Options().frames;
  while (Ending() == End::Running) {
    if (frames && Frames() >= *frames) {
      Stop(End::Frames);
      break;
    }
    if (!frames && stopRequested && stopRequested()) {
      Stop(End::Interrupted);
      break;
    }
    Session().GetScene().Tick(FrameTime::kTickSeconds);
    if (auto failure = AfterTick()) return failure;
  }
  return std::nullopt;
}

}  // namespace gf
