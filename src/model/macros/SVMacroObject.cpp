/*
 * Holds one macro and the rules by which a key press or a typed alias finds it. A shortcut is kept
 * as a code string: three characters, each 0 or 1, for Shift, Ctrl and Alt in that order, then the
 * key as one UTF-8 code point. SetShortcut builds the code, and the matching and display methods
 * take it apart through the code point helpers. Aliases, the list of elements a macro is active in
 * and renaming work on the other strings, while Read and Write carry all the fields in one fixed
 * order.
 */
#include "model/macros/SVMacroObject.h"

#include "core/services/events/SVKey.h"
#include "core/strings/SVCase.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

#include <cstddef>

namespace {

// The byte offsets at which the code points of UTF-8 text start (a continuation byte never
// starts one, so ill-formed text still splits without cutting a character).
std::vector<std::size_t> CodePointStarts(const std::string& text) {
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The first byte counts as a start even if it is a continuation byte, so any non-empty
        // text has a start at 0. The two bytes C3 A9 give one start, not two.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 || starts.empty())
            starts.push_back(i);
    }
    return starts;
}

// The starts must come from the same text, and index must be below their number; the last code
// point runs to the end of the text.
std::string CodePointAt(const std::string& text, const std::vector<std::size_t>& starts, std::size_t index) {
    const std::size_t begin = starts[index];
    const std::size_t end = index + 1 < starts.size() ? starts[index + 1] : text.size();
    return text.substr(begin, end - begin);
}

bool IsSingleCodePoint(const std::string& text) { return CodePointStarts(text).size() == 1; }

// Does not check the length. Callers first make sure the code has four code points, so bytes 0 to
// 2 exist.
bool FlagSet(const std::string& code, std::size_t index) { return code[index] == '1'; }

} // namespace

// Three flags without a key, such as "010", are no shortcut; "010K" is one.
bool SVMacroObject::HasShortcut() const { return CodePointStarts(mShortcutCode).size() >= 4; }

void SVMacroObject::SetShortcut(const std::string& shortcutText) {
    // Empty text leaves the present shortcut as it is; it does not clear it.
    if (shortcutText.empty())
        return;
    const std::vector<std::size_t> starts = CodePointStarts(shortcutText);
    std::string code;
    code += shortcutText.find("Shift") != std::string::npos ? '1' : '0';
    code += shortcutText.find("Ctrl") != std::string::npos ? '1' : '0';
    code += shortcutText.find("Alt") != std::string::npos ? '1' : '0';
    // The key is the last code point, so "Ctrl+Shift+K" becomes "110K" and "Ctrl++" becomes
    // "010+".
    code += CodePointAt(shortcutText, starts, starts.size() - 1);
    mShortcutCode = std::move(code);
}

std::string SVMacroObject::GetKeyCharacter() const {
    const std::vector<std::size_t> starts = CodePointStarts(mShortcutCode);
    if (starts.size() < 4)
        return {};
    return CodePointAt(mShortcutCode, starts, 3);
}

std::string SVMacroObject::GetShortcutDisplay() const {
    const std::vector<std::size_t> starts = CodePointStarts(mShortcutCode);
    // Stricter than HasShortcut: a code of more than four code points has no display text.
    if (starts.size() != 4)
        return {};
    std::string key = CodePointAt(mShortcutCode, starts, 3);
    // Only the letters a to z are raised, and only in the copy being shown; a key of several bytes
    // appears as stored.
    if (key.size() == 1 && key[0] >= 'a' && key[0] <= 'z')
        key[0] = static_cast<char>(key[0] - 'a' + 'A');
    std::string display;
    // Ctrl is shown before Shift although the code stores Shift first, so "110k" reads
    // "Ctrl+Shift+K".
    if (FlagSet(mShortcutCode, 1))
        display += "Ctrl+";
    if (FlagSet(mShortcutCode, 0))
        display += "Shift+";
    if (FlagSet(mShortcutCode, 2))
        display += "Alt+";
    return display + key;
}

bool SVMacroObject::MatchesModifiers(bool shift, bool ctrl, bool alt) const {
    if (!HasShortcut())
        return false;
    if (shift != FlagSet(mShortcutCode, 0))
        return false;
    // With Alt down the state of Ctrl is ignored: "001K" and "011K" both match Alt, with or
    // without Ctrl. Without Alt, Ctrl must agree exactly and the Alt flag must be 0.
    if (alt)
        return FlagSet(mShortcutCode, 2);
    return ctrl == FlagSet(mShortcutCode, 1) && !FlagSet(mShortcutCode, 2);
}

bool SVMacroObject::MatchesKey(const SVKey& key, bool shift, bool ctrl, bool alt) const {
    if (!MatchesModifiers(shift, ctrl, alt))
        return false;
    const std::string& text = key.GetText();
    // A key event with no text, or with several code points, matches nothing. The comparison is
    // exact, case included.
    return IsSingleCodePoint(text) && text == GetKeyCharacter();
}

bool SVMacroObject::IsActiveIn(const std::string& elementName) const {
    // The list ends every name with the end byte; a list written with an end byte before each
    // name too holds empty names between them, which name no element.
    std::size_t begin = 0;
    while (begin < mActivateIn.size()) {
        std::size_t end = mActivateIn.find(kElementEnd, begin);
        // A last name without its end byte still counts; begin then moves past the end and the
        // loop stops.
        if (end == std::string::npos)
            end = mActivateIn.size();
        const std::string_view name(mActivateIn.data() + begin, end - begin);
        // The entry for all elements matches even an empty elementName, while an empty name in the
        // list matches nothing. An empty list makes the macro active nowhere.
        if (name == kAllElements || (!name.empty() && name == elementName))
            return true;
        begin = end + 1;
    }
    return false;
}

// The fields carry no tags, so this order must stay the same as in Write; moving one alone would
// put strings into the wrong fields.
void SVMacroObject::Read(SVIStream& stream) {
    stream.ReadString(mName);
    stream.ReadString(mText);
    stream.ReadString(mElement);
    stream.ReadString(mTransition);
    stream.ReadString(mActivateIn);
    stream.ReadString(mShortcutCode);
    stream.ReadString(mAliasText);
    stream.ReadInt(mAliasFlags);
}

void SVMacroObject::Write(SVOStream& stream) const {
    stream.WriteString(mName);
    stream.WriteString(mText);
    stream.WriteString(mElement);
    stream.WriteString(mTransition);
    stream.WriteString(mActivateIn);
    stream.WriteString(mShortcutCode);
    stream.WriteString(mAliasText);
    stream.WriteInt(mAliasFlags);
}

// The first macro in list order wins, whichever way it matches: if "int" without kMatchCase stands
// before "INT", the text "INT" finds "int". The pointer returned points into the vector and is
// valid only while that is unchanged.
const SVMacroObject* SVMacroObject::FindByAlias(const std::vector<SVMacroObject>& macros, const std::string& text) {
    if (text.empty())
        return nullptr;
    std::string upperText;
    bool upperMade = false;
    for (const SVMacroObject& macro : macros) {
        const std::string& alias = macro.mAliasText;
        if (alias.empty())
            continue;
        if (alias == text)
            return &macro;
        if ((macro.mAliasFlags & kMatchCase) != 0)
            continue;
        // The text is raised to upper case at most once, and only when some alias needs the
        // comparison that ignores case.
        if (!upperMade) {
            upperText = text;
            sv::ToUpper(upperText);
            upperMade = true;
        }
        std::string upperAlias = alias;
        sv::ToUpper(upperAlias);
        if (upperAlias == upperText)
            return &macro;
    }
    return nullptr;
}

void sv::macros::RenameElement(std::vector<SVMacroObject>& macros, const std::string& oldName,
                               const std::string& newName) {
    // Without this, an empty old name would match every macro that has no element or transition
    // and give it the new name.
    if (oldName.empty())
        return;
    for (SVMacroObject& macro : macros) {
        if (macro.GetElement() == oldName)
            macro.SetElement(newName);
        if (macro.GetTransition() == oldName)
            macro.SetTransition(newName);
    }
}

// Each match adds a piece with a space at its end: a macro "Cut" with the code "010K" gives "[K]
// Cut " while only Ctrl is held. No match gives an empty string.
std::string sv::macros::ModifierHint(const std::vector<SVMacroObject>& macros, bool shift, bool ctrl, bool alt) {
    std::string hint;
    for (const SVMacroObject& macro : macros) {
        if (macro.MatchesModifiers(shift, ctrl, alt))
            hint.append("[").append(macro.GetKeyCharacter()).append("] ").append(macro.GetName()).append(" ");
    }
    return hint;
}
