#include "model/scripttext/SVSPText.h"

#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/SVSPTextAutocorrectHook.h"

#include <stdexcept>

namespace {

// The undo step of typing: the correction joins the typing of its word.
constexpr int kUndoCorrection = 1;

bool IsWhiteSpaceUnit(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == 0x00A0 || unit == 0x2028 ||
           unit == 0x2029;
}

bool IsAutocorrectOn() {
    bool on = true;
    try {
        SVPreferences().GetBool(sv::prefs::kAutocorrect, on);
    } catch (const std::logic_error&) {
        // No preferences (a conversion without the application): the default holds.
    }
    return on;
}

} // namespace

void SVSPText::AutocorrectWordBeforeCaret() {
    const SVSPTextAutocorrectHook* hook = SVSPTextAutocorrectHook::GetInstalled();
    const SVGenericRange<int> selection = GetSelectionRange();
    if (!hook || IsReadOnly() || !selection.IsEmpty() || !IsAutocorrectOn())
        return;
    const int caret = selection.start;
    const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, caret, 1);
    if (caret <= paragraph.start)
        return;
    const std::u16string before = GetText16(SVRangeSpec(paragraph.start, caret), 0, 0, 0, 0);
    std::size_t start = before.size();
    while (start > 0 && !IsWhiteSpaceUnit(before[start - 1]))
        --start;
    if (start == before.size())
        return;
    const int wordStart = paragraph.start + static_cast<int>(start);
    const std::string word = sv::ToUTF8(before.substr(start));

    // A word corrected before and put back by the writer keeps the mark of what was typed: it
    // stays as it is, and what follows is typed without the mark.
    if (GetFontDesc(SVRangeSpec(wordStart, caret)).GetAutocorrectTypo() == word) {
        SetFontDesc(SVFontDesc::OnlyAutocorrectTypo(std::string()), SVRangeSpec(caret, caret), false, false);
        return;
    }
    const std::string correction = hook->GetCorrection(word);
    if (correction.empty() || correction == word)
        return;

    const SVUndoRecordingScope step(this, kUndoCorrection);
    InsertText(correction, SVRangeSpec(wordStart, caret), true, false);
    const int end = wordStart + static_cast<int>(sv::ToUTF16(correction).size());
    SetFontDesc(SVFontDesc::OnlyAutocorrectTypo(word), SVRangeSpec(wordStart, end), true, false);
    SetSelection(SVRangeSpec(end, end), false);
    SetFontDesc(SVFontDesc::OnlyAutocorrectTypo(std::string()), SVRangeSpec(end, end), false, false);
}
