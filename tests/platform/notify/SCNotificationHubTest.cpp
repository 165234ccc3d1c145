/*
 * Checks that what a notification centre dispatches is mirrored to Qt as a signal on the hub. The
 * fixture installs the bridge before it asks for the hub, and Listen() records each emission with
 * its name and wrapped sender. The tests compare that record with what an observer on the centre
 * sees, with what a blocking scope holds back, and with delivery over a queued connection.
 */
#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/SVSubject.h"
#include "platform/notify/SCNotificationHub.h"
#include "platform/notify/SCPlatformNotificationBridge.h"

#include <QCoreApplication>
#include <QObject>
#include <QVariant>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Mirrored {
    QString name;
    SVSubjectWrapper object;
};

// A fresh centre with the Qt bridge installed and a listener on the hub.
class SCNotificationHubTest : public testing::Test {
protected:
    SCNotificationHubTest() {
        InstallQtNotificationBridge();
        hub = GetQtNotificationHub();
    }
    ~SCNotificationHubTest() override { SVPlatformNotificationBridge::Reset(); }

    // Until a test calls this, nothing is recorded. The default type calls the lambda directly
    // here, since emitter and context share a thread; a queued one runs it from the event loop.
    // The connection ends when the context object is destroyed.
    void Listen(Qt::ConnectionType type = Qt::AutoConnection) {
        QObject::connect(
            hub, &SCNotificationHub::posted, &context,
            [this](const QString& name, SVSubjectWrapper object) { seen.push_back({name, object}); }, type);
    }

    SVNotificationCenter centre;
    SCNotificationHub* hub = nullptr;
    QObject context;
    std::vector<Mirrored> seen;
};

} // namespace

TEST_F(SCNotificationHubTest, EveryDispatchIsEmittedBeforeItIsDelivered) {
    ASSERT_NE(hub, nullptr);
    Listen();
    struct Observer : SVObserver {
        std::vector<Mirrored>* seen = nullptr;
        std::size_t mirroredFirst = 0;
        // Keeps the number of emissions recorded when the observer is called: 1 means the hub was
        // first, 0 would mean the observer was.
        void Notify(const SVNotification&) override { mirroredFirst = seen->size(); }
    } observer;
    observer.seen = &seen;
    centre.AddObserver(&observer, "Element Changed");

    SVSubject sender;
    centre.PostNotification("Element Changed", &sender);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(observer.mirroredFirst, 1u); // the hub heard it synchronously, first
    EXPECT_EQ(seen[0].name, "Element Changed");
    EXPECT_EQ(seen[0].object, SVSubjectWrapper(&sender));

    // Neither an observer for the name nor a sender is needed for an emission; the wrapper then
    // carries a null subject.
    centre.PostNotification("Ruler toggeled");
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].object.GetSubject(), nullptr);
}

TEST_F(SCNotificationHubTest, BlockedDispatchIsMirroredBlockedPostIsNot) {
    Listen();
    // The scope stops PostNotification before it reaches the hub, while a direct Dispatch still
    // gets there, so one emission is recorded out of two calls.
    centre.PushScope(true, {});
    centre.PostNotification("Selection Changed");
    const SVGenericMessage message("Script Note Performed Undo or Redo");
    centre.Dispatch(SVNotification(&message, nullptr));
    centre.PopScope();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].name, "Script Note Performed Undo or Redo");
}

TEST_F(SCNotificationHubTest, WrapperIsAComparableMetatype) {
    SVSubject subject;
    // The two variants hold separate wrappers, so their equality has to come from comparing the
    // subjects they point to.
    const QVariant a = QVariant::fromValue(SVSubjectWrapper(&subject));
    const QVariant b = QVariant::fromValue(SVSubjectWrapper(&subject));
    const QVariant none = QVariant::fromValue(SVSubjectWrapper());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, none);
    EXPECT_EQ(a.value<SVSubjectWrapper>().GetSubject(), &subject);
    EXPECT_TRUE(QMetaType::fromName("SVSubjectWrapper").isValid());

    // Registered, so it can also cross a queued connection.
    Listen(Qt::QueuedConnection);
    // A queued emission copies its arguments into an event, which requires a type the metatype
    // system knows. The wrapper only points to the subject, so the subject must live until
    // processEvents() has delivered it.
    centre.PostNotification("Selection Changed", &subject);
    EXPECT_TRUE(seen.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].object.GetSubject(), &subject);
}
