#pragma once

#include "core/geometry/SVGenericPoint.h"

#include <string>

// The keys the status line listens to, by the virtual key codes the window layer reads: 55 the
// command modifier (Ctrl here), 56 Shift, 58 the option modifier (Alt) and 59 the control
// modifier (Meta).
class SVModifierSource {
public:
    static constexpr int kCommandKey = 55;
    static constexpr int kShiftKey = 56;
    static constexpr int kOptionKey = 58;
    static constexpr int kControlKey = 59;

    SVModifierSource() = default;
    SVModifierSource(const SVModifierSource&) = delete;
    SVModifierSource& operator=(const SVModifierSource&) = delete;
    virtual ~SVModifierSource() = default;

    // Whether the modifier of the key code is held now; false for any other code.
    virtual bool IsModifierKeyDown(int keyCode) const = 0;
};

// What the status line shows of a script window: the element hints of its document and the
// values of the developer readouts.
class SVStatusCaptionSource {
public:
    SVStatusCaptionSource() = default;
    SVStatusCaptionSource(const SVStatusCaptionSource&) = delete;
    SVStatusCaptionSource& operator=(const SVStatusCaptionSource&) = delete;
    virtual ~SVStatusCaptionSource() = default;

    virtual std::string GetElementHint() const = 0;
    virtual std::string GetCommandKeyHint() const = 0;
    virtual std::string GetCommandControlKeyHint() const = 0;
    virtual std::string GetOptionKeyHint(bool shiftDown, bool commandDown, bool flag) const = 0;
    virtual int GetSelectionStart() const = 0;
    virtual SVGenericPoint<int> GetScrollValues() const = 0;
    // The pointer on the screen, and in the window's own coordinates.
    virtual SVGenericPoint<int> GetPointerOnScreen() const = 0;
    virtual SVGenericPoint<int> GetPointerInWindow() const = 0;
};

// Builds the status line of a script window from the modifiers held now: the element hint, or
// what the held keys reach, or one of three developer readouts. A caption of fewer than two
// characters (the single space each starts with) counts as empty.
class SVStatusCaption {
public:
    SVStatusCaption(const SVModifierSource& modifiers, const SVStatusCaptionSource& source);

    // The line to show: the status-area caption, or the element hint when that one is empty.
    std::string Build() const;
    // Command with Option and Shift, Command with Option and Control, or Shift with Option and
    // Control give the readouts; otherwise " ".
    std::string BuildDebugCaption() const;
    // The readout when there is one, else " " and the hint of the modifiers held.
    std::string BuildStatusAreaCaption() const;
    // Puts the line into the shown text when it differs; answers whether it changed, so that a
    // label is written only then.
    bool Update(std::string& shown) const;

private:
    struct Held {
        bool command;
        bool option;
        bool shift;
        bool control;
    };
    // The four modifiers, read once for a caption.
    Held ReadHeld() const;
    std::string DebugCaption(const Held& held) const;

    const SVModifierSource& mModifiers;
    const SVStatusCaptionSource& mSource;
};
