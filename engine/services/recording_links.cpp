/*
 * Stores each address in call order and reports success without opening anything.
 */
#include "engine/services/recording_links.h"

#include "engine/core/log.h"

namespace gf {

bool RecordingLinks::Open(const std::string& url) {
  log::Info("Links: \"{}\" recorded, not opened", url);
  opened_.push_back(url);
  return true;
}

}  // namespace gf
