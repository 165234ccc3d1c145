#include "ui/fields/SCSceneSummaryEditView.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingLauncher.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "core/services/notify/SVMessage.h"
#include "core/services/notify/SVMessageHandler.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "ui/fields/SCCocoaGalleyTextEdit.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class EditMessages : public SVMessageHandler {
public:
    std::vector<std::string> GetMessageNames() const override
    {
        return {SVGalleyTextEdit::kEditModified, SVGalleyTextEdit::kEscapeKeyPressed};
    }
    void HandleMessage(const SVMessage& message) override { received.push_back(message.GetName()); }
    std::vector<std::string> received;
};

// Two summary views in an active window of their own, the first focused.
class SCSceneSummaryEditViewTest : public GalleyEngineFixture {
protected:
    SCSceneSummaryEditViewTest()
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 200);
        first = new SCSceneSummaryEditView(window.get());
        first->setGeometry(0, 0, 400, 60);
        second = new SCSceneSummaryEditView(window.get());
        second->setGeometry(0, 100, 400, 60);
        for (SCSceneSummaryEditView* view : {first, second})
            view->galleyTextEdit()->Initialize(SVGenericRect<int>(), std::string(), true, false);
        for (const char* name : {SCSceneSummaryEditView::kTextBeginEditing, SCSceneSummaryEditView::kTextFinishedEditing})
            SVNotificationCenter::GetInstance().AddObserver(&observer, name);
        window->show();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window.get());
        first->setFocus();
        Settle();
        first->galleyTextEdit()->AddHandler(&messages);
    }
    ~SCSceneSummaryEditViewTest() override
    {
        SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
        window.reset();
    }

    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    std::string TextOf(SCSceneSummaryEditView* view) const { return view->galleyTextEdit()->GetTextUTF8(); }
    std::vector<std::string> Notices() const
    {
        std::vector<std::string> names;
        for (const SVDelivery& delivery : log)
            names.push_back(delivery.name);
        return names;
    }

    ScopedManualPeriodicActionFactory timers;
    std::unique_ptr<QWidget> window;
    SCSceneSummaryEditView* first = nullptr;
    SCSceneSummaryEditView* second = nullptr;
    SVRecordingObserver::Log log;
    SVRecordingObserver observer{"notices", &log};
    EditMessages messages;
};

} // namespace

// Tab and Backtab move the focus between the fields; the field edits exactly while it has it,
// with the notices and the signal at its ends.
TEST_F(SCSceneSummaryEditViewTest, TabAndBacktabMoveBetweenFieldsAndEndTheEditing)
{
    ASSERT_TRUE(first->hasFocus());
    EXPECT_TRUE(first->galleyTextEdit()->IsEditing());
    int finished = 0;
    QObject::connect(first, &SCSceneSummaryEditView::editingFinished, [&] { ++finished; });
    log.clear();
    QTest::keyClick(first, Qt::Key_Tab);
    Settle();
    EXPECT_TRUE(second->hasFocus());
    EXPECT_FALSE(first->galleyTextEdit()->IsEditing());
    EXPECT_TRUE(second->galleyTextEdit()->IsEditing());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Notices(), (std::vector<std::string>{"Text finished editing", "Text begin editing"}));
    QTest::keyClick(second, Qt::Key_Backtab, Qt::ShiftModifier);
    Settle();
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(TextOf(first), "");
    EXPECT_EQ(TextOf(second), "");
}

// Keys type into the field, Backspace deletes, Escape is a message, a Control key types nothing,
// and a key that composed two characters is typed once.
TEST_F(SCSceneSummaryEditViewTest, KeysEditTheFieldAndAComposedKeyIsTypedOnce)
{
    QTest::keyClicks(first, "abc");
    QTest::keyClick(first, Qt::Key_Backspace);
    QTest::keyClick(first, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(TextOf(first), "ab");
    messages.received.clear();
    QKeyEvent composed(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("´a"));
    QApplication::sendEvent(first, &composed);
    EXPECT_EQ(TextOf(first), "ab´a");
    EXPECT_EQ(messages.received, std::vector<std::string>{SVGalleyTextEdit::kEditModified});
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_EQ(messages.received.back(), SVGalleyTextEdit::kEscapeKeyPressed);
}

// A composition changes nothing until its commit, which is typed once.
TEST_F(SCSceneSummaryEditViewTest, APreeditChangesNothingUntilTheCommit)
{
    QInputMethodEvent preedit(QStringLiteral("n"), {});
    QApplication::sendEvent(first, &preedit);
    QInputMethodEvent longer(QStringLiteral("ni"), {});
    QApplication::sendEvent(first, &longer);
    EXPECT_EQ(TextOf(first), "");
    EXPECT_EQ(first->preedit(), QStringLiteral("ni"));
    EXPECT_TRUE(messages.received.empty());
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("你"));
    QApplication::sendEvent(first, &commit);
    EXPECT_EQ(TextOf(first), "你");
    EXPECT_TRUE(first->preedit().isEmpty());
    EXPECT_EQ(messages.received, std::vector<std::string>{SVGalleyTextEdit::kEditModified});
}

// Wheel deltas add up: three steps of 30 scroll nothing, the fourth scrolls once.
TEST_F(SCSceneSummaryEditViewTest, SmallWheelStepsAddUpToOneScroll)
{
    std::string lines;
    for (int i = 0; i < 40; ++i)
        lines += "line " + std::to_string(i) + "\n";
    first->galleyTextEdit()->SetText(lines);
    first->galleyTextEdit()->UpdateLayout(SVGenericRect<int>(), false);
    const SVGenericPoint<int> start = first->galleyTextEdit()->GetScrollPosition();
    auto wheel = [&] {
        QWheelEvent event(QPointF(10, 10), first->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -30), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(first, &event);
    };
    for (int i = 0; i < 3; ++i)
        wheel();
    EXPECT_EQ(first->galleyTextEdit()->GetScrollPosition(), start);
    wheel();
    EXPECT_NE(first->galleyTextEdit()->GetScrollPosition(), start);
}

// The editing commands: Cut and Copy need a selection; a click inside a link opens it.
TEST_F(SCSceneSummaryEditViewTest, CommandsValidateAndAClickOpensALink)
{
    first->galleyTextEdit()->SetText("see www.example.org now");
    first->galleyTextEdit()->UpdateLayout(SVGenericRect<int>(), false);
    EXPECT_FALSE(first->validateCommand(SCSceneSummaryEditView::kCutCommand));
    EXPECT_TRUE(first->validateCommand(SCSceneSummaryEditView::kPasteCommand));
    first->galleyTextEdit()->SelectRange(SVRangeSpec(0, 3), false);
    EXPECT_TRUE(first->validateCommand(SCSceneSummaryEditView::kCopyCommand));
    std::vector<std::string> opened;
    SVScopedRecordingLauncher launcher(opened);
    const SVGenericRect<int> caret = first->galleyTextEdit()->GetGalleyText()->GetCaretRect(SVPositionSpec(10));
    QTest::mouseClick(first, Qt::LeftButton, Qt::NoModifier, QPoint(caret.x + 1, caret.y + caret.height / 2));
    Settle();
    EXPECT_EQ(opened, std::vector<std::string>{"http://www.example.org"});
}
