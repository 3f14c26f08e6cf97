#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace gf {

namespace detail {
// Shared between an event and its connections so either may die first.
struct EventSlots {
  virtual ~EventSlots() = default;
  virtual void Remove(uint64_t id) = 0;
};
}  // namespace detail

// Disconnects its listener when destroyed or when Disconnect() is called. Movable, not copyable.
class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<detail::EventSlots> slots, uint64_t id) : slots_(std::move(slots)), id_(id) {}
  Connection(Connection&& other) noexcept : slots_(std::move(other.slots_)), id_(std::exchange(other.id_, 0)) {}
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      slots_ = std::move(other.slots_);
      id_ = std::exchange(other.id_, 0);
    }
    return *this;
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  ~Connection() { Disconnect(); }

  void Disconnect() {
    if (auto slots = slots_.lock(); slots && id_ != 0) slots->Remove(id_);
    slots_.reset();
    id_ = 0;
  }
  bool Connected() const { return id_ != 0 && !slots_.expired(); }

 private:
  std::weak_ptr<detail::EventSlots> slots_;
  uint64_t id_ = 0;
};

// A multicast event. Listeners run in the order they subscribed. Subscribing or unsubscribing (also
// RemoveAllListeners) while the event is being raised is safe: a listener added during a raise is first
// called by the next raise, a listener removed during a raise is not called after its removal.
template <typename... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  Event() : slots_(std::make_shared<Slots>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  // The listener stays subscribed while the returned connection lives.
  [[nodiscard]] Connection Subscribe(Listener listener) {
    const uint64_t id = ++slots_->nextId;
    slots_->entries.push_back({id, std::move(listener)});
    return Connection(slots_, id);
  }

  // Subscribes for as long as the event lives; for owners that outlive nothing they listen to.
  void SubscribeForever(Listener listener) { slots_->entries.push_back({++slots_->nextId, std::move(listener)}); }

  void Invoke(Args... args) {
    // Most raises have nobody listening (a tween's completion on a floating text): no need to pin the slots.
    if (slots_->entries.empty()) return;
    // Keep the slots alive even if a listener destroys the event's owner.
    std::shared_ptr<Slots> slots = slots_;
    ++slots->raising;
    const size_t count = slots->entries.size();
    for (size_t i = 0; i < count && i < slots->entries.size(); ++i) {
      // Copy: the listener may unsubscribe itself and a later push_back may reallocate.
      if (slots->entries[i].id == 0) continue;
      Listener listener = slots->entries[i].listener;
      listener(args...);
    }
    if (--slots->raising == 0) slots->Compact();
  }

  void RemoveAllListeners() {
    for (auto& entry : slots_->entries) entry.id = 0;
    if (slots_->raising == 0) slots_->Compact();
  }

  size_t ListenerCount() const {
    size_t count = 0;
    for (const auto& entry : slots_->entries) count += entry.id != 0 ? 1 : 0;
    return count;
  }

 private:
  struct Entry {
    uint64_t id;
    Listener listener;
  };
  struct Slots final : detail::EventSlots {
    std::vector<Entry> entries;
    uint64_t nextId = 0;
    int raising = 0;
    void Remove(uint64_t id) override {
      for (auto& entry : entries)
        if (entry.id == id) entry.id = 0;
      if (raising == 0) Compact();
    }
    void Compact() {
      std::erase_if(entries, [](const Entry& entry) { return entry.id == 0; });
    }
  };
  std::shared_ptr<Slots> slots_;
};

}  // namespace gf
