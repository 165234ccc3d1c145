#include "core/services/notify/SVNotificationCenter.h"

#include "core/kernel/SVException.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/SVPlatformNotificationBridge.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <limits>
#include <utility>

const SVNotificationCenter::NameSet kLoadTimeNotifications = {
    "Start Progress",
    "Increment Progress",
    "Stop Progress",
    "Start StatusBar Progress",
    "Stop StatusBar Progress",
    "Script is loaded",
    "document has finished opening",
    "Outline View Size Changed",
};

namespace {

constexpr int kIdleTickMilliseconds = 500;
constexpr std::uintptr_t kHighestAddress = std::numeric_limits<std::uintptr_t>::max();

std::uintptr_t Address(const void* p) { return reinterpret_cast<std::uintptr_t>(p); }

bool IsClearAll(const std::string& name) { return name == kClearAllNotifications; }

// (observer, sender filter): the order of the registrations of one name.
constexpr auto RegistrationBefore = [](const auto* a, const auto* b) {
    if (Address(a->observer) != Address(b->observer))
        return Address(a->observer) < Address(b->observer);
    return Address(a->sender) < Address(b->sender);
};

} // namespace

// One post being delivered: raises the depth for its lifetime. Finish ends the dispatch normally
// (failures of the operations applied then reach the poster); a frame left by an exception ends
// it without letting anything else escape.
class SVNotificationCenter::DispatchFrame {
public:
    explicit DispatchFrame(SVNotificationCenter& centre) : mCentre(centre) {
        if (mCentre.mDepth++ == 0)
            ++mCentre.mOutermostPosts;
    }
    DispatchFrame(const DispatchFrame&) = delete;
    DispatchFrame& operator=(const DispatchFrame&) = delete;
    ~DispatchFrame() {
        if (!mFinished)
            mCentre.EndDispatch(true);
    }
    void Finish() {
        mFinished = true;
        mCentre.EndDispatch(false);
    }

private:
    SVNotificationCenter& mCentre;
    bool mFinished = false;
};

// The pending queue taken out for late delivery. It stays reachable (a dying subject cancels its
// operations in it) and goes back in front of the queue however the delivery ends.
class SVNotificationCenter::LateDeliveryBlock {
public:
    explicit LateDeliveryBlock(SVNotificationCenter& centre) : mCentre(centre), mQueue(std::move(centre.mPending)) {
        mCentre.mPending.clear();
        mCentre.mLateBlocks.push_back(&mQueue);
    }
    LateDeliveryBlock(const LateDeliveryBlock&) = delete;
    LateDeliveryBlock& operator=(const LateDeliveryBlock&) = delete;
    ~LateDeliveryBlock() {
        mCentre.mLateBlocks.pop_back();
        mQueue.insert(mQueue.end(), std::make_move_iterator(mCentre.mPending.begin()),
                      std::make_move_iterator(mCentre.mPending.end()));
        mCentre.mPending = std::move(mQueue);
    }
    const PendingQueue& Queue() const { return mQueue; }

private:
    SVNotificationCenter& mCentre;
    PendingQueue mQueue;
};

SVNotificationCenter::RegistrationKey SVNotificationCenter::RegistrationOrder::KeyOf(const Registration& r) {
    return {Address(r.observer), r.name, Address(r.sender)};
}

SVNotificationCenter::IdleKey SVNotificationCenter::IdleOrder::KeyOf(const IdleEntry& e) {
    return {Address(e.sender), e.name};
}

SVNotificationCenter::SVNotificationCenter() {
    mScopes.push_back(Scope{false, {}});
    StartIdleTick();
}

SVNotificationCenter::~SVNotificationCenter() { mInvoker.reset(); }

SVNotificationCenter& SVNotificationCenter::GetInstance() {
    static SVNotificationCenter* const centre = new SVNotificationCenter();
    return *centre;
}

// --- Registrations -------------------------------------------------------------------------

void SVNotificationCenter::AddObserver(SVObserver* observer, const std::string& name, SVSubject* sender) {
    AddObserver(observer, name, sender, Handler());
}

void SVNotificationCenter::AddObserver(SVObserver* observer, const std::string& name, SVSubject* sender,
                                       Handler handler) {
    if (mDepth > 0) {
        mPending.push_back(PendingOperation{PendingOperation::kAdd, sender, name, observer, std::move(handler), mDepth});
        return;
    }
    Insert(observer, name, sender, std::move(handler));
}

void SVNotificationCenter::RemoveObserver(SVObserver* observer, const std::string& name) {
    if (mDepth > 0) {
        mPending.push_back(PendingOperation{PendingOperation::kRemove, nullptr, name, observer, Handler(), mDepth});
        mMuted.insert(observer);
        return;
    }
    Remove(observer, name, nullptr);
}

void SVNotificationCenter::Insert(SVObserver* observer, const std::string& name, SVSubject* sender,
                                  Handler handler) {
    if (!mRegistrations.empty()) {
        if (sender) {
            // A registration for any sender already covers this one.
            if (mRegistrations.find(RegistrationKey{Address(observer), name, 0}) != mRegistrations.end())
                return;
        } else {
            auto first = mRegistrations.lower_bound(RegistrationKey{Address(observer), name, 1});
            if (first != mRegistrations.end() && first->observer == observer && first->name == name)
                EraseObserverRange(observer, name);
        }
    }

    auto [it, inserted] = mRegistrations.insert(Registration{sender, name, observer, std::move(handler)});
    if (!inserted)
        return;
    const Registration* added = &*it;
    if (sender) {
        mBySender[sender].push_back(added);
        return;
    }
    std::vector<const Registration*>& ofName = mByName[name];
    ofName.insert(std::lower_bound(ofName.begin(), ofName.end(), added, RegistrationBefore), added);
}

void SVNotificationCenter::Remove(SVObserver* observer, const std::string& name, SVSubject* sender) {
    mMuted.erase(observer);
    if (!name.empty() && !sender) {
        EraseObserverRange(observer, name);
        return;
    }
    if (!name.empty()) {
        auto it = mRegistrations.find(RegistrationKey{Address(observer), name, Address(sender)});
        if (it != mRegistrations.end())
            Erase(it);
        return;
    }
    auto it = mRegistrations.lower_bound(RegistrationKey{Address(observer), std::string_view(), 0});
    while (it != mRegistrations.end() && it->observer == observer) {
        auto next = std::next(it);
        if (!sender || it->sender == sender)
            Erase(it);
        it = next;
    }
}

void SVNotificationCenter::EraseObserverRange(SVObserver* observer, const std::string& name) {
    auto it = mRegistrations.lower_bound(RegistrationKey{Address(observer), name, 0});
    auto end = mRegistrations.upper_bound(RegistrationKey{Address(observer), name, kHighestAddress});
    while (it != end)
        Erase(it++);
}

void SVNotificationCenter::Erase(RegistrationSet::iterator it) {
    const Registration* reg = &*it;

    auto ofName = reg->sender ? mByName.end() : mByName.find(reg->name);
    if (ofName != mByName.end()) {
        std::vector<const Registration*>& list = ofName->second;
        auto at = std::lower_bound(list.begin(), list.end(), reg, RegistrationBefore);
        if (at != list.end() && *at == reg)
            list.erase(at);
        if (list.empty())
            mByName.erase(ofName);
    }

    // A registration marked removed has already left the sender index.
    if (reg->sender && !reg->removed) {
        auto ofSender = mBySender.find(reg->sender);
        if (ofSender != mBySender.end()) {
            std::vector<const Registration*>& list = ofSender->second;
            list.erase(std::remove(list.begin(), list.end(), reg), list.end());
            if (list.empty())
                mBySender.erase(ofSender);
        }
    }

    mRegistrations.erase(it);
}

void SVNotificationCenter::PurgeRemoved() {
    std::vector<const Registration*> removed = std::move(mRemoved);
    mRemoved.clear();
    for (const Registration* reg : removed) {
        auto it = mRegistrations.find(RegistrationOrder::KeyOf(*reg));
        if (it != mRegistrations.end() && &*it == reg)
            Erase(it);
    }
}

bool SVNotificationCenter::IsObserverMuted(SVObserver* observer) const { return mMuted.contains(observer); }

bool SVNotificationCenter::IsRegistered(SVObserver* observer) const {
    for (auto it = mRegistrations.lower_bound(RegistrationKey{Address(observer), std::string_view(), 0});
         it != mRegistrations.end() && it->observer == observer; ++it) {
        if (!it->removed)
            return true;
    }
    return false;
}

std::int32_t SVNotificationCenter::GetRegistrationCount() const {
    return static_cast<std::int32_t>(mRegistrations.size() - mRemoved.size());
}

// --- Posting -------------------------------------------------------------------------------

bool SVNotificationCenter::IsBlocked(const std::string& name) const {
    const Scope& innermost = mScopes.back();
    const bool listed = !innermost.names.empty() && innermost.names.contains(name);
    return innermost.blockUnlisted != listed;
}

void SVNotificationCenter::MirrorToPlatform(const SVNotification& notification) const {
    if (const SVPlatformNotificationBridge::Holder& bridge = SVPlatformNotificationBridge::GetInstance())
        bridge->PostPlatformNotification(notification);
}

void SVNotificationCenter::PostNotification(const std::string& name, SVSubject* sender) {
    PostNotificationWithInfo(name, std::string(), sender);
}

void SVNotificationCenter::PostNotificationWithInfo(const std::string& name, const std::string& info,
                                                    SVSubject* sender) {
    if (!IsClearAll(name) && IsBlocked(name)) {
        // The sender and the info of a blocked post are dropped.
        if (mHolding)
            mHeld.insert(name);
        return;
    }
    const SVGenericMessage message(name, info);
    const SVNotification notification(&message, sender);
    MirrorToPlatform(notification);
    Deliver(notification, name);
}

void SVNotificationCenter::Dispatch(const SVNotification& notification) {
    MirrorToPlatform(notification);
    const std::string name = notification.GetName();
    if (!IsClearAll(name) && IsBlocked(name))
        return;
    Deliver(notification, name);
}

void SVNotificationCenter::PostNotificationDeferred(const std::string& name, SVSubject* sender) {
    mPending.push_back(PendingOperation{PendingOperation::kPost, sender, name, nullptr, Handler(), mDepth});
}

void SVNotificationCenter::Deliver(const SVNotification& notification, const std::string& name) {
    DispatchFrame frame(*this);
    Walk(notification, name);
    DeliverLate(notification, name);
    frame.Finish();
}

void SVNotificationCenter::Walk(const SVNotification& notification, const std::string& name) {
    // Registrations made or removed during the walk are queued, so the list for any sender stays
    // as it is; those filtered on the sender are copied, as a sender that dies leaves its index.
    // The two are taken in the order of the set.
    static const std::vector<const Registration*> none;
    const auto ofName = mByName.find(name);
    const std::vector<const Registration*>& any = ofName == mByName.end() ? none : ofName->second;
    SVSubject* const sender = notification.GetSender();
    std::vector<const Registration*> filtered;
    if (const auto ofSender = sender ? mBySender.find(sender) : mBySender.end(); ofSender != mBySender.end()) {
        for (const Registration* reg : ofSender->second)
            if (reg->name == name)
                filtered.push_back(reg);
        std::sort(filtered.begin(), filtered.end(), RegistrationBefore);
    }
    for (std::size_t i = 0, j = 0; i < any.size() || j < filtered.size();) {
        const Registration* reg =
            j == filtered.size() || (i < any.size() && RegistrationBefore(any[i], filtered[j])) ? any[i++] : filtered[j++];
        if (reg->removed)
            continue;
        if (!mMuted.empty() && mMuted.contains(reg->observer))
            continue;
        if (reg->handler)
            reg->handler(notification);
        else
            reg->observer->Notify(notification);
    }
}

void SVNotificationCenter::DeliverLate(const SVNotification& notification, const std::string& name) {
    if (mPending.empty())
        return;
    LateDeliveryBlock block(*this);
    SVSubject* const sender = notification.GetSender();
    const PendingQueue& queue = block.Queue();
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const PendingOperation& op = queue[i];
        if (op.kind != PendingOperation::kAdd || op.cancelled || op.depth > mDepth || op.name != name)
            continue;
        if (op.sender && op.sender != sender)
            continue;
        if (!mMuted.empty() && mMuted.contains(op.observer))
            continue;
        if (op.handler)
            op.handler(notification);
        else
            op.observer->Notify(notification);
    }
}

void SVNotificationCenter::EndDispatch(bool unwinding) {
    --mDepth;
    if (mDepth > 0)
        return;
    PurgeRemoved();
    if (!mApplying)
        ApplyPending(unwinding);
}

// The whole queue is applied whichever way its posts end, so that the centre comes to rest with
// nothing pending. The first failure of a post goes on to the poster once the queue is empty
// (unless another exception is already on its way); the others are reported.
void SVNotificationCenter::ApplyPending(bool unwinding) {
    mApplying = true;
    const SVScopeGuard applied([this] { mApplying = false; });
    std::exception_ptr failure;
    while (!mPending.empty()) {
        PendingOperation op = std::move(mPending.front());
        mPending.pop_front();
        if (op.cancelled)
            continue;
        switch (op.kind) {
        case PendingOperation::kAdd:
            Insert(op.observer, op.name, op.sender, std::move(op.handler));
            break;
        case PendingOperation::kRemove:
            Remove(op.observer, op.name, op.sender);
            break;
        default:
            try {
                ApplyPost(op);
            } catch (...) {
                if (!unwinding && !failure)
                    failure = std::current_exception();
                else
                    ReportCurrentException("Deferred notification \"" + op.name + "\"");
            }
            break;
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void SVNotificationCenter::ApplyPost(const PendingOperation& operation) {
    const SVGenericMessage message(operation.name);
    Dispatch(SVNotification(&message, operation.sender));
}

// --- Scopes and holding --------------------------------------------------------------------

void SVNotificationCenter::PushScope(bool blockUnlisted, const NameSet& names) {
    mScopes.push_back(Scope{blockUnlisted, names});
}

void SVNotificationCenter::PopScope() {
    if (mScopes.size() > 1)
        mScopes.pop_back();
}

bool SVNotificationCenter::GetScopeMode() const { return mScopes.back().blockUnlisted; }

void SVNotificationCenter::HoldNotifications(const NameSet& allowed) {
    mHolding = true;
    PushScope(true, allowed);
}

void SVNotificationCenter::ReleaseHeldNotifications() {
    mHolding = false;
    PopScope();
    const NameSet held = std::move(mHeld);
    mHeld.clear();
    for (const std::string& name : held)
        PostNotification(name, nullptr);
}

void SVNotificationCenter::DiscardHeldNotifications() {
    mHolding = false;
    PopScope();
    mHeld.clear();
}

// --- Idle table and tick -------------------------------------------------------------------

void SVNotificationCenter::AddIdleNotification(const std::string& name, SVSubject* sender) {
    mIdle.insert(IdleEntry{name, sender});
}

bool SVNotificationCenter::RemoveIdleNotification(const std::string& name, SVSubject* sender) {
    auto it = mIdle.find(IdleKey{Address(sender), name});
    if (it == mIdle.end())
        return false;
    mIdle.erase(it);
    return true;
}

SVScopeGuard SVNotificationCenter::PostScopedIdleNotification(const std::string& name, SVSubject* sender) {
    return SVScopeGuard([this, name, sender] { AddIdleNotification(name, sender); },
                        [this, name, sender] { RemoveIdleNotification(name, sender); });
}

void SVNotificationCenter::StartIdleTick() {
    if (mInvoker)
        return;
    if (const SVPeriodicActionFactory::Holder& factory = SVPeriodicActionFactory::GetInstance())
        mInvoker = factory->CreateRepeatingInvoker(this, kIdleTickMilliseconds);
}

bool SVNotificationCenter::IsActionPending() const { return !mIdle.empty(); }

void SVNotificationCenter::TakeAction() {
    if (mTicking.exchange(true))
        return;
    // However the tick ends, the entries it did not post wait for the next one, and the next
    // tick may run.
    const SVScopeGuard ended([this] {
        mIdle.merge(mTickEntries);
        mTickEntries.clear();
        mTicking.store(false);
    });
    mTickEntries = std::move(mIdle);
    mIdle.clear();
    try {
        while (!mTickEntries.empty()) {
            const auto entry = mTickEntries.extract(mTickEntries.begin());
            PostNotification(entry.value().name, entry.value().sender);
        }
    } catch (const std::exception& e) {
        throw SVException(std::string("Periodic action exception: ") + e.what(), 5003);
    } catch (...) {
        throw SVException("Periodic action unknown exception", 5003);
    }
}

// --- Subjects ------------------------------------------------------------------------------

void SVNotificationCenter::ForgetSubject(const SVSubject* subject, bool registrations) noexcept {
    const std::uintptr_t address = Address(subject);
    for (IdleTable* table : {&mIdle, &mTickEntries}) {
        auto first = table->lower_bound(IdleKey{address, std::string_view()});
        auto last = first;
        while (last != table->end() && Address(last->sender) == address)
            ++last;
        table->erase(first, last);
    }

    const auto cancel = [subject](PendingQueue& queue) {
        for (PendingOperation& op : queue) {
            if (op.sender == subject && op.kind != PendingOperation::kRemove)
                op.cancelled = true;
        }
    };
    cancel(mPending);
    for (PendingQueue* queue : mLateBlocks)
        cancel(*queue);

    if (!registrations)
        return;
    auto found = mBySender.find(subject);
    if (found == mBySender.end())
        return;
    const std::vector<const Registration*> filtered = std::move(found->second);
    mBySender.erase(found);
    for (const Registration* reg : filtered) {
        // A walk may be going over it: mark it now and erase it once the outermost post ends.
        reg->removed = true;
        mRemoved.push_back(reg);
    }
    if (mDepth == 0)
        PurgeRemoved();
}
