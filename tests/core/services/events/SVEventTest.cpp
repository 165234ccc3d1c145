/*
 * Checks what events store and what creating one leaves behind in shared state: the kind and the
 * tick stamp of the last input. The fixture puts a manual clock and a scoped typing state around
 * each test, so time moves when a test advances it and stamps can be compared exactly.
 * Constructing an event is often the very step under test, which makes the order of the
 * declarations matter even where a variable is hardly read afterwards.
 */
#include "core/services/events/SVEvent.h"
#include "core/services/loop/SVTypingState.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVScopedTypingState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

using namespace std::chrono_literals;

namespace {

class SVEventTest : public testing::Test {
protected:
    SVScopedManualClock clock;
    SVScopedTypingState typing;
};

// Answers with a fixed set of modifiers, so a test can hold a key down without a keyboard.
class HeldModifiers : public SVModifierKeys {
public:
    explicit HeldModifiers(SVModifierFlags flags) : mFlags(flags) {}
    SVModifierFlags GetCurrentModifiers() const override { return mFlags; }

private:
    SVModifierFlags mFlags;
};

} // namespace

TEST_F(SVEventTest, EventsCarryTheirFieldsAndStampNow) {
    const SVEvent plain;
    EXPECT_EQ(plain.GetTicks(), SVEvent::GetCurrentTicks());
    EXPECT_FALSE(plain.IsCommandDown() || plain.IsOptionDown() || plain.IsShiftDown() || plain.IsControlDown());
    EXPECT_TRUE(plain.GetCharacters().empty());

    // The control flag comes last, after the ticks and the characters, and not beside the other
    // three modifiers.
    SVEvent full(true, false, true, 1234, "x", true);
    EXPECT_TRUE(full.IsCommandDown());
    EXPECT_FALSE(full.IsOptionDown());
    EXPECT_TRUE(full.IsShiftDown());
    EXPECT_TRUE(full.IsControlDown());
    EXPECT_EQ(full.GetTicks(), 1234u);
    EXPECT_EQ(full.GetCharacters(), "x");
    EXPECT_FALSE(full.IsHandled());
    full.SetHandled();
    EXPECT_TRUE(full.IsHandled());

    // Three modifiers and the ticks come first, then button, location and click count; no control
    // flag is passed, and it reads as false.
    const SVMouseEvent mouse(false, true, false, 99, 1, {10, 20}, 2);
    EXPECT_TRUE(mouse.IsOptionDown());
    EXPECT_FALSE(mouse.IsControlDown());
    EXPECT_EQ(mouse.GetButton(), 1);
    EXPECT_EQ(mouse.GetLocation(), (SVGenericPoint<int>{10, 20}));
    EXPECT_EQ(mouse.GetClickCount(), 2);

    const SVKeyEvent key(SVKey("Tab"));
    EXPECT_EQ(key.GetKey().GetCode(), SVKey::kTab);
    EXPECT_EQ(key.GetTicks(), SVEvent::GetCurrentTicks());
}

TEST_F(SVEventTest, EveryEventRecordsTheLastInputKindAndStamp) {
    const SVKeyEvent key(false, false, false, SVEvent::GetCurrentTicks(), "a", false, SVKey(U'a', 0));
    // The kind is 2 after a key event, 1 after a mouse event and 0 after a plain one.
    EXPECT_EQ(SVEvent::GetLastEventType(), 2);
    EXPECT_EQ(typing->GetLastEventKind(), SVTypingState::kKeyEvent);
    EXPECT_EQ(SVEvent::GetLastEventTicks(), key.GetTicks());
    // The timers' typing test sees the key event.
    EXPECT_TRUE(typing->IsTyping());

    clock.Advance(50ms);
    const SVMouseEvent mouse;
    EXPECT_EQ(SVEvent::GetLastEventType(), 1);
    EXPECT_FALSE(typing->IsTyping());
    EXPECT_EQ(SVEvent::GetLastEventTicks(), mouse.GetTicks());

    clock.Advance(50ms);
    const SVEvent plain;
    EXPECT_EQ(SVEvent::GetLastEventType(), 0);

    // An event keeps the stamp it was given.
    const SVEvent old(false, false, false, 7, "", false);
    // The last stamp is taken from the newest event even when it is earlier than the one before,
    // so it goes back to 7 here.
    EXPECT_EQ(SVEvent::GetLastEventTicks(), 7u);

    // A copy of a key event is a key event too.
    clock.Advance(10ms);
    // Sets the last kind to 1 first, so that the 2 read below can come from the copy alone.
    const SVMouseEvent later;
    const SVKeyEvent copy(key);
    EXPECT_EQ(SVEvent::GetLastEventType(), 2);
    EXPECT_EQ(copy.GetTicks(), key.GetTicks());
    EXPECT_EQ(copy.GetCharacters(), "a");
}

TEST_F(SVEventTest, IdleDependsOnTheTimeSinceTheLastInputOnly) {
    const SVKeyEvent key{SVKey(U'a', 0)};
    // However often it is asked, the writer is not idle before the threshold has passed.
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(SVEvent::IsIdle()) << i;
        clock.Advance(10ms);
    }
    EXPECT_EQ(SVEvent::GetTicksSinceLastEvent(), 300u);
    // The loop has used 300 ms, so this step ends 1 ms short of the threshold. The next 1 ms
    // reaches it exactly, which already counts as idle; the 0.333 seconds read then are the whole
    // threshold.
    clock.Advance(SVEvent::kIdleThreshold - 301ms);
    EXPECT_FALSE(SVEvent::IsIdle());
    clock.Advance(1ms);
    EXPECT_TRUE(SVEvent::IsIdle());
    EXPECT_DOUBLE_EQ(SVEvent::GetSecondsSinceLastEvent(), 0.333);

    // A new event starts the wait again.
    const SVMouseEvent mouse;
    EXPECT_FALSE(SVEvent::IsIdle());
    // Moves the stamp back instead of the clock forward: 1000 ticks are well over the threshold of
    // 333.
    SVEvent::SetLastEventTicks(SVEvent::GetCurrentTicks() - 1000);
    EXPECT_TRUE(SVEvent::IsIdle());
}

TEST_F(SVEventTest, ShortcutCharactersNeedTheirModifier) {
    SVModifierFlags shift;
    shift.shift = true;
    SVModifierFlags option;
    option.option = true;
    SVModifierFlags command;
    command.command = true;
    SVModifierFlags control;
    control.control = true;

    EXPECT_TRUE(sv::IsShortcutCharacter(U'8', shift));
    EXPECT_TRUE(sv::IsShortcutCharacter(U':', option));
    EXPECT_TRUE(sv::IsShortcutCharacter(U'7', command));
    EXPECT_TRUE(sv::IsShortcutCharacter(U';', control));
    EXPECT_FALSE(sv::IsShortcutCharacter(U'8', command));
    EXPECT_FALSE(sv::IsShortcutCharacter(U'7', shift));
    // Even with all four modifiers held, a character that belongs to none of them is no shortcut.
    EXPECT_FALSE(sv::IsShortcutCharacter(U'a', SVModifierFlags{true, true, true, true}));
    EXPECT_FALSE(sv::IsShortcutCharacter(U'é', SVModifierFlags{true, true, true, true}));

    // The one-argument form asks the platform's current modifiers.
    EXPECT_FALSE(sv::IsShortcutCharacter(U'8'));
    SVModifierKeys::GetInstance(std::make_unique<HeldModifiers>(shift));
    EXPECT_TRUE(sv::IsShortcutCharacter(U'8'));
    // The instance is shared by the whole process, so the default goes back; otherwise later tests
    // would still see shift held.
    SVModifierKeys::GetInstance(std::make_unique<SVModifierKeys>());
}
