#include "core/services/events/SVEvent.h"

#include "core/kernel/SVMonotonicClock.h"
#include "core/services/loop/SVTypingState.h"

#include <utility>

namespace {

SVTypingState::EventKind ToTypingKind(int kind) {
    switch (kind) {
    case 1:
        return SVTypingState::kMouseEvent;
    case 2:
        return SVTypingState::kKeyEvent;
    default:
        return SVTypingState::kPlainEvent;
    }
}

void RecordInput(int kind, std::uint64_t ticks) {
    if (const SVTypingState::Holder& typing = SVTypingState::GetInstance())
        typing->NoteEvent(ToTypingKind(kind), static_cast<std::int64_t>(ticks));
}

} // namespace

// --- SVEvent -------------------------------------------------------------------------------

SVEvent::SVEvent() : SVEvent(Kind::kPlain, false, false, false, GetCurrentTicks(), std::string(), false) {}

SVEvent::SVEvent(bool command, bool option, bool shift, std::uint64_t ticks, std::string characters, bool control)
    : SVEvent(Kind::kPlain, command, option, shift, ticks, std::move(characters), control) {}

SVEvent::SVEvent(Kind kind, bool command, bool option, bool shift, std::uint64_t ticks, std::string characters,
                 bool control)
    : mCommand(command), mOption(option), mShift(shift), mControl(control), mTicks(ticks),
      mCharacters(std::move(characters)) {
    RecordInput(static_cast<int>(kind), ticks);
}

std::uint64_t SVEvent::GetCurrentTicks() {
    const std::int64_t now = SVMonotonicClock::GetNowMilliseconds();
    return now > 0 ? static_cast<std::uint64_t>(now) : 0;
}

std::uint64_t SVEvent::GetLastEventTicks() {
    const SVTypingState::Holder& typing = SVTypingState::GetInstance();
    const std::int64_t last = typing ? typing->GetLastEventMilliseconds() : 0;
    return last > 0 ? static_cast<std::uint64_t>(last) : 0;
}

void SVEvent::SetLastEventTicks(std::uint64_t ticks) {
    if (const SVTypingState::Holder& typing = SVTypingState::GetInstance())
        typing->SetLastEventMilliseconds(static_cast<std::int64_t>(ticks));
}

std::uint64_t SVEvent::GetTicksSinceLastEvent() {
    const std::uint64_t now = GetCurrentTicks();
    const std::uint64_t last = GetLastEventTicks();
    return now > last ? now - last : 0;
}

double SVEvent::GetSecondsSinceLastEvent() { return static_cast<double>(GetTicksSinceLastEvent()) / 1000.0; }

bool SVEvent::IsIdle() {
    return GetTicksSinceLastEvent() >= static_cast<std::uint64_t>(kIdleThreshold.count());
}

int SVEvent::GetLastEventType() {
    const SVTypingState::Holder& typing = SVTypingState::GetInstance();
    return typing ? static_cast<int>(typing->GetLastEventKind()) : 0;
}

// --- SVKeyEvent ----------------------------------------------------------------------------

SVKeyEvent::SVKeyEvent(bool command, bool option, bool shift, std::uint64_t ticks, std::string characters,
                       bool control, const SVKey& key)
    : SVEvent(Kind::kKey, command, option, shift, ticks, std::move(characters), control), mKey(key) {}

SVKeyEvent::SVKeyEvent(const SVKey& key)
    : SVEvent(Kind::kKey, false, false, false, GetCurrentTicks(), std::string(), false), mKey(key) {}

SVKeyEvent::SVKeyEvent(const SVKeyEvent& other)
    : SVEvent(Kind::kKey, other.IsCommandDown(), other.IsOptionDown(), other.IsShiftDown(), other.GetTicks(),
              other.GetCharacters(), other.IsControlDown()),
      mKey(other.mKey), mUnshiftedText(other.mUnshiftedText) {
    if (other.IsHandled())
        SetHandled();
}

SVKey SVKeyEvent::GetUnshiftedKey() const {
    if (mUnshiftedText.empty() || !mKey.IsCharacter() || mUnshiftedText == mKey.GetText())
        return mKey;
    SVKey key(mUnshiftedText);
    key.SetPlatformKeyCode(mKey.GetPlatformKeyCode());
    return key;
}

// --- SVMouseEvent --------------------------------------------------------------------------

SVMouseEvent::SVMouseEvent() : SVEvent(Kind::kMouse, false, false, false, GetCurrentTicks(), std::string(), false) {}

SVMouseEvent::SVMouseEvent(bool command, bool option, bool shift, std::uint64_t ticks, std::int32_t button,
                           const SVGenericPoint<int>& location, std::int32_t clickCount)
    : SVEvent(Kind::kMouse, command, option, shift, ticks, std::string(), false), mButton(button),
      mLocation(location), mClickCount(clickCount) {}

// --- Shortcut characters -------------------------------------------------------------------

bool sv::IsShortcutCharacter(char32_t character) {
    const SVModifierKeys::Holder& keys = SVModifierKeys::GetInstance();
    return IsShortcutCharacter(character, keys ? keys->GetCurrentModifiers() : SVModifierFlags{});
}

char sv::AlternateStepOf(const SVKeyEvent& event) {
    if (!event.IsShiftDown() || !(event.IsControlDown() || event.IsCommandDown()))
        return 0;
    const char step = static_cast<char>(event.GetKey().GetCharacter() & 0x7F);
    return step == '<' || step == '>' ? step : 0;
}

bool sv::IsShortcutCharacter(char32_t character, const SVModifierFlags& modifiers) {
    if (character >= 128)
        return false;
    return (character == U'8' && modifiers.shift) || (character == U':' && modifiers.option) ||
           (character == U'7' && modifiers.command) || (character == U';' && modifiers.control);
}
