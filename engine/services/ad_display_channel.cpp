#include "engine/services/ad_display_channel.h"

#include <algorithm>

namespace gf {

void AdDisplayChannel::Report(std::string_view state, int64_t dueFrame, std::function<void()> then) {
  pending_.push_back({std::string(state), dueFrame, std::move(then)});
}

void AdDisplayChannel::Deliver(int64_t frame) {
  // Take the due entries out first: listeners report more while we deliver.
  std::vector<Entry> due;
  auto firstLater = std::stable_partition(pending_.begin(), pending_.end(),
                                          [frame](const Entry& entry) { return entry.dueFrame <= frame; });
  due.assign(std::make_move_iterator(pending_.begin()), std::make_move_iterator(firstLater));
  pending_.erase(pending_.begin(), firstLater);

  for (Entry& entry : due) {
    // Copy: the listener may replace itself.
    if (AdNetwork::DisplayListener listener = listener_) listener(entry.state, kDefaultAdTag);
    if (entry.then) entry.then();
  }
}

}  // namespace gf
