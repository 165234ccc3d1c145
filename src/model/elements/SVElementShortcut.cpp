#include "model/elements/SVElementShortcut.h"

#include "core/services/events/SVEvent.h"
#include "core/services/events/SVKey.h"
#include "core/strings/SVCase.h"

#include <array>
#include <string_view>

namespace {

struct Prefix {
    std::string_view lowerText;
    std::uint32_t modifier;
};

constexpr std::array<Prefix, 4> kPrefixes = {{
    {"ctrl+", SVElementShortcut::kCtrl},
    {"alt+", SVElementShortcut::kAlt},
    {"meta+", SVElementShortcut::kMeta},
    {"shift+", SVElementShortcut::kShift},
}};

bool IsASCIILetter(const std::string& key) {
    return key.size() == 1 && ((key[0] >= 'a' && key[0] <= 'z') || (key[0] >= 'A' && key[0] <= 'Z'));
}

// Key-map names stay as the map writes them; a single letter is compared in lower case.
std::string NormalizeKey(const std::string& key) {
    std::string normal = key;
    if (IsASCIILetter(normal))
        sv::ToLowerASCII(normal);
    return normal;
}

} // namespace

SVElementShortcut SVElementShortcut::FromText(const std::string& text) {
    SVElementShortcut shortcut;
    std::string_view rest = text;
    bool found = true;
    while (found) {
        found = false;
        for (const Prefix& prefix : kPrefixes) {
            // A prefix needs a key after it: "Ctrl+" alone, or "Shift++", keeps its last "+".
            if (rest.size() > prefix.lowerText.size() &&
                sv::StartsWithLowerASCII(rest, prefix.lowerText)) {
                shortcut.modifiers |= prefix.modifier;
                rest.remove_prefix(prefix.lowerText.size());
                found = true;
            }
        }
    }
    if (rest.empty())
        return {};
    // A key-map name ("F1", "Tab", compared exactly) stays that key's name; any other text is a
    // character.
    shortcut.key = NormalizeKey(SVKey(std::string(rest)).GetName());
    return shortcut;
}

SVElementShortcut SVElementShortcut::FromEvent(const SVKeyEvent& event) {
    SVElementShortcut shortcut;
    if (event.IsCommandDown())
        shortcut.modifiers |= kCtrl;
    if (event.IsOptionDown())
        shortcut.modifiers |= kAlt;
    if (event.IsControlDown())
        shortcut.modifiers |= kMeta;
    if (event.IsShiftDown())
        shortcut.modifiers |= kShift;
    shortcut.key = NormalizeKey(event.GetKey().GetName());
    return shortcut;
}

bool SVElementShortcut::ShiftMayBeIgnored() const {
    if ((modifiers & kShift) == 0 || key.empty() || IsASCIILetter(key))
        return false;
    // Only typed characters: a named key such as "F1" or "Tab" keeps its Shift.
    return SVKey(key).IsCharacter();
}
