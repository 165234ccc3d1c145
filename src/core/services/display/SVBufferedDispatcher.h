#pragma once

#include "core/services/loop/SVPeriodicAction.h"
#include "core/services/notify/SVObserver.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class SVGenericMessage;
class SVScriptInterface;
class SVSubject;

// Turns bursts of model notifications into one buffered notification per burst. It observes a
// fixed set of names, keeps one pending buffered notification per buffered name and sender
// (one "Buffered Document was Paginated" in all), and five times a second posts the pending
// ones through the notification centre, unless the current script has an update pending and
// no urgent entry waits. Notifications that mean a sender is going away, or that the window
// situation changed, drop the sender's pending entries, also those of a posting in progress,
// so a destroyed sender is never posted. A sender whose "Clear All Notifications" arrived is not
// buffered for the rest of that post either: an observer walked before the dispatcher may have
// destroyed the sender of the very post that then reaches it. One exists per process, owned by
// the application core. Main thread only.
class SVBufferedDispatcher : public SVPeriodicAction, public SVObserver {
public:
    static constexpr int kNormal = 0;
    static constexpr int kUrgent = 1;

    // Asks the periodic-action factory, when one is installed, for a timer at 5 calls per
    // second, and registers for the observed names.
    SVBufferedDispatcher();
    ~SVBufferedDispatcher() override;
    SVBufferedDispatcher(const SVBufferedDispatcher&) = delete;
    SVBufferedDispatcher& operator=(const SVBufferedDispatcher&) = delete;

    // The observed names, in the order they are registered.
    static const std::vector<std::string>& GetObservedNames();

    void Notify(const SVNotification& notification) override;
    void TakeAction() override;
    bool IsActionPending() const override;

    // Drops every pending entry of the sender; a null sender drops all.
    void RemoveFromSender(const SVSubject* sender);
    // Drops the sender's entries of the buffered names (all of them for an empty set); nothing
    // for a null sender.
    void RemoveNamesFromSender(const std::unordered_set<std::string>& names, const SVSubject* sender);

private:
    struct Entry {
        std::unique_ptr<SVGenericMessage> message;
        std::string name;
        SVSubject* sender = nullptr;
        int priority = kNormal;
        bool dropped = false;
    };
    using EntryList = std::deque<Entry>;

    using Rule = void (*)(SVBufferedDispatcher&, const SVNotification&, bool& suppress);
    static const std::unordered_map<std::string, Rule>& GetRules();

    // Buffers one notification of the buffered name, merging it with what is pending.
    void Buffer(const std::string& bufferedName, SVSubject* sender, int priority);
    // Whether the sender stands for the current script: the script itself or its script text;
    // a null sender only when the current script has no script text.
    static bool BelongsToCurrentScript(const SVSubject* sender);
    template <class Predicate>
    void Drop(Predicate predicate);

    std::unique_ptr<SVPeriodicActionInvoker> mInvoker;
    EntryList mPending;
    // The lists being posted, innermost last: removals reach them too.
    std::vector<EntryList*> mPosting;
    // The senders whose farewell arrived during the outermost post counted as mFarewellPost.
    std::unordered_set<const SVSubject*> mFarewells;
    std::uint64_t mFarewellPost = 0;
    bool mSuppressNextChange = false;
};
