/*
 * Drives a notification centre through registration, posting, scopes, holds, deferred posts, idle
 * entries and failing handlers, and compares what recording observers logged with an exact list.
 * The fixture's observers share one log whose entries read as "tag:name", so a single comparison
 * checks both who was reached and in what order. Reactions set on the observers call back into the
 * centre in the middle of a post, which produces the nested posts and the changes made during
 * delivery. Idle entries are posted by calling TakeAction directly as the tick. The last test
 * checks random operations against a small model of the registration rules.
 */
#include "core/kernel/SVException.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/notify/SVPlatformNotificationBridge.h"
#include "core/services/notify/SVSubject.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using Names = std::vector<std::string>;

namespace {

// A fresh centre and four observers a < b < c < d by address, all logging into one log.
class NotificationCenterTest : public testing::Test {
protected:
    NotificationCenterTest() {
        const char* tags[] = {"a", "b", "c", "d"};
        for (std::size_t i = 0; i < obs.size(); ++i)
            obs[i].SetTag(tags[i], &log);
    }

    Names Seen() const { return Describe(log); }

    // Declared first and so destroyed last, after the subjects, the log and the observers whose
    // addresses it was given.
    SVNotificationCenter centre;
    std::array<SVRecordingObserver, 4> obs;
    // Its address can go to the observers although it is declared after them, because the
    // constructor body runs once all members are built.
    SVRecordingObserver::Log log;
    std::array<SVSubject, 3> subjects; // s0 < s1 < s2 by address
};

// Records what the centre mirrors to the platform.
class RecordingBridge : public SVPlatformNotificationBridge {
public:
    // The vector is borrowed, so it must outlive the bridge.
    explicit RecordingBridge(Names* names) : mNames(names) {}
    void PostPlatformNotification(const SVNotification& n) override { mNames->push_back(n.GetName()); }

private:
    Names* mNames;
};

// Installs a recording bridge for one block and resets the shared slot on the way out, even when
// an assertion returns early, so that no later test writes into a vector that is gone. Declare the
// vector before this object, so that it is destroyed after it.
class BridgeInstalled {
public:
    explicit BridgeInstalled(Names* names) {
        SVPlatformNotificationBridge::GetInstance(std::make_unique<RecordingBridge>(names));
    }
    ~BridgeInstalled() { SVPlatformNotificationBridge::Reset(); }
};

} // namespace

TEST_F(NotificationCenterTest, DeliversByNameAndSenderFilter) {
    centre.AddObserver(&obs[0], "Text Changed");                 // any sender
    centre.AddObserver(&obs[1], "Text Changed", &subjects[0]);   // only s0
    centre.AddObserver(&obs[2], "Script Changed");

    centre.PostNotification("Text Changed", &subjects[0]);
    centre.PostNotification("Text Changed", &subjects[1]);
    centre.PostNotification("Text Changed"); // no sender: filtered registrations are not reached
    // Entries 0 and 1 come from the post by s0, entry 2 from the post by s1 and entry 3 from the
    // post without a sender, which is why log[3] has a null sender.
    ASSERT_EQ(Seen(), (Names{"a:Text Changed", "b:Text Changed", "a:Text Changed", "a:Text Changed"}));
    EXPECT_EQ(log[0].sender, &subjects[0]);
    EXPECT_EQ(log[3].sender, nullptr);

    log.clear();
    centre.PostNotificationWithInfo("Script Changed", "details", &subjects[2]);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].info, "details");
    EXPECT_EQ(log[0].sender, &subjects[2]);
}

TEST_F(NotificationCenterTest, HandlerReplacesNotifyAndSeesTheDispatchedMessage) {
    std::vector<std::string> handled;
    centre.AddObserver(&obs[0], "Tab Key Received", nullptr, [&](const SVNotification& n) {
        handled.push_back(n.GetName());
        // The second text given to the message does not appear as a payload, so this pointer stays
        // null.
        EXPECT_EQ(n.GetPayload(), nullptr);
    });
    const SVGenericMessage message("Tab Key Received", "shift");
    centre.Dispatch(SVNotification(&message, nullptr));
    EXPECT_EQ(handled, Names{"Tab Key Received"});
    EXPECT_TRUE(log.empty()); // Notify was not called
}

TEST_F(NotificationCenterTest, OrderIsByObserverAddressNotByRegistration) {
    // The registrations arrive as d, b, a, c, and the one of b is filtered on s0. The expected a,
    // b, c, d therefore also shows that filtered and any-sender registrations are merged into one
    // address order, not delivered as two groups.
    centre.AddObserver(&obs[3], "X");
    centre.AddObserver(&obs[1], "X", &subjects[0]);
    centre.AddObserver(&obs[0], "X");
    centre.AddObserver(&obs[2], "X");
    centre.PostNotification("X", &subjects[0]);
    EXPECT_EQ(Seen(), (Names{"a:X", "b:X", "c:X", "d:X"}));
}

TEST_F(NotificationCenterTest, RegistrationRules) {
    // A second registration with the same key keeps the first handler.
    std::vector<int> calls;
    centre.AddObserver(&obs[0], "X", nullptr, [&](const SVNotification&) { calls.push_back(1); });
    centre.AddObserver(&obs[0], "X", nullptr, [&](const SVNotification&) { calls.push_back(2); });
    EXPECT_EQ(centre.GetRegistrationCount(), 1);
    centre.PostNotification("X");
    EXPECT_EQ(calls, std::vector<int>{1});

    // A filtered registration beside an any-sender one changes nothing.
    centre.AddObserver(&obs[0], "X", &subjects[0]);
    EXPECT_EQ(centre.GetRegistrationCount(), 1);

    // An any-sender registration replaces the filtered ones of that name only.
    centre.AddObserver(&obs[1], "Y", &subjects[0]);
    centre.AddObserver(&obs[1], "Y", &subjects[1]);
    centre.AddObserver(&obs[1], "Z", &subjects[1]);
    // The four are a for X, b for Y from s0, b for Y from s1, and b for Z from s1. The next call
    // folds the two for Y into one, which leaves three.
    EXPECT_EQ(centre.GetRegistrationCount(), 4);
    centre.AddObserver(&obs[1], "Y");
    EXPECT_EQ(centre.GetRegistrationCount(), 3);
    // s2 was in neither of the replaced filters, so a delivery here proves that b now hears Y from
    // any sender. Observer a is absent from the log because its handler for X only wrote to calls.
    centre.PostNotification("Y", &subjects[2]);
    EXPECT_EQ(Seen(), Names{"b:Y"});

    // Removal by name, then of everything; removing what is not there changes nothing.
    centre.RemoveObserver(&obs[1], "Y");
    EXPECT_EQ(centre.GetRegistrationCount(), 2);
    centre.RemoveObserver(&obs[1], "nothing");
    // An empty name stands for every registration of the observer; c has none, so the count holds.
    centre.RemoveObserver(&obs[2], "");
    EXPECT_EQ(centre.GetRegistrationCount(), 2);
    EXPECT_TRUE(centre.IsRegistered(&obs[1]));
    centre.RemoveObserver(&obs[1], "");
    EXPECT_FALSE(centre.IsRegistered(&obs[1]));
    EXPECT_TRUE(centre.IsRegistered(&obs[0]));
    EXPECT_EQ(centre.GetRegistrationCount(), 1);
}

TEST_F(NotificationCenterTest, InnermostScopeDecides) {
    // The names are the exceptions to the mode of the scope: with blockUnlisted false the listed
    // names are blocked and the rest pass, with true only the listed names pass. An empty set thus
    // means "let all through" or "block all".
    struct Case {
        bool blockUnlisted;
        SVNotificationCenter::NameSet names;
        Names delivered;
    };
    const std::vector<Case> cases = {
        {false, {}, {"a:A", "a:B"}},
        {false, {"A"}, {"a:B"}},
        {true, {"A"}, {"a:A"}},
        {true, {}, {}},
    };
    centre.AddObserver(&obs[0], "A");
    centre.AddObserver(&obs[0], "B");
    for (const Case& c : cases) {
        log.clear();
        centre.PushScope(c.blockUnlisted, c.names);
        EXPECT_EQ(centre.GetScopeMode(), c.blockUnlisted);
        centre.PostNotification("A");
        centre.PostNotification("B");
        centre.PopScope();
        EXPECT_EQ(Seen(), c.delivered) << "blockUnlisted " << c.blockUnlisted << ", " << c.names.size() << " names";
    }

    // A scope letting everything through inside a block-all scope opens up every name again.
    log.clear();
    {
        SVNotificationScope blockAll(centre, true);
        {
            SVNotificationScope openAll(centre, false);
            centre.PostNotification("A");
        }
        // The inner scope has closed, so the block-all scope decides again and this B is lost. The
        // B in the expected list comes from the post after both scopes.
        centre.PostNotification("B");
    }
    centre.PostNotification("B");
    EXPECT_EQ(Seen(), (Names{"a:A", "a:B"}));

    // The base scope is never popped and never blocks.
    centre.PopScope();
    centre.PopScope();
    EXPECT_FALSE(centre.GetScopeMode());
    log.clear();
    centre.PostNotification("A");
    EXPECT_EQ(Seen(), Names{"a:A"});
}

TEST_F(NotificationCenterTest, BlockedPostIsNotMirroredButBlockedDispatchIs) {
    Names mirrored;
    BridgeInstalled bridge(&mirrored);
    centre.AddObserver(&obs[0], "Selection Changed");
    centre.PushScope(true, {});
    centre.PostNotification("Selection Changed");
    const SVGenericMessage message("Selection Changed");
    centre.Dispatch(SVNotification(&message, nullptr));
    centre.PopScope();
    centre.PostNotification("Selection Changed");
    // The blocked post leaves no entry. The first one comes from the Dispatch, mirrored although
    // the scope kept it from the observer, and the second from the post after the pop. Only that
    // last post is both mirrored and delivered.
    EXPECT_EQ(mirrored, (Names{"Selection Changed", "Selection Changed"}));
    EXPECT_EQ(Seen(), Names{"a:Selection Changed"});
}

TEST_F(NotificationCenterTest, HoldingRepostsEachHeldNameOnceWithoutSenderOrInfo) {
    centre.AddObserver(&obs[0], "Text Changed");
    centre.AddObserver(&obs[0], "Script Changed");
    centre.AddObserver(&obs[0], "Start Progress");
    // The set given to a hold lists the names that still pass; other names are remembered until
    // the release. Five posts of one name with differing info and senders must shrink to a single
    // entry.
    centre.HoldNotifications(kLoadTimeNotifications);
    for (int i = 0; i < 5; ++i)
        centre.PostNotificationWithInfo("Text Changed", "info " + std::to_string(i), &subjects[i % 3]);
    {
        // Names blocked by scopes opened inside the hold are held as well.
        SVNotificationScope inner(centre, true);
        centre.PostNotification("Script Changed", &subjects[0]);
    }
    centre.PostNotification("Start Progress", &subjects[1]); // a load-time name passes at once
    EXPECT_EQ(Seen(), Names{"a:Start Progress"});

    log.clear();
    centre.ReleaseHeldNotifications();
    // "Text Changed" was held first but comes second, since the names are re-posted in sorted
    // order and not in order of arrival.
    EXPECT_EQ(Seen(), (Names{"a:Script Changed", "a:Text Changed"})); // byte order
    for (const SVDelivery& d : log) {
        EXPECT_EQ(d.sender, nullptr);
        EXPECT_EQ(d.info, "");
    }

    // The hold is over: nothing more is re-posted, and posts go through.
    log.clear();
    centre.ReleaseHeldNotifications();
    centre.PostNotification("Text Changed");
    EXPECT_EQ(Seen(), Names{"a:Text Changed"});
}

TEST_F(NotificationCenterTest, ReleasedNamesPassTheScopeThatIsInnermostAfterThePop) {
    centre.AddObserver(&obs[0], "Text Changed");
    centre.AddObserver(&obs[0], "Script Changed");
    centre.PushScope(false, {"Script Changed"});
    centre.HoldNotifications({});
    centre.PostNotification("Text Changed");
    centre.PostNotification("Script Changed");
    // The hold ends before the names are posted again, so both meet the scope pushed before it.
    // That scope blocks "Script Changed", which is therefore dropped although the hold had
    // recorded it.
    centre.ReleaseHeldNotifications();
    EXPECT_EQ(Seen(), Names{"a:Text Changed"});
}

TEST_F(NotificationCenterTest, ObserverRegisteredDuringAPostIsCalledLastAndRegisteredAfterwards) {
    centre.AddObserver(&obs[1], "X");
    centre.AddObserver(&obs[2], "X");
    // A registration made during a post is queued: it gets the running post after the ordinary
    // walk, but IsRegistered stays false until the post has ended. Code that runs inside a handler
    // cannot rely on IsRegistered to see its own new registration.
    obs[1].SetReaction([&](const SVNotification&) {
        centre.AddObserver(&obs[0], "X"); // lowest address, yet called after b and c
        EXPECT_FALSE(centre.IsRegistered(&obs[0]));
        EXPECT_TRUE(centre.IsDispatching());
    });
    centre.PostNotification("X");
    EXPECT_EQ(Seen(), (Names{"b:X", "c:X", "a:X"}));
    EXPECT_TRUE(centre.IsRegistered(&obs[0]));
    EXPECT_FALSE(centre.IsDispatching());

    // From now on it is an ordinary registration.
    obs[1].SetReaction(nullptr);
    log.clear();
    centre.PostNotification("X");
    EXPECT_EQ(Seen(), (Names{"a:X", "b:X", "c:X"}));
}

TEST_F(NotificationCenterTest, QueuedRegistrationReceivesNestedPostsButNotTheEnclosingOne) {
    centre.AddObserver(&obs[1], "Outer");
    centre.AddObserver(&obs[2], "Inner");
    obs[1].SetReaction([&](const SVNotification&) { centre.PostNotification("Inner"); });
    obs[2].SetReaction([&](const SVNotification&) {
        // Registered at depth 2 for both names.
        centre.AddObserver(&obs[0], "Inner");
        centre.AddObserver(&obs[3], "Outer");
    });
    centre.PostNotification("Outer");
    // The nested post reaches the queued "Inner" registration; the enclosing "Outer" post,
    // begun at depth 1, does not reach the "Outer" registration queued at depth 2.
    EXPECT_EQ(Seen(), (Names{"b:Outer", "c:Inner", "a:Inner"}));
    // Missing the enclosing post does not lose the registration; it is in force once the outermost
    // post has ended.
    EXPECT_TRUE(centre.IsRegistered(&obs[3]));
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostIsMutedForEveryNameUntilItEnds) {
    centre.AddObserver(&obs[0], "X");
    centre.AddObserver(&obs[2], "X");
    centre.AddObserver(&obs[2], "Y");
    obs[0].SetReaction([&](const SVNotification& n) {
        // a is registered for Y as well, so the nested post runs this reaction again. Without the
        // early return each Y would post another Y without end.
        if (n.GetName() != "X")
            return;
        centre.RemoveObserver(&obs[2], "X");
        EXPECT_TRUE(centre.IsObserverMuted(&obs[2]));
        centre.PostNotification("Y"); // c is registered for Y but muted
    });
    centre.AddObserver(&obs[0], "Y");
    centre.PostNotification("X");
    // c is missing twice: its registration for X was removed before the walk came to it, and the
    // mute covers its untouched registration for Y too.
    EXPECT_EQ(Seen(), (Names{"a:X", "a:Y"}));
    EXPECT_FALSE(centre.IsObserverMuted(&obs[2]));

    // Its registration for Y is active again; the one for X is gone.
    log.clear();
    obs[0].SetReaction(nullptr);
    centre.PostNotification("Y");
    centre.PostNotification("X");
    EXPECT_EQ(Seen(), (Names{"a:Y", "c:Y", "a:X"}));
}

TEST_F(NotificationCenterTest, RemovedAndRegisteredAgainWithinOnePostEndsRegistered) {
    centre.AddObserver(&obs[0], "X");
    centre.AddObserver(&obs[1], "X");
    obs[0].SetReaction([&](const SVNotification&) {
        centre.RemoveObserver(&obs[1], "");
        centre.AddObserver(&obs[1], "X");
    });
    centre.PostNotification("X");
    EXPECT_EQ(Seen(), Names{"a:X"}); // muted: neither the walk nor late delivery reaches b
    EXPECT_TRUE(centre.IsRegistered(&obs[1]));
    // One registration each for a and b: the removal took the old one of b, and the later call put
    // a new one in its place. The order of the two calls decides the outcome.
    EXPECT_EQ(centre.GetRegistrationCount(), 2);
}

TEST_F(NotificationCenterTest, DeferredPostsWaitForTheEndOfTheNextOutermostPost) {
    centre.AddObserver(&obs[0], "Later");
    centre.AddObserver(&obs[1], "Now");
    // Deferring outside a post delivers nothing by itself. The entry waits until some outermost
    // post has run and is then posted after it.
    centre.PostNotificationDeferred("Later", &subjects[0]);
    EXPECT_TRUE(log.empty());

    obs[1].SetReaction([&](const SVNotification&) { centre.PostNotificationDeferred("Later"); });
    centre.PostNotification("Now");
    // Entry 1 was deferred before the outermost post and entry 2 from inside it, so the queue runs
    // in order of arrival. The sender s0 on entry 1 tells them apart.
    ASSERT_EQ(Seen(), (Names{"b:Now", "a:Later", "a:Later"}));
    EXPECT_EQ(log[1].sender, &subjects[0]);

    // Deferred posts are blocked like any other.
    log.clear();
    obs[1].SetReaction(nullptr);
    centre.PostNotificationDeferred("Later");
    centre.PushScope(false, {"Later"});
    // The scopes that count are those open when the deferred post is finally made. None was open
    // when "Later" was deferred, yet it is blocked because the queue runs at the end of this call,
    // before the pop.
    centre.PostNotification("Now");
    centre.PopScope();
    EXPECT_EQ(Seen(), Names{"b:Now"});
}

TEST_F(NotificationCenterTest, AThrowingHandlerStopsThePostAndLeavesTheCentreAtRest) {
    centre.AddObserver(&obs[0], "X");
    centre.AddObserver(&obs[1], "X");
    centre.AddObserver(&obs[2], "X");
    centre.AddObserver(&obs[3], "Y");
    obs[1].SetReaction([&](const SVNotification&) {
        centre.PostNotification("Y"); // nested post completes
        centre.RemoveObserver(&obs[0], "");
        centre.AddObserver(&obs[3], "X");
        // The queue is worked off even though the post fails, which gives the second "d:Y"; the
        // first comes from the nested post above.
        centre.PostNotificationDeferred("Y");
        throw std::runtime_error("handler failed");
    });
    EXPECT_THROW(centre.PostNotification("X"), std::runtime_error);
    // c was not called; the late registration of d was not called for this post.
    EXPECT_EQ(Seen(), (Names{"a:X", "b:X", "d:Y", "d:Y"}));
    // The removal of a and the registration of d, both made before the throw, are applied as after
    // a normal post. The next X therefore reaches b, c and d but not a.
    EXPECT_FALSE(centre.IsDispatching());
    EXPECT_FALSE(centre.IsObserverMuted(&obs[0]));
    EXPECT_FALSE(centre.IsRegistered(&obs[0]));

    log.clear();
    obs[1].SetReaction(nullptr);
    centre.PostNotification("X");
    EXPECT_EQ(Seen(), (Names{"b:X", "c:X", "d:X"}));
}

TEST_F(NotificationCenterTest, AThrowingDeferredPostAfterAFailureDoesNotEscapeTwice) {
    centre.AddObserver(&obs[0], "X");
    centre.AddObserver(&obs[1], "Later");
    centre.AddObserver(&obs[2], "Later2");
    obs[0].SetReaction([&](const SVNotification&) {
        centre.PostNotificationDeferred("Later");
        centre.PostNotificationDeferred("Later2");
        throw std::runtime_error("first");
    });
    obs[1].SetReaction([](const SVNotification&) { throw std::logic_error("second"); });
    // Only one exception can reach the poster, so the failure of the deferred post is expected on
    // stderr instead.
    testing::internal::CaptureStderr();
    // A logic_error is not a runtime_error, so if the second failure got out in place of the
    // first, the catch below would not take it and the test would fail.
    try {
        centre.PostNotification("X");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "first");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("second"), std::string::npos);
    // "c:Later2" shows that the queue went on after "Later" had thrown.
    EXPECT_EQ(Seen(), (Names{"a:X", "b:Later", "c:Later2"}));
    EXPECT_FALSE(centre.IsDispatching());
}

// A deferred post that fails does not stop the queue: what was queued behind it is applied, the
// first failure reaches the poster and later ones are reported, and the centre ends at rest.
TEST_F(NotificationCenterTest, AThrowingDeferredPostStillAppliesTheWholeQueue) {
    centre.AddObserver(&obs[0], "X");
    centre.AddObserver(&obs[1], "Boom");
    centre.AddObserver(&obs[1], "Bang");
    centre.AddObserver(&obs[2], "X");
    obs[0].SetReaction([&](const SVNotification&) {
        // The removal of c sits between two deferred posts that both throw, so it takes effect
        // only if the first failure does not cut the work short. c comes after a in the walk and
        // is already muted for this X.
        centre.PostNotificationDeferred("Boom");
        centre.RemoveObserver(&obs[2], "");
        centre.PostNotificationDeferred("Bang");
        centre.AddObserver(&obs[3], "X");
    });
    obs[1].SetReaction([](const SVNotification& n) { throw std::runtime_error(n.GetName() + " failed"); });
    testing::internal::CaptureStderr();
    try {
        centre.PostNotification("X");
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        // The post of X itself succeeds, so the first failure is that of the first deferred post,
        // and it is the one rethrown to the poster.
        EXPECT_STREQ(e.what(), "Boom failed");
    }
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Bang failed"), std::string::npos);
    EXPECT_EQ(Seen(), (Names{"a:X", "d:X", "b:Boom", "b:Bang"})); // d registered during X: late delivery
    EXPECT_FALSE(centre.IsDispatching());
    EXPECT_FALSE(centre.IsObserverMuted(&obs[2]));
    EXPECT_FALSE(centre.IsRegistered(&obs[2]));
    EXPECT_TRUE(centre.IsRegistered(&obs[3]));

    // Nothing stale is left to undo a registration made now.
    log.clear();
    obs[0].SetReaction(nullptr);
    centre.AddObserver(&obs[2], "X");
    centre.PostNotification("X");
    // A removal left over from the failed post could take c out when the first of these posts
    // ends. The second post would then show it.
    centre.PostNotification("X");
    EXPECT_EQ(Seen(), (Names{"a:X", "c:X", "d:X", "a:X", "c:X", "d:X"}));
}

TEST_F(NotificationCenterTest, IdleEntriesAreCoalescedAndPostedAtTheNextTick) {
    centre.AddObserver(&obs[0], "build scene list at idle");
    centre.AddObserver(&obs[0], "refresh");
    EXPECT_FALSE(centre.IsActionPending());
    // An entry is identified by name and sender together: these three calls make one entry, and
    // the same name with s0 below makes a second.
    for (int i = 0; i < 3; ++i)
        centre.AddIdleNotification("build scene list at idle", &subjects[1]);
    centre.AddIdleNotification("build scene list at idle", &subjects[0]);
    centre.AddIdleNotification("refresh", &subjects[2]);
    EXPECT_TRUE(centre.RemoveIdleNotification("refresh", &subjects[2]));
    EXPECT_FALSE(centre.RemoveIdleNotification("refresh", &subjects[2]));
    {
        // The guard removes the entry when it is destroyed, so it has to be kept in a variable. A
        // discarded return value would cancel the entry at once.
        SVScopeGuard cancelled = centre.PostScopedIdleNotification("refresh", &subjects[0]);
        EXPECT_TRUE(centre.IsActionPending());
    }
    EXPECT_TRUE(log.empty());

    centre.TakeAction();
    ASSERT_EQ(Seen(), (Names{"a:build scene list at idle", "a:build scene list at idle"}));
    // s0 was added last but is posted first, because entries of one name are ordered by the
    // address of the sender.
    EXPECT_EQ(log[0].sender, &subjects[0]); // by sender
    EXPECT_EQ(log[1].sender, &subjects[1]);
    EXPECT_FALSE(centre.IsActionPending());

    log.clear();
    centre.TakeAction();
    EXPECT_TRUE(log.empty());
    // Posting uses the entry up, so there is nothing left to remove.
    EXPECT_FALSE(centre.RemoveIdleNotification("build scene list at idle", &subjects[0]));
}

TEST_F(NotificationCenterTest, IdleEntryAddedDuringATickWaitsForTheNextOne) {
    centre.AddObserver(&obs[0], "idle");
    obs[0].SetReaction([&](const SVNotification&) {
        centre.AddIdleNotification("idle", &subjects[0]);
        // If this call did post, it would find the entry added just above, run this reaction again
        // and recurse without end.
        centre.TakeAction(); // a tick inside a tick does nothing
    });
    centre.AddIdleNotification("idle", &subjects[0]);
    centre.TakeAction();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(centre.IsActionPending());
    centre.TakeAction();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(NotificationCenterTest, TickPostsAreSubjectToTheOpenScopes) {
    centre.AddObserver(&obs[0], "idle");
    centre.AddIdleNotification("idle", nullptr);
    centre.PushScope(true, {});
    centre.TakeAction();
    centre.PopScope();
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(centre.IsActionPending()); // posted into the scope, not kept
}

TEST_F(NotificationCenterTest, AFailingTickIsReportedAndKeepsWhatItDidNotPost) {
    struct Case {
        std::function<void()> fail;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[] { throw std::runtime_error("scene list"); }, "Periodic action exception: scene list"},
        {[] { throw 42; }, "Periodic action unknown exception"},
    };
    for (const Case& c : cases) {
        log.clear();
        centre.AddObserver(&obs[0], "idle");
        obs[0].SetReaction([&](const SVNotification& n) {
            // The tick goes through the entries as s0, s1, s2. The observer logs a notification
            // before it runs its reaction, so the failing s1 is recorded too and the log holds two
            // entries.
            if (n.GetSender() == &subjects[1])
                c.fail();
        });
        for (SVSubject& s : subjects)
            centre.AddIdleNotification("idle", &s);
        try {
            centre.TakeAction();
            ADD_FAILURE() << "no exception";
        } catch (const SVException& e) {
            EXPECT_EQ(e.GetCode(), 5003);
            EXPECT_EQ(e.GetMessage(), c.message);
            EXPECT_STREQ(e.what(), c.message.c_str());
        }
        ASSERT_EQ(log.size(), 2u);
        EXPECT_FALSE(centre.IsDispatching());
        EXPECT_TRUE(centre.IsActionPending()); // s2 was not reached

        // The next tick runs and posts only what was left.
        log.clear();
        centre.TakeAction();
        ASSERT_EQ(log.size(), 1u);
        // The entry of s1 is not tried again: it counts as posted although its handler threw. Only
        // s2, which the failed tick never reached, remains.
        EXPECT_EQ(log[0].sender, &subjects[2]);
        obs[0].SetReaction(nullptr);
        // Clears the registration, so that the second case starts from the same state as the
        // first.
        centre.RemoveObserver(&obs[0], "");
    }
}

TEST(NotificationCenter, AsksTheFactoryForAHalfSecondRepeatingInvoker) {
    // Only the repeating overload that takes an int records its arguments. A request through one
    // of the other three would leave action null and period 0, and the expectations would fail.
    struct Invoker : SVPeriodicActionInvoker {};
    struct Factory : SVPeriodicActionFactory {
        SVPeriodicAction* action = nullptr;
        int period = 0;
        std::unique_ptr<SVPeriodicActionInvoker> CreateInvoker(SVPeriodicAction*, double) override { return nullptr; }
        std::unique_ptr<SVPeriodicActionInvoker> CreateInvoker(SVPeriodicAction*, int) override { return nullptr; }
        std::unique_ptr<SVPeriodicActionInvoker> CreateRepeatingInvoker(SVPeriodicAction*, double) override {
            return nullptr;
        }
        std::unique_ptr<SVPeriodicActionInvoker> CreateRepeatingInvoker(SVPeriodicAction* a, int ms) override {
            action = a;
            period = ms;
            return std::make_unique<Invoker>();
        }
    };
    SVNotificationCenter::GetInstance(); // the process-wide centre keeps the state it was made with
    auto owned = std::make_unique<Factory>();
    // Ownership moves to the factory slot on the next line, so this plain pointer is kept to read
    // the recorded values until the reset.
    Factory* factory = owned.get();
    SVPeriodicActionFactory::GetInstance(std::move(owned));
    {
        // The inner block ends the life of the centre before the factory is reset.
        SVNotificationCenter centre;
        EXPECT_EQ(factory->action, &centre);
        EXPECT_EQ(factory->period, 500);
        EXPECT_FALSE(centre.RunsWhileTyping());
    }
    SVPeriodicActionFactory::Reset();
}

TEST(NotificationCenter, LoadTimeNamesAndEmptyNotification) {
    EXPECT_EQ(kLoadTimeNotifications,
              (SVNotificationCenter::NameSet{"Start Progress", "Increment Progress", "Stop Progress",
                                             "Start StatusBar Progress", "Stop StatusBar Progress", "Script is loaded",
                                             "document has finished opening", "Outline View Size Changed"}));
    // Without a message behind it, a notification answers with empty strings and null pointers, so
    // callers can read it unchecked.
    const SVNotification empty;
    EXPECT_EQ(empty.GetName(), "");
    EXPECT_EQ(empty.GetInfo(), "");
    EXPECT_EQ(empty.GetSender(), nullptr);
    EXPECT_EQ(empty.GetMessage(), nullptr);
}

// Registrations for any sender and filtered on senders, made and removed at random, reach the
// observers a post should reach in the order of their addresses, as a list of the rules says.
TEST(NotificationCenter, RandomRegistrationsDeliverInAddressOrderToWhomTheRulesSay) {
    SVNotificationCenter centre;
    SVRecordingObserver::Log log;
    std::array<SVRecordingObserver, 24> observers;
    for (std::size_t i = 0; i < observers.size(); ++i)
        observers[i].SetTag(std::to_string(i), &log);
    std::array<SVSubject, 5> subjects;
    const std::array<std::string, 3> names = {"X", "Y", "Z"};
    // Per observer and name: for any sender, or the senders it is filtered on.
    struct Held {
        // While this is true, senders is empty, because an any-sender registration absorbs the
        // filtered ones.
        bool any = false;
        std::set<const SVSubject*> senders;
    };
    std::map<std::pair<std::size_t, std::string>, Held> rules;
    // The fixed seed and the plain modulo below make the run repeatable: the standard defines the
    // output of mt19937, but not that of its distributions. A reported step number can thus be
    // reached again.
    std::mt19937 random(7);
    const auto pick = [&](std::size_t count) { return static_cast<std::size_t>(random() % count); };
    for (int step = 0; step < 3000; ++step) {
        const std::size_t o = pick(observers.size());
        const std::string& name = names[pick(names.size())];
        SVSubject* subject = &subjects[pick(subjects.size())];
        // Out of ten draws, one registers for any sender, three register with a filter, one
        // removes by name, one removes everything in an eighth of its cases, and four post.
        switch (pick(10)) {
        case 0:
            centre.AddObserver(&observers[o], name);
            rules[{o, name}] = Held{true, {}};
            break;
        case 1:
        case 2:
        case 3:
            centre.AddObserver(&observers[o], name, subject);
            // The lookup creates an empty record when there is none. An observer that already
            // hears any sender gains nothing from a filter, so the model ignores the call, as the
            // centre must.
            if (!rules[{o, name}].any)
                rules[{o, name}].senders.insert(subject);
            break;
        case 4:
            centre.RemoveObserver(&observers[o], name);
            rules.erase({o, name});
            break;
        case 5:
            if (pick(8) == 0) {
                centre.RemoveObserver(&observers[o], "");
                for (const std::string& each : names)
                    rules.erase({o, each});
            }
            break;
        default: {
            // About one post in six has no sender and may reach only any-sender registrations.
            SVSubject* sender = pick(6) == 0 ? nullptr : subject;
            log.clear();
            centre.PostNotification(name, sender);
            Names expected;
            // Elements of an array rise in address with their index, so walking by index gives the
            // order of delivery. Sorting by tag would not: as text, "10" comes before "2".
            for (std::size_t i = 0; i < observers.size(); ++i) {
                const auto held = rules.find({i, name});
                if (held != rules.end() && (held->second.any || (sender && held->second.senders.contains(sender))))
                    expected.push_back(std::to_string(i) + ":" + name);
            }
            ASSERT_EQ(Describe(log), expected) << "step " << step;
        }
        }
    }
}
