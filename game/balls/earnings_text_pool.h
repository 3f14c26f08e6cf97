#pragma once

#include <memory>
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
//
// It also bounds the texts on the field: past kMostShowing, a strike adds to its shape's rising text or shows
// nothing (its points are credited all the same), which keeps a frenzy readable and its frames short.
class EarningsTextPool {
 public:
  static constexpr int kMostShowing = 40;

  // The count every text of the pool keeps of the texts showing (hand it to each text made).
  const std::shared_ptr<int>& ShowingCount() const { return showing_; }
  bool Full() const { return *showing_ >= kMostShowing; }

  // A hidden text made from the template, or null when there is none alive.
  EarningsText* Take(std::string_view templateName);
  // Offers a hidden text for reuse.
  void Keep(std::string_view templateName, EarningsText& text);

 private:
  std::vector<Ref<EarningsText>>& Idle(std::string_view templateName);

  std::vector<std::pair<std::string, std::vector<Ref<EarningsText>>>> idle_;
  std::shared_ptr<int> showing_ = std::make_shared<int>(0);
};

}  // namespace gf
