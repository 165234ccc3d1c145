#pragma once

#include "core/kernel/SVScopeGuard.h"
#include "core/services/loop/SVPeriodicAction.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class SVNotification;
class SVObserver;
class SVSubject;

// Posted by every subject when it is destroyed. Posts of this name are never blocked or held.
inline constexpr char kClearAllNotifications[] = "Clear All Notifications";

// The main-thread hub that delivers named messages synchronously to the observers registered
// for the name, and for the sender or for any sender.
//
// Around the plain publish/subscribe core it offers scopes that silence names (or open them up
// again), holding (blocked names are remembered and re-posted once each when the hold ends),
// deferral of registrations and removals made while a post is being delivered, and an idle
// table of names posted once at the next tick of its 500 ms timer.
//
// Observers of one name are called in the order of the registration set: by observer address,
// then by sender filter. The order of registration plays no part. The centre keeps plain
// pointers and never calls a sender.
class SVNotificationCenter : public SVPeriodicAction {
public:
    using NameSet = std::set<std::string>;
    using Handler = std::function<void(const SVNotification&)>;

    // Takes the idle tick (StartIdleTick).
    SVNotificationCenter();
    ~SVNotificationCenter() override;
    SVNotificationCenter(const SVNotificationCenter&) = delete;
    SVNotificationCenter& operator=(const SVNotificationCenter&) = delete;

    // The process-wide centre, made on first use. It is never destroyed, so that subjects
    // destroyed late in the exit can still reach it.
    static SVNotificationCenter& GetInstance();

    // Registers the observer (its Notify, or the handler when one is given) for the name from
    // the sender, or from any sender when the filter is null. Queued while a post is delivered.
    // A registration for any sender covers and replaces the observer's filtered ones of the
    // name; a second registration with the same observer, name and filter keeps the first.
    void AddObserver(SVObserver* observer, const std::string& name, SVSubject* sender = nullptr);
    void AddObserver(SVObserver* observer, const std::string& name, SVSubject* sender, Handler handler);

    // Removes the observer's registrations of the name, or all of them for the empty name.
    // While a post is delivered the removal is queued and the observer receives nothing more
    // until the outermost post has ended.
    void RemoveObserver(SVObserver* observer, const std::string& name);

    // Posts a generic message of the name (and info). A blocked name is dropped, and recorded
    // while holding.
    void PostNotification(const std::string& name, SVSubject* sender = nullptr);
    void PostNotificationWithInfo(const std::string& name, const std::string& info, SVSubject* sender = nullptr);

    // Delivers a message that the caller built and owns. It is mirrored to the platform even
    // when its name is blocked, and then delivered unless blocked.
    void Dispatch(const SVNotification& notification);

    // Queues a post of the name; it is delivered when the pending operations are next applied,
    // at the end of the outermost post.
    void PostNotificationDeferred(const std::string& name, SVSubject* sender = nullptr);

    // Opens a scope: false blocks the listed names, true blocks every name not listed. Only the
    // innermost scope counts. The base scope blocks nothing and is never closed.
    void PushScope(bool blockUnlisted, const NameSet& names = {});
    void PopScope();
    bool GetScopeMode() const;

    // Holds every name not allowed; ReleaseHeldNotifications ends the hold and posts each held
    // name once, without sender, in byte order.
    void HoldNotifications(const NameSet& allowed);
    void ReleaseHeldNotifications();
    // Ends the hold and drops what it held, posting nothing (the work it covered was abandoned).
    void DiscardHeldNotifications();

    // The idle table: each (name, sender) entry is posted once at the next tick.
    void AddIdleNotification(const std::string& name, SVSubject* sender);
    bool RemoveIdleNotification(const std::string& name, SVSubject* sender);
    // Adds the entry now and removes it when the guard goes away.
    [[nodiscard]] SVScopeGuard PostScopedIdleNotification(const std::string& name, SVSubject* sender);

    bool IsDispatching() const { return mDepth > 0; }
    // Counts the posts begun while the centre was at rest: one number holds for a post and for
    // every post nested in it, so holders of senders can tell one delivery from the next.
    std::uint64_t GetOutermostPostCount() const { return mOutermostPosts; }
    bool IsObserverMuted(SVObserver* observer) const;
    bool IsRegistered(SVObserver* observer) const;
    std::int32_t GetRegistrationCount() const;

    // Asks the installed periodic-action factory for the repeating 500 ms idle tick unless the
    // centre has it already; without a factory it does nothing. The platform calls it on the
    // process-wide centre when it installs its factory, so a centre made earlier ticks as well.
    void StartIdleTick();

    // The idle tick. A failing post is reported as an SVException with code 5003; the entries
    // it did not reach wait for the next tick.
    void TakeAction() override;
    bool IsActionPending() const override;

private:
    friend class SVSubject;

    struct Scope {
        bool blockUnlisted = false;
        NameSet names;
    };

    struct Registration {
        SVSubject* sender = nullptr;
        std::string name;
        SVObserver* observer = nullptr;
        Handler handler;
        // Set when the filtered sender died during a post; erased once the outermost post ends.
        mutable bool removed = false;
    };

    // (observer, name, sender filter): addresses compared as integers, null first.
    using RegistrationKey = std::tuple<std::uintptr_t, std::string_view, std::uintptr_t>;
    struct RegistrationOrder {
        using is_transparent = void;
        static RegistrationKey KeyOf(const Registration& r);
        bool operator()(const Registration& a, const Registration& b) const { return KeyOf(a) < KeyOf(b); }
        bool operator()(const Registration& a, const RegistrationKey& b) const { return KeyOf(a) < b; }
        bool operator()(const RegistrationKey& a, const Registration& b) const { return a < KeyOf(b); }
    };
    using RegistrationSet = std::set<Registration, RegistrationOrder>;

    struct IdleEntry {
        std::string name;
        SVSubject* sender = nullptr;
    };
    // (sender, name).
    using IdleKey = std::pair<std::uintptr_t, std::string_view>;
    struct IdleOrder {
        using is_transparent = void;
        static IdleKey KeyOf(const IdleEntry& e);
        bool operator()(const IdleEntry& a, const IdleEntry& b) const { return KeyOf(a) < KeyOf(b); }
        bool operator()(const IdleEntry& a, const IdleKey& b) const { return KeyOf(a) < b; }
        bool operator()(const IdleKey& a, const IdleEntry& b) const { return a < KeyOf(b); }
    };
    using IdleTable = std::set<IdleEntry, IdleOrder>;

    struct PendingOperation {
        enum Kind { kAdd = 0, kRemove = 1, kPost = 2 };
        int kind = kAdd;
        SVSubject* sender = nullptr;
        std::string name;
        SVObserver* observer = nullptr;
        Handler handler;
        int depth = 0;
        // Set when the sender died before the operation was carried out.
        bool cancelled = false;
    };
    using PendingQueue = std::deque<PendingOperation>;

    class DispatchFrame;
    class LateDeliveryBlock;

    bool IsBlocked(const std::string& name) const;
    void MirrorToPlatform(const SVNotification& notification) const;
    void Deliver(const SVNotification& notification, const std::string& name);
    void Walk(const SVNotification& notification, const std::string& name);
    void DeliverLate(const SVNotification& notification, const std::string& name);
    void EndDispatch(bool unwinding);
    void ApplyPending(bool unwinding);
    void ApplyPost(const PendingOperation& operation);

    void Insert(SVObserver* observer, const std::string& name, SVSubject* sender, Handler handler);
    void Remove(SVObserver* observer, const std::string& name, SVSubject* sender);
    void Erase(RegistrationSet::iterator it);
    void EraseObserverRange(SVObserver* observer, const std::string& name);
    void PurgeRemoved();

    // Takes a subject out of the centre: its idle entries and the posts and filtered
    // registrations queued in its name, and, with registrations, the registrations filtered on it.
    void ForgetSubject(const SVSubject* subject, bool registrations) noexcept;

    std::deque<Scope> mScopes;
    RegistrationSet mRegistrations;
    // The registrations for any sender by name, each list in the order of the set.
    std::unordered_map<std::string, std::vector<const Registration*>> mByName;
    // The registrations with a sender filter, by sender.
    std::unordered_map<const SVSubject*, std::vector<const Registration*>> mBySender;
    std::vector<const Registration*> mRemoved;
    IdleTable mIdle;
    // The entries of the tick that is running, not yet posted.
    IdleTable mTickEntries;
    PendingQueue mPending;
    // Queues taken out for late delivery; still waiting to be applied.
    std::vector<PendingQueue*> mLateBlocks;
    std::unordered_set<const SVObserver*> mMuted;
    int mDepth = 0;
    std::uint64_t mOutermostPosts = 0;
    bool mApplying = false;
    std::unique_ptr<SVPeriodicActionInvoker> mInvoker;
    NameSet mHeld;
    bool mHolding = false;
    std::atomic<bool> mTicking{false};
};

// The names that pass while a document is being opened; every other name is held.
extern const SVNotificationCenter::NameSet kLoadTimeNotifications;
