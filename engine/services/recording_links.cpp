/*
 * Appends each address to opened_ and reports success, starting nothing.
 */
#include "engine/services/recording_links.h"

namespace gf {

bool RecordingLinks::Open(const std::string& url) {
  opened_.push_back(url);
  return true;
}

}  // namespace gf
