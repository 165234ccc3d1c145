#pragma once

#include <cstdint>
#include <string>

class SVKeyEvent;

// An element shortcut as a key and its modifiers, made from a shortcut text ("F1", "5", ":",
// "Ctrl+3", "Shift+3") or from a key event, so the two can be compared.
//
// In a text, the prefixes "Ctrl+", "Alt+", "Meta+" and "Shift+" (any letter case, any order) name
// the Ctrl key (the command modifier of an event), Alt (option), the Meta key (control) and Shift;
// the rest is the key: a key-map name ("F1", "Tab") or the key's character. Letters compare
// without case: Shift is told by the modifier, not by the letter.
struct SVElementShortcut {
    static constexpr std::uint32_t kCtrl = 0x1;
    static constexpr std::uint32_t kAlt = 0x2;
    static constexpr std::uint32_t kMeta = 0x4;
    static constexpr std::uint32_t kShift = 0x8;

    std::uint32_t modifiers = 0;
    std::string key; // empty: no shortcut

    // An empty text gives an empty shortcut.
    static SVElementShortcut FromText(const std::string& text);
    static SVElementShortcut FromEvent(const SVKeyEvent& event);

    // A character other than a letter is typed with Shift on many keyboards (":" on most, digits
    // on some): an event for such a character also matches a shortcut that does not name Shift.
    bool ShiftMayBeIgnored() const;
    SVElementShortcut WithoutShift() const { return {modifiers & ~kShift, key}; }

    bool IsEmpty() const { return key.empty(); }
    bool operator==(const SVElementShortcut&) const = default;
    bool operator<(const SVElementShortcut& other) const {
        return modifiers != other.modifiers ? modifiers < other.modifiers : key < other.key;
    }
};
