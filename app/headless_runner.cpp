#include "app/headless_runner.h"

namespace gf {

std::optional<std::string> HeadlessRunner::Prepare() {
  // Refuse what this run cannot do rather than run something other than what was asked.
  if (Options().scriptFile) return "--script: this build cannot run input scripts yet";
  if (Options().screenshotFile) return "--screenshot: a headless run draws nothing to take a picture of";
  return Setup(RunKind::Headless);
}

void HeadlessRunner::Run(const std::function<bool()>& stopRequested) {
  Scene& scene = GetScene();
  if (Options().frames) {
    for (int64_t frame = 0; frame < *Options().frames; ++frame) scene.Tick(FrameTime::kTickSeconds);
    return;
  }
  while (!(stopRequested && stopRequested())) scene.Tick(FrameTime::kTickSeconds);
}

}  // namespace gf
