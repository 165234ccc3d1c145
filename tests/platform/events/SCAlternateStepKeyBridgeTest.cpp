#include "core/services/events/SVEvent.h"
#include "platform/events/SCEventConverter.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVScopedTypingState.h"

#include <QKeyEvent>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A widget that converts the key presses Qt delivers to it, as the script view does.
class AlternateKeyWidget : public QWidget {
public:
    std::optional<SVKeyEvent> last;

protected:
    void keyPressEvent(QKeyEvent* event) override { last.emplace(SCEventConverter::ToKeyEvent(*event)); }
};

char StepOf(AlternateKeyWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    widget.last.reset();
    QTest::keyClick(&widget, key, modifiers);
    EXPECT_TRUE(widget.last.has_value());
    return widget.last ? sv::AlternateStepOf(*widget.last) : char(-1);
}

} // namespace

// The alternates of a dialogue line step on Shift+Meta (the core's control) and on Ctrl+Shift
// (its command) with "<" or ">", judged from the delivered event's own modifiers.
TEST(SCAlternateStepKeyBridge, ShiftWithMetaOrCtrlAndAnAngleBracketStepsTheAlternates)
{
    SVScopedManualClock clock;
    SVScopedTypingState typing;
    AlternateKeyWidget widget;
    widget.show();

    EXPECT_EQ(StepOf(widget, Qt::Key_Less, Qt::ControlModifier | Qt::ShiftModifier), '<');
    EXPECT_TRUE(widget.last->IsCommandDown() && widget.last->IsShiftDown());
    EXPECT_EQ(StepOf(widget, Qt::Key_Less, Qt::MetaModifier | Qt::ShiftModifier), '<');
    EXPECT_TRUE(widget.last->IsControlDown() && widget.last->IsShiftDown());
    EXPECT_EQ(StepOf(widget, Qt::Key_Greater, Qt::ControlModifier | Qt::ShiftModifier), '>');
    EXPECT_EQ(StepOf(widget, Qt::Key_Greater, Qt::MetaModifier | Qt::ShiftModifier), '>');

    // Without Shift, with Alt only, or another character: no step.
    EXPECT_EQ(StepOf(widget, Qt::Key_Less, Qt::ControlModifier), 0);
    EXPECT_EQ(StepOf(widget, Qt::Key_Less, Qt::AltModifier | Qt::ShiftModifier), 0);
    EXPECT_EQ(StepOf(widget, Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier), 0);
    EXPECT_EQ(StepOf(widget, Qt::Key_Less, Qt::ShiftModifier), 0);

    // Qt keeps the modifiers of the last event as the application's: leave none held.
    QTest::keyClick(&widget, Qt::Key_A);
}
