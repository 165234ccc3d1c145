#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class SVDelayedEventQueue;

// A named piece of work done once, a delay after the event was made. The name selects the
// event's queue in the delayed-event manager; the queue's kind decides what happens when
// events of one name pile up. Times are milliseconds of the monotonic clock.
class SVDelayedEvent {
public:
    static constexpr std::uint64_t kNoTime = UINT64_MAX;

    // Due the delay (milliseconds; none when not positive) after now.
    SVDelayedEvent(std::string name, double delay);
    virtual ~SVDelayedEvent() = default;
    SVDelayedEvent(const SVDelayedEvent&) = delete;
    SVDelayedEvent& operator=(const SVDelayedEvent&) = delete;

    // The event's work; nothing in the base.
    virtual void Fire() {}
    // The queue for the event's name when none exists yet: the base makes one that keeps every
    // event.
    virtual std::unique_ptr<SVDelayedEventQueue> CreateQueue() const;

    std::uint64_t GetDueTime() const { return mDueTime; }
    const std::string& GetName() const { return mName; }

private:
    std::uint64_t mDueTime;
    std::string mName;
};

// The pending events of one name, earliest due first (a min-heap; events with equal due times
// come in heap order). The queue owns its events.
class SVDelayedEventQueue {
public:
    SVDelayedEventQueue() = default;
    virtual ~SVDelayedEventQueue();
    SVDelayedEventQueue(const SVDelayedEventQueue&) = delete;
    SVDelayedEventQueue& operator=(const SVDelayedEventQueue&) = delete;

    // Takes the event; this kind keeps every event. Null does nothing.
    virtual void Add(std::unique_ptr<SVDelayedEvent> event);
    // Fires and destroys the events due before now, in due order. Answers the due time of the
    // earliest event left; kNoTime when none is left, or when now is 0.
    virtual std::uint64_t FireDue(std::uint64_t now);
    // Moves the events due before now, in due order, to the end of the list instead of firing
    // them. Answers as FireDue.
    std::uint64_t TakeDue(std::uint64_t now, std::vector<std::unique_ptr<SVDelayedEvent>>& due);

    // kNoTime when empty.
    std::uint64_t GetNextDueTime() const;
    std::size_t GetCount() const { return mEvents.size(); }
    bool IsEmpty() const { return mEvents.empty(); }

protected:
    void Push(std::unique_ptr<SVDelayedEvent> event);
    void Clear() { mEvents.clear(); }

private:
    std::unique_ptr<SVDelayedEvent> Pop();

    std::deque<std::unique_ptr<SVDelayedEvent>> mEvents;
};

// Keeps only the first event: an event that arrives while one is pending is destroyed unfired.
class SVDelayedOneEventQueue : public SVDelayedEventQueue {
public:
    void Add(std::unique_ptr<SVDelayedEvent> event) override;
};

// Keeps only the newest event: the pending ones are destroyed unfired when another arrives.
class SVDelayedOneAndReplaceEventQueue : public SVDelayedEventQueue {
public:
    void Add(std::unique_ptr<SVDelayedEvent> event) override;
};
