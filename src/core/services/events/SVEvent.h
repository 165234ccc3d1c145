#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/kernel/SVAbstractSingleton.h"
#include "core/services/events/SVKey.h"

#include <chrono>
#include <cstdint>
#include <string>

// A platform-neutral input event. Ticks are milliseconds of the monotonic clock. Constructing an
// event records it as the process's last input (its kind and stamp, in SVTypingState), which
// the idle logic and the timers' typing test read.
class SVEvent {
public:
    // How long after the last input the writer counts as idle.
    static constexpr std::chrono::milliseconds kIdleThreshold{333};

    // No modifiers, stamped now, no characters.
    SVEvent();
    SVEvent(bool command, bool option, bool shift, std::uint64_t ticks, std::string characters, bool control);
    virtual ~SVEvent() = default;
    SVEvent(const SVEvent&) = default;
    SVEvent& operator=(const SVEvent&) = default;

    bool IsCommandDown() const { return mCommand; }
    bool IsOptionDown() const { return mOption; }
    bool IsShiftDown() const { return mShift; }
    bool IsControlDown() const { return mControl; }
    std::uint64_t GetTicks() const { return mTicks; }
    const std::string& GetCharacters() const { return mCharacters; }
    bool IsHandled() const { return mHandled; }
    void SetHandled() { mHandled = true; }

    // The monotonic clock in ticks.
    static std::uint64_t GetCurrentTicks();

    // The process's last input.
    static std::uint64_t GetLastEventTicks();
    static void SetLastEventTicks(std::uint64_t ticks);
    static std::uint64_t GetTicksSinceLastEvent();
    static double GetSecondsSinceLastEvent();
    // True when no input arrived for at least kIdleThreshold, however often it is asked.
    static bool IsIdle();
    // 0 plain, 1 mouse, 2 key (SVTypingState::EventKind).
    static int GetLastEventType();

protected:
    enum class Kind { kPlain, kMouse, kKey };
    SVEvent(Kind kind, bool command, bool option, bool shift, std::uint64_t ticks, std::string characters,
            bool control);

private:
    bool mCommand = false;
    bool mOption = false;
    bool mShift = false;
    bool mControl = false;
    std::uint64_t mTicks = 0;
    std::string mCharacters;
    bool mHandled = false;
};

class SVKeyEvent : public SVEvent {
public:
    SVKeyEvent(bool command, bool option, bool shift, std::uint64_t ticks, std::string characters, bool control,
               const SVKey& key);
    // No modifiers, stamped now, no characters.
    explicit SVKeyEvent(const SVKey& key);
    // A copy is a new event: it records itself as the last input too.
    SVKeyEvent(const SVKeyEvent& other);
    SVKeyEvent& operator=(const SVKeyEvent&) = default;

    SVKey GetKey() const { return mKey; }

    // The character of the key as typed without Shift ("1" for the key that gives "!" with
    // Shift); empty when the platform did not tell it, and then the key's own text stands.
    const std::string& GetUnshiftedText() const { return mUnshiftedText; }
    void SetUnshiftedText(std::string text) { mUnshiftedText = std::move(text); }
    // The key with its unshifted character; the key itself when that is not known.
    SVKey GetUnshiftedKey() const;

private:
    SVKey mKey;
    std::string mUnshiftedText;
};

class SVMouseEvent : public SVEvent {
public:
    // Button codes. Left, right and middle are the first three board names (sv::MouseButtonName);
    // 3 to 5 are the board names' scroll and contextual-menu codes. The back and forward buttons
    // have codes of their own, which no board name stands for.
    static constexpr std::int32_t kLeftButton = 0;
    static constexpr std::int32_t kRightButton = 1;
    static constexpr std::int32_t kMiddleButton = 2;
    static constexpr std::int32_t kBackButton = 6;
    static constexpr std::int32_t kForwardButton = 7;

    SVMouseEvent();
    SVMouseEvent(bool command, bool option, bool shift, std::uint64_t ticks, std::int32_t button,
                 const SVGenericPoint<int>& location, std::int32_t clickCount);

    std::int32_t GetButton() const { return mButton; }
    void SetButton(std::int32_t button) { mButton = button; }
    const SVGenericPoint<int>& GetLocation() const { return mLocation; }
    void SetLocation(const SVGenericPoint<int>& location) { mLocation = location; }
    std::int32_t GetClickCount() const { return mClickCount; }

private:
    std::int32_t mButton = 0;
    SVGenericPoint<int> mLocation{};
    std::int32_t mClickCount = 0;
};

// The modifier keys held down.
struct SVModifierFlags {
    bool command = false;
    bool option = false;
    bool shift = false;
    bool control = false;
};

// The platform's current modifier keys; the platform layer installs its implementation. The
// core's own answers that none is held.
class SVModifierKeys : public SVAbstractSingleton<SVModifierKeys> {
public:
    virtual SVModifierFlags GetCurrentModifiers() const { return {}; }
    // Whether a mouse button is held down now.
    virtual bool IsMouseButtonDown() const { return false; }
};

namespace sv {
// Whether the character, typed with the current modifier keys, is one of the shortcut
// characters: "8" with Shift, ":" with Option, "7" with Command or ";" with Control. Never
// for characters from 128 up.
bool IsShortcutCharacter(char32_t character);
bool IsShortcutCharacter(char32_t character, const SVModifierFlags& modifiers);
// The step through the alternates of a dialogue line that a key asks for: '<' (the previous one)
// or '>' (the next one) when the low seven bits of the first character of the key's text are
// that character and the event itself shows Shift held with Control or with Command; 0 for any
// other key. Only the event's own flags count, never the keyboard's state at the time of asking.
char AlternateStepOf(const SVKeyEvent& event);
} // namespace sv
