/*
 * Provides a component that turns the pointer events reaching its object into journal text, so a
 * test can compare a whole gesture with an expected list.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/input/pointer_handlers.h"

namespace gf::test {

// Writes "<object>.<event>" for every pointer event its object receives into a shared journal.
class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
 public:
  // Keeps a pointer to the journal, which must therefore outlive the events sent to this
  // component.
  explicit PointerRecorder(std::vector<std::string>& journal) : journal_(&journal) {}

  // The event data of the last event received, for handlers that read it.
  PointerEventData last;

  // A click arrives as enter, down, up, click. A drag arrives as enter, down, begin, drag, up,
  // end, with no click.
  void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }
  void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Note("end", e); }
  void OnPointerEnter(const PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(const PointerEventData& e) override { Note("exit", e); }

 private:
  // The data is copied, so it can still be read after the event is over; the next event of any
  // kind overwrites it.
  void Note(const char* what, const PointerEventData& e) {
    journal_->push_back(Object().Name() + "." + what);
    last = e;
  }
  std::vector<std::string>* journal_;
};

}  // namespace gf::test
