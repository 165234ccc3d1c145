/*
 * Counts the activity notices that real Qt input events cause when the filter sits on the
 * application, then checks that such input wakes the productivity manager. The first test installs
 * a filter itself and runs a table of gestures, with an observer counting the posts of each one.
 * The second installs none: the manager brings its own filter, and a single key must take it from
 * idle to active with a session for the shown script. Both send their input to the same small
 * window.
 */
#include "ui/productivity/SCProductivityActivityFilter.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "model/productivity/tracking/ProductivityTrackingFixture.h"
#include "model/productivity/tracking/SVProductivityMgr.h"
#include "ui/productivity/SCProductivityMgr.h"
#include "model/productivity/SVProductivitySession.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Counts only while it lives: it registers for the activity notice when made and leaves the centre
// when destroyed, so a counter scoped to one gesture never sees the posts of another.
class ActivityCount : public SVObserver {
public:
    ActivityCount() { SVNotificationCenter::GetInstance().AddObserver(this, SVProductivityMgr::kLogProductivityEvent); }
    ~ActivityCount() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

// A window with a text field and a plain area that hands the keys it ignores to the window.
class ActivityWindow {
public:
    ActivityWindow() {
        auto* layout = new QVBoxLayout(&window);
        field = new QLineEdit(&window);
        area = new QWidget(&window);
        area->setMinimumSize(200, 120);
        area->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(field);
        layout->addWidget(area);
        window.resize(240, 200);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
    QLineEdit* field;
    QWidget* area;
};

// Sends one wheel turn straight to the widget. The angle delta of 120 is 15 degrees in Qt's
// eighths of a degree, and the pixel delta stays empty. Since sendEvent delivers before it
// returns, the event can live on the stack.
void Wheel(QWidget* widget) {
    const QPointF at(20, 20);
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
}

} // namespace

TEST(SCProductivityActivityFilter, PostsOncePerPressDragKeyAndWheel) {
    ActivityWindow shown;
    SCProductivityActivityFilter filter;
    qApp->installEventFilter(&filter);
    struct Case {
        const char* name;
        std::function<void(ActivityWindow&)> act;
        int posts;
    };
    // The key handed on to the window passes an application-wide filter once for the area and
    // again for its parent, yet must count once. A drag counts its press and each move made with
    // the button held, 1 + 2 = 3; the release adds nothing, just as a left click gives 1 and not
    // 2.
    const std::vector<Case> cases{
        {"key into a field", [](ActivityWindow& w) { QTest::keyClick(w.field, Qt::Key_A); }, 1},
        {"key handed on to the window", [](ActivityWindow& w) { QTest::keyClick(w.area, Qt::Key_B); }, 1},
        {"three keys", [](ActivityWindow& w) { QTest::keyClicks(w.field, "xyz"); }, 3},
        {"left click", [](ActivityWindow& w) { QTest::mouseClick(w.area, Qt::LeftButton, {}, QPoint(10, 10)); }, 1},
        {"right click", [](ActivityWindow& w) { QTest::mouseClick(w.area, Qt::RightButton, {}, QPoint(10, 10)); }, 1},
        {"middle click", [](ActivityWindow& w) { QTest::mouseClick(w.area, Qt::MiddleButton, {}, QPoint(10, 10)); }, 0},
        {"plain moves", [](ActivityWindow& w) {
             QTest::mouseMove(w.area, QPoint(30, 30));
             QTest::mouseMove(w.area, QPoint(40, 40));
         }, 0},
        {"drag of two moves", [](ActivityWindow& w) {
             QTest::mousePress(w.area, Qt::LeftButton, {}, QPoint(10, 10));
             QTest::mouseMove(w.area, QPoint(50, 20));
             QTest::mouseMove(w.area, QPoint(90, 30));
             QTest::mouseRelease(w.area, Qt::LeftButton, {}, QPoint(90, 30));
         }, 3},
        {"wheel", [](ActivityWindow& w) { Wheel(w.area); }, 1},
    };
    // The window and the filter serve all cases, while the counter is new for each. Queued events
    // are delivered before the count is read, so they are charged to the gesture that caused them.
    for (const Case& c : cases) {
        ActivityCount count;
        c.act(shown);
        QApplication::processEvents();
        EXPECT_EQ(count.count, c.posts) << c.name;
    }
    qApp->removeEventFilter(&filter);
}

namespace {

class ProgramManagerTest : public producttest::TrackingFixture {};

} // namespace

// The script is shown before the key is typed, because the session opened by the key must carry
// that script's id. The idle check comes after the window is up, so showing a window alone must
// not count as writing.
TEST_F(ProgramManagerTest, TypingIntoAWindowMakesTheWriterActiveAndOpensASession) {
    producttest::TestScript& script = NewScript(12);
    Show(&script);
    SCProductivityMgr manager(database);
    ASSERT_NE(manager.GetActivityFilter(), nullptr);
    ActivityWindow shown;
    EXPECT_EQ(manager.GetActivityState(), SVProductivityMgr::kIdle);
    QTest::keyClick(shown.field, Qt::Key_Q);
    EXPECT_EQ(manager.GetActivityState(), SVProductivityMgr::kActive);
    ASSERT_NE(manager.GetCurrentSession(), nullptr);
    EXPECT_EQ(manager.GetCurrentSession()->GetDocumentUUID().ToString(), script.Id());
}
