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

// A widget that converts the key presses Qt delivers to it, as the text view does.
class KeyRecordingWidget : public QWidget {
public:
    std::optional<SVKeyEvent> last;

protected:
    void keyPressEvent(QKeyEvent* event) override { last.emplace(SCEventConverter::ToKeyEvent(*event)); }
};

} // namespace

// Qt names Shift+1 by its shifted character: the converted event carries the digit beside it,
// which the Ctrl+Shift+Alt digit macros name; the key that types "?" with Ctrl+Shift held is
// the one that says the page number.
TEST(SCEventConverterBridge, ShiftedKeysArriveWithTheirUnshiftedCharacter) {
    SVScopedManualClock clock;
    SVScopedTypingState typing;
    KeyRecordingWidget widget;
    widget.show();

    QTest::keyClick(&widget, Qt::Key_Exclam, Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
    ASSERT_TRUE(widget.last.has_value());
    EXPECT_TRUE(widget.last->IsCommandDown() && widget.last->IsShiftDown() && widget.last->IsOptionDown());
    EXPECT_EQ(widget.last->GetKey().GetText(), "!");
    EXPECT_EQ(widget.last->GetUnshiftedText(), "1");
    EXPECT_EQ(widget.last->GetUnshiftedKey().GetText(), "1");
    EXPECT_TRUE(widget.last->GetUnshiftedKey().IsCharacter());

    QTest::keyClick(&widget, Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(widget.last.has_value());
    EXPECT_TRUE(widget.last->IsCommandDown() && widget.last->IsShiftDown());
    EXPECT_FALSE(widget.last->IsOptionDown());
    EXPECT_EQ(widget.last->GetKey().GetText(), "?");
    EXPECT_EQ(widget.last->GetUnshiftedText(), "/");

    // Without Shift the key is its own unshifted key.
    QTest::keyClick(&widget, Qt::Key_1, Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(widget.last.has_value());
    EXPECT_EQ(widget.last->GetKey().GetText(), "1");
    EXPECT_EQ(widget.last->GetUnshiftedKey().GetText(), "1");

    // A named key has no unshifted character.
    QTest::keyClick(&widget, Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_TRUE(widget.last.has_value());
    EXPECT_EQ(widget.last->GetUnshiftedText(), "");
    EXPECT_EQ(widget.last->GetUnshiftedKey().GetCode(), SVKey::kEnter);

    // Qt keeps the modifiers of the last event as the application's: leave none held.
    QTest::keyClick(&widget, Qt::Key_A);
}
