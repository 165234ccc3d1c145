/*
 * Checks how SCEventConverter turns Qt key and mouse events into the core's own events. The small
 * mappings for keys, modifiers and buttons are tested on their own, then whole events built by
 * hand without a widget. Converting is more than a translation: it also updates shared state,
 * namely the typing state and the last event type, so the fixture sets up a manual clock and a
 * scoped typing state around each test that uses it.
 */
#include "core/services/events/SVBoardNames.h"
#include "core/services/events/SVEvent.h"
#include "core/services/loop/SVTypingState.h"
#include "platform/events/SCEventConverter.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVScopedTypingState.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointF>

#include <gtest/gtest.h>

#include <string>

namespace {

// The clock is declared first, so it is already in place when the typing state is constructed and
// is removed after it.
class SCEventConverterTest : public testing::Test {
protected:
    SVScopedManualClock clock;
    SVScopedTypingState typing;
};

// One row of the key table: what Qt delivers, with its text in UTF-8, and the code and name
// expected from it.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    const char* text;
    std::uint32_t code;
    const char* name;
};

} // namespace

TEST_F(SCEventConverterTest, QtKeysBecomeTheKeyTablesKeys) {
    // The keypad modifier decides between digit keys: 7 with it is Num7, 7 without it is the
    // character "7". Keypad plus stays a character, and the keypad flag on an arrow changes
    // nothing. Backspace becomes Delete, while Qt's Delete becomes FwdDelete. With Ctrl held the
    // text is a control character or empty, so the letter comes from the key code and Shift sets
    // its case: "a" but "S". Shift pressed alone gives a character key without a name.
    const KeyCase cases[] = {
        {Qt::Key_Up, Qt::KeypadModifier, "", SVKey::kUpArrow, "UpArrow"},
        {Qt::Key_Down, Qt::NoModifier, "", SVKey::kDownArrow, "DownArrow"},
        {Qt::Key_Left, Qt::NoModifier, "", SVKey::kLeftArrow, "LeftArrow"},
        {Qt::Key_Right, Qt::ShiftModifier, "", SVKey::kRightArrow, "RightArrow"},
        {Qt::Key_Return, Qt::NoModifier, "\r", SVKey::kEnter, "Enter"},
        {Qt::Key_Enter, Qt::KeypadModifier, "\r", SVKey::kEnter, "Enter"},
        {Qt::Key_Backspace, Qt::NoModifier, "\b", SVKey::kDelete, "Delete"},
        {Qt::Key_Delete, Qt::NoModifier, "\x7f", SVKey::kFwdDelete, "FwdDelete"},
        {Qt::Key_Tab, Qt::NoModifier, "\t", SVKey::kTab, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "", SVKey::kTab, "Tab"},
        {Qt::Key_Escape, Qt::NoModifier, "\x1b", SVKey::kEsc, "Esc"},
        {Qt::Key_Home, Qt::NoModifier, "", SVKey::kHome, "Home"},
        {Qt::Key_End, Qt::NoModifier, "", SVKey::kEnd, "End"},
        {Qt::Key_PageUp, Qt::NoModifier, "", SVKey::kPageUp, "PageUp"},
        {Qt::Key_PageDown, Qt::NoModifier, "", SVKey::kPageDown, "PageDown"},
        {Qt::Key_F1, Qt::NoModifier, "", SVKey::kF1, "F1"},
        {Qt::Key_F12, Qt::NoModifier, "", SVKey::kF1 + 11, "F12"},
        {Qt::Key_F15, Qt::NoModifier, "", SVKey::kF1 + 14, "F15"},
        {Qt::Key_0, Qt::KeypadModifier, "0", SVKey::kNum0, "Num0"},
        {Qt::Key_7, Qt::KeypadModifier, "7", SVKey::kNum0 + 7, "Num7"},
        {Qt::Key_9, Qt::KeypadModifier, "9", SVKey::kNum0 + 9, "Num9"},
        {Qt::Key_7, Qt::NoModifier, "7", SVKey::kCharacterKey, "7"},
        {Qt::Key_A, Qt::NoModifier, "a", SVKey::kCharacterKey, "a"},
        {Qt::Key_A, Qt::ShiftModifier, "A", SVKey::kCharacterKey, "A"},
        {Qt::Key_A, Qt::ControlModifier, "\x01", SVKey::kCharacterKey, "a"}, // command-A
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "", SVKey::kCharacterKey, "S"},
        {Qt::Key_Eacute, Qt::NoModifier, "é", SVKey::kCharacterKey, "é"},
        {Qt::Key_Plus, Qt::KeypadModifier, "+", SVKey::kCharacterKey, "+"},
        {Qt::Key_Shift, Qt::ShiftModifier, "", SVKey::kCharacterKey, ""},
    };
    for (const KeyCase& c : cases) {
        // Decoded as UTF-8 because "é" takes more than one byte.
        const SVKey key = SCEventConverter::ToKey(c.qtKey, c.modifiers, QString::fromUtf8(c.text));
        EXPECT_EQ(key.GetCode(), c.code) << c.name;
        EXPECT_EQ(key.GetName(), c.name);
    }
}

TEST_F(SCEventConverterTest, ModifiersMapOntoTheCoresFlags) {
    const SVModifierFlags none = SCEventConverter::ToModifierFlags(Qt::NoModifier);
    EXPECT_FALSE(none.command || none.option || none.shift || none.control);
    const SVModifierFlags all = SCEventConverter::ToModifierFlags(Qt::ControlModifier | Qt::AltModifier |
                                                                   Qt::ShiftModifier | Qt::MetaModifier);
    EXPECT_TRUE(all.command && all.option && all.shift && all.control);
    // Qt's Ctrl is the core's command and Qt's Meta is its control, so the two names must not be
    // matched by sound.
    EXPECT_TRUE(SCEventConverter::ToModifierFlags(Qt::ControlModifier).command);
    EXPECT_FALSE(SCEventConverter::ToModifierFlags(Qt::ControlModifier).control);
    EXPECT_TRUE(SCEventConverter::ToModifierFlags(Qt::MetaModifier).control);
    EXPECT_TRUE(SCEventConverter::ToModifierFlags(Qt::AltModifier).option);
}

TEST_F(SCEventConverterTest, KeyEventCarriesModifiersTextAndFeedsTheTypingState) {
    // Ctrl is not held here, so the event's own text is kept as the character, although the key
    // code says E.
    const QKeyEvent press(QEvent::KeyPress, Qt::Key_E, Qt::AltModifier | Qt::MetaModifier, QStringLiteral("é"));
    const SVKeyEvent event = SCEventConverter::ToKeyEvent(press);
    EXPECT_FALSE(event.IsCommandDown());
    EXPECT_TRUE(event.IsOptionDown());
    EXPECT_FALSE(event.IsShiftDown());
    EXPECT_TRUE(event.IsControlDown());
    EXPECT_EQ(event.GetCharacters(), "é");
    EXPECT_EQ(event.GetKey().GetText(), "é");
    // The two readings can be compared exactly because the manual clock does not run on between
    // them.
    EXPECT_EQ(event.GetTicks(), SVEvent::GetCurrentTicks());
    // Nothing but the conversion above has told the typing state about a key.
    EXPECT_EQ(typing->GetLastEventKind(), SVTypingState::kKeyEvent);
    EXPECT_TRUE(typing->IsTyping());

    const SVKeyEvent command = SCEventConverter::ToKeyEvent(
        QKeyEvent(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier, QStringLiteral("\x13")));
    EXPECT_TRUE(command.IsCommandDown());
    // The event's text is the control character 0x13; the converted event carries the plain letter
    // of the key, in lower case as Shift is up.
    EXPECT_EQ(command.GetCharacters(), "s");

    const SVKeyEvent arrow = SCEventConverter::ToKeyEvent(QKeyEvent(QEvent::KeyPress, Qt::Key_Up, Qt::KeypadModifier));
    EXPECT_EQ(arrow.GetKey().GetCode(), SVKey::kUpArrow);
    // Qt sent no text for the arrow, yet the converted event has a character for it, the control
    // code 0x1E.
    EXPECT_EQ(arrow.GetCharacters(), std::string(1, '\x1e'));
}

TEST_F(SCEventConverterTest, KeyTransitionsIgnoreAutoRepeatAndModifiers) {
    EXPECT_TRUE(typing->IsKeyReleased());
    SCEventConverter::NoteKeyTransition(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    EXPECT_FALSE(typing->IsKeyReleased());
    // X11 sends auto-repeat as release and press pairs while the key stays down.
    SCEventConverter::NoteKeyTransition(QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a", true));
    EXPECT_FALSE(typing->IsKeyReleased());
    // Only a release that is not an auto-repeat counts as letting the key go.
    SCEventConverter::NoteKeyTransition(QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, "a"));
    EXPECT_TRUE(typing->IsKeyReleased());
    // A modifier pressed alone does not count as a key held down, so the state stays released.
    SCEventConverter::NoteKeyTransition(QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier));
    EXPECT_TRUE(typing->IsKeyReleased());
}

TEST_F(SCEventConverterTest, MouseEventsKeepPositionButtonAndClicks) {
    const QMouseEvent press(QEvent::MouseButtonPress, QPointF(10.4, 20.6), QPointF(110, 220), Qt::RightButton,
                            Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    const SVMouseEvent event = SCEventConverter::ToMouseEvent(press);
    EXPECT_EQ(event.GetButton(), 1);
    // The position is the one local to the widget, not the global 110, 220, and it is rounded to
    // the nearest whole: 10.4 gives 10 and 20.6 gives 21, where cutting off would give 20.
    EXPECT_EQ(event.GetLocation(), (SVGenericPoint<int>{10, 21}));
    EXPECT_EQ(event.GetClickCount(), 1);
    EXPECT_TRUE(event.IsShiftDown());
    EXPECT_TRUE(event.IsCommandDown());
    EXPECT_FALSE(event.IsControlDown());
    // The conversion also records the event's type in state shared by all events.
    EXPECT_EQ(SVEvent::GetLastEventType(), 1);

    const QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(1, 2), QPointF(1, 2), Qt::LeftButton,
                            Qt::LeftButton, Qt::NoModifier);
    // Without a count given, the event type decides: a press is 1, a double click 2 and a move 0.
    EXPECT_EQ(SCEventConverter::ToMouseEvent(twice).GetClickCount(), 2);
    EXPECT_EQ(SCEventConverter::ToMouseEvent(twice).GetButton(), 0);
    // A count passed by the caller wins over the one derived from the type, which is how a triple
    // click gets through.
    EXPECT_EQ(SCEventConverter::ToMouseEvent(twice, 3).GetClickCount(), 3);

    // For a move Qt reports no button as the cause, even though the left one is held.
    const QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::LeftButton,
                           Qt::NoModifier);
    EXPECT_EQ(SCEventConverter::ToMouseEvent(move).GetClickCount(), 0);
    EXPECT_EQ(SCEventConverter::ToButton(Qt::MiddleButton), 2);
}

// Back and forward are buttons of their own, not the board names' scroll codes.
TEST_F(SCEventConverterTest, ButtonsGetCodesThatNameWhatTheyAre) {
    // Back and forward have codes but no board name, so an empty name is expected for them. No
    // button at all falls back to the left button.
    const struct {
        Qt::MouseButton button;
        std::int32_t code;
        const char* name;
    } cases[] = {
        {Qt::LeftButton, SVMouseEvent::kLeftButton, "LeftButton"},
        {Qt::RightButton, SVMouseEvent::kRightButton, "RightButton"},
        {Qt::MiddleButton, SVMouseEvent::kMiddleButton, "MiddleButton"},
        {Qt::BackButton, SVMouseEvent::kBackButton, ""},
        {Qt::ForwardButton, SVMouseEvent::kForwardButton, ""},
        {Qt::NoButton, SVMouseEvent::kLeftButton, "LeftButton"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SCEventConverter::ToButton(c.button), c.code) << c.button;
        EXPECT_EQ(sv::MouseButtonName(SCEventConverter::ToButton(c.button)), c.name) << c.button;
    }
    EXPECT_NE(SVMouseEvent::kBackButton, SVMouseEvent::kForwardButton);
}

TEST_F(SCEventConverterTest, CurrentModifiersComeFromTheGuiApplication) {
    sv::platform::InstallModifierKeys();
    // Makes sure the Qt version is the one being asked; the check below would otherwise say
    // nothing about it.
    EXPECT_NE(dynamic_cast<SCModifierKeys*>(SVModifierKeys::GetInstance().get()), nullptr);
    // Nothing is held on the offscreen platform.
    EXPECT_FALSE(sv::IsShortcutCharacter(U'8'));
    // Puts a plain SVModifierKeys in place again, since the instance is shared and would stay
    // installed for later tests.
    SVModifierKeys::GetInstance(std::make_unique<SVModifierKeys>());
}
