/*
 * Collects notifications into a queue of buffered messages and posts them later, so that a burst
 * of changes reaches observers as few messages. Notify either drops waiting entries or runs the
 * rule for the name, and most rules end in Buffer, which merges repeats in mPending. TakeAction,
 * once IsActionPending agrees, moves the queue to a list of its own and dispatches it entry by
 * entry. mPosting names the lists being dispatched, so that a clearing message arriving meanwhile
 * still reaches them, and mFarewells keeps a departing sender from being queued again.
 */
#include "core/services/display/SVBufferedDispatcher.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVScriptInterface.h"
#include "core/services/display/SVScriptPaneInterface.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/notify/messages/SVApplicationMessages.h"

#include <utility>

namespace {

constexpr double kPostsPerSecond = 5.0;

const char kBufferedPaginated[] = "Buffered Document was Paginated";
const char kClearSpecified[] = "Clear the Messages Specified in This Message";

// Names that drop the sender's pending entries.
const std::unordered_set<std::string>& ClearingNames() {
    // Each name here is in GetObservedNames too; one added only here would not be registered by
    // the constructor.
    static const std::unordered_set<std::string> names = {
        "Pane Deactivated",        "Pane Activated", "Active Document Changed", "document window activated",
        "document is being saved", "Undo Occurred",  "document closed",         kClearAllNotifications,
    };
    return names;
}

// Null when no display manager is installed or it has no current script.
SVScriptInterface* CurrentScript() {
    const SVDisplayMgr::Holder& display = SVDisplayMgr::GetInstance();
    return display ? display->GetCurrentScript() : nullptr;
}

} // namespace

const std::vector<std::string>& SVBufferedDispatcher::GetObservedNames() {
    static const std::vector<std::string> names = {
        "Script Changed",
        "Selection Did Change",
        "selected scene changed",
        "Select ScriptNote",
        "Text Changed",
        "General Refresh Navigator",
        "Check to see if max scroll changed",
        "Active Document Was Marked Dirty",
        "Pane Deactivated",
        "Pane Activated",
        "Active Document Changed",
        "document window activated",
        "document is being saved",
        "Undo Occurred",
        "document closed",
        "Document was Paginated",
        "switch panel type",
        "Board Zoom Changed",
        kClearAllNotifications,
        kClearSpecified,
    };
    return names;
}

const std::unordered_map<std::string, SVBufferedDispatcher::Rule>& SVBufferedDispatcher::GetRules() {
    static const std::unordered_map<std::string, Rule> rules = [] {
        std::unordered_map<std::string, Rule> table;
        // Shared by three names, so a pagination, a scroll check and a dirty mark collapse into
        // one entry. It respects the suppress flag but leaves it set; the script and text rules
        // are the ones that use it up.
        const Rule paginated = [](SVBufferedDispatcher& d, const SVNotification& n, bool& suppress) {
            if (BelongsToCurrentScript(n.GetSender()) && !suppress)
                d.Buffer(kBufferedPaginated, n.GetSender(), kNormal);
        };
        table["Document was Paginated"] = paginated;
        table["Check to see if max scroll changed"] = paginated;
        table["Active Document Was Marked Dirty"] = paginated;
        table["switch panel type"] = [](SVBufferedDispatcher& d, const SVNotification& n, bool& suppress) {
            // The sender is a pane, so the subject of the pane's script is checked and buffered in
            // its place.
            auto* pane = dynamic_cast<SVScriptPaneInterface*>(n.GetSender());
            if (!pane || suppress)
                return;
            SVScriptInterface* script = pane->GetScript();
            SVSubject* subject = script ? script->GetScriptSubject() : nullptr;
            if (BelongsToCurrentScript(subject))
                d.Buffer(kBufferedPaginated, subject, kNormal);
        };
        table["Script Changed"] = [](SVBufferedDispatcher& d, const SVNotification& n, bool& suppress) {
            if (!BelongsToCurrentScript(n.GetSender()))
                return;
            // A set flag swallows one change and is cleared. After "Select ScriptNote", two
            // "Script Changed" messages from the current script leave one entry, made by the
            // second; a "Text Changed" coming first would have used up the same flag.
            if (suppress)
                suppress = false;
            else
                d.Buffer("Buffered Script Changed Message", n.GetSender(), kNormal);
        };
        table["Text Changed"] = [](SVBufferedDispatcher& d, const SVNotification& n, bool& suppress) {
            if (!BelongsToCurrentScript(n.GetSender()))
                return;
            if (suppress)
                suppress = false;
            else
                d.Buffer("Buffered Text Changed Message", n.GetSender(), kNormal);
        };
        table["Select ScriptNote"] = [](SVBufferedDispatcher&, const SVNotification&, bool& suppress) {
            // Stays set until a script or text change of the current script clears it, and
            // pagination entries are not buffered until then.
            suppress = true;
        };
        table["Selection Did Change"] = [](SVBufferedDispatcher& d, const SVNotification& n, bool&) {
            // Urgent, so IsActionPending lets it out even while the script is still updating. The
            // sender is not compared with the current script.
            d.Buffer("Buffered Selection Change Message", n.GetSender(), kUrgent);
        };
        table["selected scene changed"] = [](SVBufferedDispatcher& d, const SVNotification& n, bool&) {
            d.Buffer("Buffered Selected Scene Changed Message", n.GetSender(), kUrgent);
        };
        table["General Refresh Navigator"] = [](SVBufferedDispatcher& d, const SVNotification& n, bool&) {
            d.Buffer("Buffered Refresh Navigator Message", n.GetSender(), kNormal);
        };
        table["Board Zoom Changed"] = [](SVBufferedDispatcher& d, const SVNotification& n, bool&) {
            d.Buffer("Buffered Board Zoom was Changed", n.GetSender(), kNormal);
        };
        return table;
    }();
    return rules;
}

SVBufferedDispatcher::SVBufferedDispatcher() {
    // Without a factory no invoker is made, and entries wait until TakeAction is called some other
    // way.
    if (const SVPeriodicActionFactory::Holder& factory = SVPeriodicActionFactory::GetInstance())
        mInvoker = factory->CreateRepeatingInvoker(this, kPostsPerSecond);
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    for (const std::string& name : GetObservedNames())
        centre.AddObserver(this, name, nullptr);
}

SVBufferedDispatcher::~SVBufferedDispatcher() {
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
    mPending.clear();
    mInvoker.reset();
}

// Accepts the current script's own subject or its text subject. A null sender matches only when
// the script has no text subject, and without a current script nothing matches.
bool SVBufferedDispatcher::BelongsToCurrentScript(const SVSubject* sender) {
    SVScriptInterface* script = CurrentScript();
    if (!script)
        return false;
    SVSubject* text = script->GetScriptTextSubject();
    if (!sender)
        return text == nullptr;
    return sender == script->GetScriptSubject() || (text && sender == text);
}

void SVBufferedDispatcher::Notify(const SVNotification& notification) {
    const std::uint64_t post = SVNotificationCenter::GetInstance().GetOutermostPostCount();
    if (post != mFarewellPost) {
        // A farewell of an earlier post: the address may belong to a new sender now.
        mFarewells.clear();
        mFarewellPost = post;
    }
    const std::string name = notification.GetName();
    if (ClearingNames().contains(name)) {
        // Only this name, sent with a sender, counts as a farewell. The other clearing names drop
        // what is waiting but let the same sender be buffered again at once.
        if (name == kClearAllNotifications && notification.GetSender())
            mFarewells.insert(notification.GetSender());
        RemoveFromSender(notification.GetSender());
        return;
    }
    if (name == kClearSpecified) {
        if (const auto* clear = dynamic_cast<const SVClearBufferedMessages*>(notification.GetMessage()))
            RemoveNamesFromSender(clear->GetNames(), clear->GetSubject());
        return;
    }
    auto rule = GetRules().find(name);
    if (rule != GetRules().end())
        rule->second(*this, notification, mSuppressNextChange);
}

// Queues an entry unless a waiting one already covers it. For the same name and sender, a waiting
// entry of equal or greater priority keeps its place; one of lower priority is removed and the new
// entry goes to the back.
void SVBufferedDispatcher::Buffer(const std::string& bufferedName, SVSubject* sender, int priority) {
    // An entry holds its sender's pointer until it is posted, so a sender that has said farewell
    // during this post must not get into the queue again.
    if (sender && mFarewells.contains(sender))
        return;
    for (auto it = mPending.begin(); it != mPending.end(); ++it) {
        if (it->dropped || it->name != bufferedName)
            continue;
        // One pagination entry stands for all senders, and the first stays: if the script's
        // subject and then its text subject ask for one, a single message goes out, from the
        // script's subject.
        if (bufferedName == kBufferedPaginated)
            return;
        if (it->sender != sender)
            continue;
        if (it->priority >= priority)
            return;
        // The erase invalidates the iterator, so the loop has to end here. Nothing is missed, as
        // there is at most one waiting entry for a name and sender.
        mPending.erase(it);
        break;
    }
    Entry entry;
    entry.message = std::make_unique<SVGenericMessage>(bufferedName);
    entry.name = bufferedName;
    entry.sender = sender;
    entry.priority = priority;
    mPending.push_back(std::move(entry));
}

// Both removal methods pass their test through here, so that waiting entries and entries already
// being posted are treated alike.
template <class Predicate>
void SVBufferedDispatcher::Drop(Predicate predicate) {
    for (auto it = mPending.begin(); it != mPending.end();) {
        if (predicate(*it))
            it = mPending.erase(it);
        else
            ++it;
    }
    // Entries being posted stay in place (the posting walks them) and are skipped.
    for (EntryList* list : mPosting) {
        for (Entry& entry : *list) {
            if (predicate(entry))
                entry.dropped = true;
        }
    }
}

void SVBufferedDispatcher::RemoveFromSender(const SVSubject* sender) {
    // A null sender matches every entry and so empties the whole queue.
    Drop([sender](const Entry& e) { return !sender || e.sender == sender; });
}

void SVBufferedDispatcher::RemoveNamesFromSender(const std::unordered_set<std::string>& names,
                                                 const SVSubject* sender) {
    // Unlike in RemoveFromSender, a null sender drops nothing here. An empty set of names stands
    // for all names of that sender.
    if (!sender)
        return;
    Drop([&names, sender](const Entry& e) { return e.sender == sender && (names.empty() || names.contains(e.name)); });
}

bool SVBufferedDispatcher::IsActionPending() const {
    if (mPending.empty())
        return false;
    // One urgent entry releases the whole queue, the normal entries in it included.
    for (const Entry& entry : mPending) {
        if (entry.priority == kUrgent)
            return true;
    }
    // With normal entries only, posting waits while the current script has a stale scene list or a
    // pending update. The entries stay queued for a later call; without a current script nothing
    // holds them back.
    if (const SVScriptInterface* script = CurrentScript()) {
        if (script->IsSceneListStale() || script->IsUpdatePending())
            return false;
    }
    return true;
}

void SVBufferedDispatcher::TakeAction() {
    if (!IsActionPending())
        return;
    // The queue moves to a local list, so whatever observers buffer during the dispatch lands in
    // mPending and waits for a later action instead of lengthening this loop.
    EntryList posting = std::move(mPending);
    mPending.clear();
    // Lets Drop reach the entries still to be posted. The lists form a stack because an observer
    // may bring about another TakeAction inside this one, and the inner one ends first.
    mPosting.push_back(&posting);
    // However the posting ends, the list leaves the stack; entries not posted because an
    // observer failed wait in front of the next ones.
    struct PostingScope {
        SVBufferedDispatcher& dispatcher;
        EntryList& posting;
        ~PostingScope() {
            dispatcher.mPosting.pop_back();
            // Walks backwards because each push_front goes before the last one: with B and C left
            // over and D queued meanwhile, mPending becomes B, C, D.
            for (auto it = posting.rbegin(); it != posting.rend(); ++it) {
                if (!it->dropped)
                    dispatcher.mPending.push_front(std::move(*it));
            }
        }
    } scope{*this, posting};
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    while (!posting.empty()) {
        // Taken out of the list before the dispatch, so the message lives until its observers have
        // returned. If one of them throws, this entry is not posted again; only those behind it go
        // back to the queue.
        const Entry entry = std::move(posting.front());
        posting.pop_front();
        if (!entry.dropped)
            centre.Dispatch(SVNotification(entry.message.get(), entry.sender));
    }
}
