#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVNotificationScope.h"
#include "core/services/notify/SVSubject.h"
#include "support/recording/SVRecordingObserver.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using Names = std::vector<std::string>;

namespace {

class NamedSubject : public SVSubject {
public:
    std::string GetName() const override { return "named"; }
};

// Subjects always report to the process-wide centre; each test leaves it as it found it.
class SubjectTest : public testing::Test {
protected:
    SubjectTest() : centre(SVNotificationCenter::GetInstance()) {
        for (std::size_t i = 0; i < obs.size(); ++i)
            obs[i].SetTag(std::string(1, static_cast<char>('a' + i)), &log);
        baseline = centre.GetRegistrationCount();
    }
    ~SubjectTest() override {
        for (SVRecordingObserver& o : obs)
            centre.RemoveObserver(&o, "");
        EXPECT_EQ(centre.GetRegistrationCount(), baseline);
        EXPECT_FALSE(centre.IsActionPending());
    }

    Names Seen() const { return Describe(log); }

    SVNotificationCenter& centre;
    std::array<SVRecordingObserver, 3> obs;
    SVRecordingObserver::Log log;
    int baseline = 0;
};

} // namespace

TEST(Subject, HasAnEmptyNameUnlessOverridden) {
    EXPECT_EQ(SVSubject().GetName(), "");
    EXPECT_EQ(NamedSubject().GetName(), "named");
}

TEST_F(SubjectTest, DestroyingASubjectInsideABlockAllScopeStillClearsIt) {
    auto subject = std::make_unique<SVSubject>();
    SVSubject* const dying = subject.get();
    centre.AddObserver(&obs[0], kClearAllNotifications);          // any sender
    centre.AddObserver(&obs[1], kClearAllNotifications, dying);   // this subject only
    centre.AddObserver(&obs[2], "Text Changed", dying);
    centre.AddObserver(&obs[2], "Script Changed");
    centre.AddIdleNotification("build scene list at idle", dying);
    centre.PostNotificationDeferred("Text Changed", dying);
    EXPECT_EQ(centre.GetRegistrationCount(), baseline + 4);

    {
        SVNotificationScope blockAll(centre, true);
        subject.reset();
    }
    // The farewell passes the scope and reaches the filtered registration too.
    ASSERT_EQ(Seen(), (Names{"a:Clear All Notifications", "b:Clear All Notifications"}));
    EXPECT_EQ(log[0].sender, dying);
    // Everything filtered on the subject is gone; the rest stays.
    EXPECT_EQ(centre.GetRegistrationCount(), baseline + 2);
    EXPECT_TRUE(centre.IsRegistered(&obs[2]));
    EXPECT_FALSE(centre.IsActionPending());

    // Its idle entry and its deferred post never come back.
    log.clear();
    centre.TakeAction();
    centre.PostNotification("Script Changed");
    EXPECT_EQ(Seen(), Names{"c:Script Changed"});
}

TEST_F(SubjectTest, TheFarewellIsNeitherHeldNorRepeated) {
    centre.AddObserver(&obs[0], kClearAllNotifications);
    centre.HoldNotifications({});
    { SVSubject subject; }
    EXPECT_EQ(Seen(), Names{"a:Clear All Notifications"});
    centre.ReleaseHeldNotifications();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SubjectTest, ASubjectDestroyedDuringAPostIsNotReachedLaterInThatPost) {
    auto owned = std::make_unique<SVSubject>();
    SVSubject* const subject = owned.get();
    // a destroys the subject; b and c come later in the walk, c filtered on the subject.
    centre.AddObserver(&obs[0], "X");
    centre.AddObserver(&obs[1], "X");
    centre.AddObserver(&obs[2], "X", subject);
    centre.AddObserver(&obs[2], "Y", subject);
    obs[0].SetReaction([&](const SVNotification&) {
        centre.AddObserver(&obs[1], "Z", subject);    // queued, then cancelled
        centre.AddIdleNotification("idle", subject); // gone with the subject
        owned.reset();
        EXPECT_TRUE(centre.IsDispatching());
        EXPECT_FALSE(centre.IsRegistered(&obs[2]));
    });
    centre.PostNotification("X", subject);
    // b registered for any sender still hears the post; c, filtered on the dead subject, does not.
    EXPECT_EQ(Seen(), (Names{"a:X", "b:X"}));
    EXPECT_FALSE(centre.IsRegistered(&obs[2]));
    EXPECT_EQ(centre.GetRegistrationCount(), baseline + 2);
    EXPECT_FALSE(centre.IsActionPending());
}

TEST_F(SubjectTest, ASubjectDestroyedDuringATickLosesItsRemainingEntries) {
    std::array<std::unique_ptr<SVSubject>, 2> subjects{std::make_unique<SVSubject>(), std::make_unique<SVSubject>()};
    if (subjects[1].get() < subjects[0].get())
        std::swap(subjects[0], subjects[1]);
    centre.AddObserver(&obs[0], "idle");
    obs[0].SetReaction([&](const SVNotification& n) {
        if (n.GetSender() == subjects[0].get())
            subjects[1].reset();
    });
    centre.AddIdleNotification("idle", subjects[0].get());
    centre.AddIdleNotification("idle", subjects[1].get());
    centre.TakeAction();
    EXPECT_EQ(Seen(), Names{"a:idle"});
    obs[0].SetReaction(nullptr);
}
