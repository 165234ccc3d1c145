/*
 * Holds delayed events in a heap ordered by due time and hands over those whose time has passed.
 * An event fixes its due time when it is made, not when it is queued. FireDue runs due events on
 * the spot, while TakeDue passes them to the caller; both answer the next due time. The derived
 * queues change only what Add does with events already pending.
 */
#include "core/services/events/SVDelayedEvent.h"

#include "core/services/events/SVEvent.h"

#include <algorithm>
#include <utility>

namespace {

std::uint64_t DueAfter(double delay) {
    const std::uint64_t now = SVEvent::GetCurrentTicks();
    // Written as a negation so that a NaN delay also counts as no delay.
    if (!(delay > 0.0))
        return now;
    // The space left below kNoTime. Comparing the delay with it prevents the sum from wrapping,
    // and the cap of kNoTime - 1 keeps a real event distinct from "no event".
    const std::uint64_t room = SVDelayedEvent::kNoTime - 1 - now;
    if (delay >= static_cast<double>(room))
        return SVDelayedEvent::kNoTime - 1;
    return now + static_cast<std::uint64_t>(delay);
}

// Heap order: the earliest due time at the front.
bool DueLater(const std::unique_ptr<SVDelayedEvent>& a, const std::unique_ptr<SVDelayedEvent>& b) {
    // The standard heap puts the greatest element in front, so comparing by "later" brings the
    // earliest there. Push and Pop must both use this same order.
    return a->GetDueTime() > b->GetDueTime();
}

} // namespace

// --- SVDelayedEvent ------------------------------------------------------------------------

SVDelayedEvent::SVDelayedEvent(std::string name, double delay) : mDueTime(DueAfter(delay)), mName(std::move(name)) {}

std::unique_ptr<SVDelayedEventQueue> SVDelayedEvent::CreateQueue() const {
    return std::make_unique<SVDelayedEventQueue>();
}

// --- SVDelayedEventQueue -------------------------------------------------------------------

SVDelayedEventQueue::~SVDelayedEventQueue() = default;

void SVDelayedEventQueue::Add(std::unique_ptr<SVDelayedEvent> event) { Push(std::move(event)); }

void SVDelayedEventQueue::Push(std::unique_ptr<SVDelayedEvent> event) {
    if (!event)
        return;
    mEvents.push_back(std::move(event));
    std::push_heap(mEvents.begin(), mEvents.end(), DueLater);
}

std::unique_ptr<SVDelayedEvent> SVDelayedEventQueue::Pop() {
    // Needs a non-empty queue, which both callers check. The front moves to the back, where it can
    // be moved out and removed without disturbing the heap.
    std::pop_heap(mEvents.begin(), mEvents.end(), DueLater);
    std::unique_ptr<SVDelayedEvent> front = std::move(mEvents.back());
    mEvents.pop_back();
    return front;
}

std::uint64_t SVDelayedEventQueue::TakeDue(std::uint64_t now, std::vector<std::unique_ptr<SVDelayedEvent>>& due) {
    if (mEvents.empty() || now == 0)
        return SVDelayedEvent::kNoTime;
    // Strictly before: an event due at 1000 stays when now is 1000 and is taken at 1001.
    while (!mEvents.empty() && mEvents.front()->GetDueTime() < now)
        due.push_back(Pop());
    return GetNextDueTime();
}

std::uint64_t SVDelayedEventQueue::FireDue(std::uint64_t now) {
    if (mEvents.empty() || now == 0)
        return SVDelayedEvent::kNoTime;
    // The front is looked at afresh each round, so an event added while another fires runs in this
    // call only if it is due before the same now.
    while (!mEvents.empty() && mEvents.front()->GetDueTime() < now) {
        // Out of the heap before it fires, so the event may add to this queue.
        const std::unique_ptr<SVDelayedEvent> event = Pop();
        event->Fire();
    }
    return GetNextDueTime();
}

std::uint64_t SVDelayedEventQueue::GetNextDueTime() const {
    return mEvents.empty() ? SVDelayedEvent::kNoTime : mEvents.front()->GetDueTime();
}

// --- The other kinds -----------------------------------------------------------------------

void SVDelayedOneEventQueue::Add(std::unique_ptr<SVDelayedEvent> event) {
    if (IsEmpty())
        Push(std::move(event));
}

void SVDelayedOneAndReplaceEventQueue::Add(std::unique_ptr<SVDelayedEvent> event) {
    // Checked before Clear, because a null event would otherwise discard the pending ones and put
    // nothing in their place.
    if (!event)
        return;
    Clear();
    Push(std::move(event));
}
