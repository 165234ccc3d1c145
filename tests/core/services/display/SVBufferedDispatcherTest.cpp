/*
 * Checks the dispatcher that collects bursts of notifications and posts each one once, under a
 * buffered name, when its timer ticks. The fixture plays the current script, its text and an
 * unrelated sender, and its listener hears the buffered names alone, so the log shows exactly what
 * the dispatcher let through. Post() feeds the dispatcher and Tick() fires its action by hand, so
 * no real time passes. The tests cover which senders count, when entries are held back or dropped,
 * and what happens when a sender is destroyed or new notifications arrive during a posting.
 */
#include "core/services/display/SVBufferedDispatcher.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVScriptInterface.h"
#include "core/services/display/SVScriptPaneInterface.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/notify/messages/SVApplicationMessages.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedTypingState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Names = std::vector<std::string>;

namespace {

// The script is its own subject and its text a separate one, since notifications may come from
// either. The two flags imitate a script that is not yet up to date.
class FakeScript : public SVSubject, public SVScriptInterface {
public:
    SVSubject* GetScriptSubject() override { return this; }
    SVSubject* GetScriptTextSubject() override { return text; }
    bool IsSceneListStale() const override { return sceneListStale; }
    bool IsUpdatePending() const override { return updatePending; }

    SVSubject* text = nullptr;
    bool sceneListStale = false;
    bool updatePending = false;
};

// A notification delivers its sender as a plain SVSubject, so the pane has to be both a subject
// and a pane for its script to be found.
class FakePane : public SVSubject, public SVScriptPaneInterface {
public:
    SVScriptInterface* GetScript() override { return script; }
    SVScriptInterface* script = nullptr;
};

// Holds the address of the fixture's pointer and not the script itself, so a test can change the
// current script after the manager has been installed.
class FakeDisplayMgr : public SVDisplayMgr {
public:
    explicit FakeDisplayMgr(SVScriptInterface** current) : mCurrent(current) {}
    SVScriptInterface* GetCurrentScript() override { return *mCurrent; }

private:
    SVScriptInterface** mCurrent;
};

const Names kBufferedNames = {
    "Buffered Document was Paginated",   "Buffered Script Changed Message",
    "Buffered Text Changed Message",     "Buffered Selection Change Message",
    "Buffered Selected Scene Changed Message", "Buffered Refresh Navigator Message",
    "Buffered Board Zoom was Changed",
};

class SVBufferedDispatcherTest : public testing::Test {
protected:
    SVBufferedDispatcherTest() {
        script.text = &text;
        SVDisplayMgr::GetInstance(std::make_unique<FakeDisplayMgr>(&current));
        listener.SetTag("pane", &log);
        for (const std::string& name : kBufferedNames)
            centre().AddObserver(&listener, name);
    }
    // This body runs before the members are destroyed. The listener leaves the centre while it
    // still exists, and the manager goes before the pointer it reads.
    ~SVBufferedDispatcherTest() override {
        centre().RemoveObserver(&listener, std::string());
        SVDisplayMgr::Reset();
    }

    static SVNotificationCenter& centre() { return SVNotificationCenter::GetInstance(); }
    void Post(const std::string& name, SVSubject* sender) { centre().PostNotification(name, sender); }
    void Tick() { timers->FireAction(dispatcher.get()); }
    Names Posted() const {
        Names names;
        for (const SVDelivery& d : log)
            names.push_back(d.name);
        return names;
    }

    SVScopedTypingState typing;
    // Declared before the dispatcher, so the manual timers are in place when the dispatcher is
    // created and still there when it is destroyed.
    ScopedManualPeriodicActionFactory timers;
    FakeScript script;
    SVSubject text;
    SVSubject other;
    SVScriptInterface* current = &script;
    SVRecordingObserver listener;
    SVRecordingObserver::Log log;
    // Created with the members, before the constructor body installs the display manager. As the
    // last member it is destroyed first, while the subjects still exist.
    std::unique_ptr<SVBufferedDispatcher> dispatcher = std::make_unique<SVBufferedDispatcher>();
};

} // namespace

TEST_F(SVBufferedDispatcherTest, TicksFiveTimesASecond) {
    ManualPeriodicActionInvoker* invoker = timers->FindInvoker(dispatcher.get());
    ASSERT_NE(invoker, nullptr);
    EXPECT_TRUE(invoker->IsRepeating());
    // The interval is in milliseconds: five times 200 make one second.
    EXPECT_EQ(invoker->GetInterval(), 200);
    // Both base pointers are taken while the dispatcher lives; after the reset they serve as
    // addresses to look up.
    SVObserver* observer = dispatcher.get();
    const SVPeriodicAction* action = dispatcher.get();
    EXPECT_TRUE(centre().IsRegistered(observer));
    dispatcher.reset();
    EXPECT_EQ(timers->FindInvoker(action), nullptr);
    EXPECT_FALSE(centre().IsRegistered(observer));
}

TEST_F(SVBufferedDispatcherTest, BurstCollapsesIntoOnePostPerSenderAndName) {
    // A hundred equal posts leave one entry. The entries go out in the order in which they were
    // first posted, and a null sender counts as a sender of its own, hence two navigator entries.
    for (int i = 0; i < 100; ++i)
        Post("Text Changed", &text);
    Post("Script Changed", &script);
    Post("Script Changed", &script);
    Post("General Refresh Navigator", &other);
    Post("General Refresh Navigator", nullptr);
    EXPECT_TRUE(log.empty());
    Tick();
    EXPECT_EQ(Posted(), (Names{"Buffered Text Changed Message", "Buffered Script Changed Message",
                               "Buffered Refresh Navigator Message", "Buffered Refresh Navigator Message"}));
    EXPECT_EQ(log[0].sender, &text);
    EXPECT_EQ(log[1].sender, &script);
    EXPECT_EQ(log[2].sender, &other);
    EXPECT_EQ(log[3].sender, nullptr);

    log.clear();
    // The first tick emptied the list, so a second one posts nothing and no action is left
    // pending.
    Tick();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(dispatcher->IsActionPending());
}

TEST_F(SVBufferedDispatcherTest, OnlyTheCurrentScriptCounts) {
    // This sender is neither the current script nor its text. The navigator and zoom notifications
    // are accepted from it in other tests, so the check depends on the name.
    Post("Text Changed", &other);
    Post("Document was Paginated", &other);
    Tick();
    EXPECT_TRUE(log.empty());

    // One "Buffered Document was Paginated" in all, whichever sender.
    Post("Document was Paginated", &script);
    // Three source names lead to the same buffered name, and together they make a single entry.
    Post("Check to see if max scroll changed", &text);
    Post("Active Document Was Marked Dirty", &script);
    Tick();
    EXPECT_EQ(Posted(), (Names{"Buffered Document was Paginated"}));
    EXPECT_EQ(log[0].sender, &script);

    // A null sender passes only when the current script has no text.
    log.clear();
    Post("Text Changed", nullptr);
    Tick();
    EXPECT_TRUE(log.empty());
    script.text = nullptr;
    Post("Text Changed", nullptr);
    Tick();
    EXPECT_EQ(Posted(), (Names{"Buffered Text Changed Message"}));

    // Without a current script nothing of the script's passes.
    log.clear();
    // The zoom does not depend on a script, so it still passes when there is none.
    current = nullptr;
    Post("Script Changed", &script);
    Post("Board Zoom Changed", &other);
    Tick();
    EXPECT_EQ(Posted(), (Names{"Buffered Board Zoom was Changed"}));
}

TEST_F(SVBufferedDispatcherTest, SwitchingPanelTypeBuffersForThePanesScript) {
    FakePane pane;
    // The buffered post names the pane's script as its sender and not the pane that switched.
    pane.script = &script;
    Post("switch panel type", &pane);
    Tick();
    ASSERT_EQ(Posted(), (Names{"Buffered Document was Paginated"}));
    EXPECT_EQ(log[0].sender, &script);

    log.clear();
    FakeScript otherScript;
    // This script is not the current one, so the switch of its pane is ignored.
    pane.script = &otherScript;
    Post("switch panel type", &pane);
    Post("switch panel type", &other); // not a pane
    Tick();
    EXPECT_TRUE(log.empty());
}

TEST_F(SVBufferedDispatcherTest, SelectingAScriptNoteSuppressesTheNextChange) {
    // The suppression swallows one text change and is then used up, so the same post goes through
    // the second time.
    Post("Select ScriptNote", &other);
    Post("Text Changed", &text);
    Tick();
    EXPECT_TRUE(log.empty());
    Post("Text Changed", &text);
    Tick();
    EXPECT_EQ(Posted(), (Names{"Buffered Text Changed Message"}));

    // While suppressed, the paginated names are not buffered either.
    log.clear();
    Post("Select ScriptNote", &other);
    // This post is dropped but does not end the suppression. The script change after it is
    // swallowed and ends it, so the last paginated post is the one that gets buffered.
    Post("Document was Paginated", &script);
    Post("Script Changed", &script); // clears the suppression
    Post("Document was Paginated", &script);
    Tick();
    EXPECT_EQ(Posted(), (Names{"Buffered Document was Paginated"}));
}

TEST_F(SVBufferedDispatcherTest, PendingScriptUpdateHoldsNormalEntriesButNotUrgentOnes) {
    // Either flag holds the list back. The entry is kept and not lost: it waits through both ticks
    // and goes out with the urgent one below.
    script.sceneListStale = true;
    Post("Text Changed", &text);
    Tick();
    EXPECT_TRUE(log.empty());
    script.sceneListStale = false;
    script.updatePending = true;
    Tick();
    EXPECT_TRUE(log.empty());

    // An urgent entry makes the whole list go.
    Post("Selection Did Change", &text);
    // The update is still pending here. The held text change goes out first, because the list
    // keeps its order even when an urgent entry releases it.
    Tick();
    EXPECT_EQ(Posted(), (Names{"Buffered Text Changed Message", "Buffered Selection Change Message"}));
    log.clear();
    Post("selected scene changed", &other);
    Tick();
    EXPECT_EQ(Posted(), (Names{"Buffered Selected Scene Changed Message"}));
}

TEST_F(SVBufferedDispatcherTest, ClearingNamesDropTheSendersEntries) {
    SVSubject document;
    Post("General Refresh Navigator", &document);
    Post("Board Zoom Changed", &document);
    Post("Text Changed", &text);
    // The closing document loses its two entries, while the text change from another sender stays.
    Post("document closed", &document);
    Tick();
    EXPECT_EQ(Posted(), (Names{"Buffered Text Changed Message"}));

    log.clear();
    Post("General Refresh Navigator", &document);
    Post("Text Changed", &text);
    Post("Active Document Changed", nullptr); // a null sender drops all
    Tick();
    EXPECT_TRUE(log.empty());

    // A message naming what to clear.
    Post("General Refresh Navigator", &document);
    Post("Board Zoom Changed", &document);
    Post("Board Zoom Changed", &other);
    // The message lists buffered names and not the source names. The navigator entry of the
    // document stays, and so does the zoom entry of the other sender.
    SVClearBufferedMessages clear(&document, {"Buffered Board Zoom was Changed"});
    centre().Dispatch(SVNotification(&clear, nullptr));
    Tick();
    EXPECT_EQ(Posted(), (Names{"Buffered Refresh Navigator Message", "Buffered Board Zoom was Changed"}));
    EXPECT_EQ(log[1].sender, &other);

    log.clear();
    Post("General Refresh Navigator", &document);
    // An empty list of names means all entries of the given sender.
    SVClearBufferedMessages all(&document, {});
    centre().Dispatch(SVNotification(&all, nullptr));
    // With neither a sender nor names the message clears nothing, unlike the null sender of
    // "Active Document Changed", which drops everything.
    SVClearBufferedMessages none(nullptr, {});
    Post("Board Zoom Changed", &other);
    centre().Dispatch(SVNotification(&none, nullptr));
    Tick();
    EXPECT_EQ(Posted(), (Names{"Buffered Board Zoom was Changed"}));
}

TEST_F(SVBufferedDispatcherTest, DestroyedSenderIsNeverPosted) {
    // Destroyed inside a scope that blocks every name: the farewell still reaches the dispatcher.
    auto doomed = std::make_unique<SVSubject>();
    // The entry refers to its sender by address, so it must go when the subject does, or the tick
    // would post a dangling pointer.
    Post("General Refresh Navigator", doomed.get());
    centre().PushScope(true);
    doomed.reset();
    centre().PopScope();
    Tick();
    EXPECT_TRUE(log.empty());

    // Destroyed by a listener while the pending list is being posted.
    auto victim = std::make_unique<SVSubject>();
    SVSubject* victimAddress = victim.get();
    Post("Board Zoom Changed", &other);
    Post("General Refresh Navigator", victim.get());
    // The zoom entry is posted first, and its delivery destroys the sender of the entry behind it.
    // The dispatcher therefore has to drop entries from the list it is working through, and not
    // just from those still to come.
    listener.SetReaction([&](const SVNotification& n) {
        if (n.GetName() == "Buffered Board Zoom was Changed")
            victim.reset();
    });
    Tick();
    // The reaction captures locals of this test by reference, while the listener lives on in the
    // fixture, so it is cleared here.
    listener.SetReaction(nullptr);
    EXPECT_EQ(Posted(), (Names{"Buffered Board Zoom was Changed"}));
    for (const SVDelivery& d : log)
        EXPECT_NE(d.sender, victimAddress);
}

// An observer walked before the dispatcher destroys the sender of the post being delivered: the
// farewell reaches the dispatcher first, and the post that follows it is neither buffered nor
// posted. The farewell counts for the post it came in only: afterwards the address is a new sender.
TEST_F(SVBufferedDispatcherTest, ASenderDestroyedDuringItsOwnPostIsNotBuffered) {
    // The fixture's dispatcher would buffer the same posts, so it is removed and the one in the
    // struct takes its place.
    dispatcher.reset();
    struct Walked {
        SVRecordingObserver first;
        SVBufferedDispatcher dispatcher;
    } walked;
    // The test depends on the first observer being walked before the dispatcher. Members of a
    // struct are laid out in the order of their declaration, and this confirms that the addresses
    // follow it.
    ASSERT_LT(static_cast<const void*>(static_cast<SVObserver*>(&walked.first)),
              static_cast<const void*>(static_cast<SVObserver*>(&walked.dispatcher)));
    centre().AddObserver(&walked.first, "General Refresh Navigator");

    auto doomed = std::make_unique<SVSubject>();
    walked.first.SetReaction([&](const SVNotification&) { doomed.reset(); });
    Post("General Refresh Navigator", doomed.get());
    timers->FireAction(&walked.dispatcher);
    EXPECT_TRUE(log.empty());

    // Here the farewell name is posted for a sender that stays alive. The post being delivered is
    // not buffered, but the next one from the same address is, so the tick posts a single entry.
    walked.first.SetReaction([&](const SVNotification&) { centre().PostNotification(kClearAllNotifications, &other); });
    Post("General Refresh Navigator", &other);
    walked.first.SetReaction(nullptr);
    Post("General Refresh Navigator", &other);
    timers->FireAction(&walked.dispatcher);
    ASSERT_EQ(Posted(), (Names{"Buffered Refresh Navigator Message"}));
    EXPECT_EQ(log[0].sender, &other);
    // The observer is a local of this test, so it has to leave the centre before it goes out of
    // scope.
    centre().RemoveObserver(&walked.first, std::string());
}

TEST_F(SVBufferedDispatcherTest, NotificationsDuringAPostingWaitForTheNextTick) {
    Post("Board Zoom Changed", &other);
    // The reaction posts from within the tick. The new entry is kept apart from the list being
    // posted, so a listener that answers with another post cannot prolong the tick.
    listener.SetReaction([&](const SVNotification& n) {
        if (n.GetName() == "Buffered Board Zoom was Changed")
            Post("General Refresh Navigator", &other);
    });
    Tick();
    listener.SetReaction(nullptr);
    EXPECT_EQ(Posted(), (Names{"Buffered Board Zoom was Changed"}));
    Tick();
    EXPECT_EQ(Posted(), (Names{"Buffered Board Zoom was Changed", "Buffered Refresh Navigator Message"}));
}
