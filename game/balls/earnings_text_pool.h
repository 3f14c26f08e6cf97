#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/ref.h"

namespace gf {

class EarningsText;

// Floating earnings texts that have been shown and hidden again, ready for the next strike of any shape, by the
// template they were made from. Shared by all shapes: texts kept by each shape for itself would be made anew
// whenever one shape happened to be struck more often than usual, which in a busy wave is every few frames.
// The pool only refers to the texts; each waits as a hidden root of the scene, so it outlives the shape that hid
// it and serves the next strike of any other.
class EarningsTextPool {
 public:
  // A hidden text made from the template, or null when there is none alive.
  EarningsText* Take(std::string_view templateName);
  // Offers a hidden text for reuse.
  void Keep(std::string_view templateName, EarningsText& text);

 private:
  std::vector<Ref<EarningsText>>& Idle(std::string_view templateName);

  std::vector<std::pair<std::string, std::vector<Ref<EarningsText>>>> idle_;
};

}  // namespace gf
