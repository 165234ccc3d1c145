/*
 * Inserts macro text into the script and keeps the single macro offer that can be pending. A macro
 * arrives either through ExecuteMacro, which selects the range to work on, or through
 * RunPendingMacro, which deletes the offered entry and puts the caret in its place. Both end in
 * RunMacro, which takes its position from the selection, so the selection must be set first.
 * RunMacro may start a paragraph in one element, fits the case of the text, types it and may open
 * a following paragraph in another element.
 */
#include "model/scripttext/SVSPText.h"

#include "core/services/dialogs/SVUserLiason.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/macros/SVMacroParser.h"
#include "model/scripttext/SVSPTextOwner.h"

#include <algorithm>

namespace {

constexpr int kMacroUndoAction = 1011;
// The redraw mode that shows the batch once when it ends.
constexpr std::uint8_t kMacroRedraw = 1;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiLower(char c) { return c >= 'a' && c <= 'z'; }

// The SmartReplace case rule: a word typed capitalised ("Int") capitalises the text unless the
// text holds capitals of its own; a word without lower-case letters ("INT") upper-cases it.
void MatchTypedCase(std::string& text, const std::string& typedWord) {
    if (typedWord.empty())
        return;
    const bool textHasCapital =
        std::any_of(text.begin(), text.end(), [](char c) { return IsAsciiLetter(c) && !IsAsciiLower(c); });
    // The position of the first lower-case letter decides: "INT" has none and upper-cases the
    // whole text, "Int" has it at index 1 and capitalises the first letter, while "int" (index 0)
    // and "INt" (index 2) leave the text alone.
    const auto firstLower = std::find_if(typedWord.begin(), typedWord.end(), IsAsciiLower);
    if (firstLower == typedWord.end()) {
        sv::ToUpper(text);
        return;
    }
    if (firstLower - typedWord.begin() == 1 && !textHasCapital && !text.empty() && IsAsciiLower(text[0]))
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
}

} // namespace

void SVSPText::SetMacros(std::vector<SVMacroObject> macros) {
    mMacros = std::move(macros);
    // The parser receives the address of the member, so the list has to be in place before this
    // call.
    SVMacroParser::GetInstance().SetMacros(&mMacros, true);
}

int SVSPText::GetMacroSelectionStart() const { return GetSelectionRange().start; }

int SVSPText::GetMacroTextSize() const { return GetTextSize(); }

char16_t SVSPText::GetMacroCharacterAt(int offset) const { return GetCharacterAt(offset); }

std::string SVSPText::GetMacroElementName() const {
    const SVElement* element = GetElementPtrAt(SVRangeSpec(GetSelectionRange().start));
    return element ? element->GetName() : std::string();
}

void SVSPText::WithdrawMacroOffer() {
    mMacroPrompt.reset();
    if (const SVUserLiason::Holder& liaison = SVUserLiason::GetInstance())
        liaison->HideMacroPrompt();
}

void SVSPText::OfferMacro(const SVMacroObject& macro, const SVGenericRange<int>& entry) {
    // A new offer replaces the one before. The entry is kept as plain offsets, which
    // RunPendingMacro later deletes exactly as they stand.
    mMacroPrompt = std::make_unique<MacroPrompt>(MacroPrompt{macro, entry});
    if (const SVUserLiason::Holder& liaison = SVUserLiason::GetInstance())
        liaison->ShowMacroPrompt(macro.GetText(), GetCaretRect(SVPositionSpec(GetSelectionRange().start)));
}

void SVSPText::ExecuteMacro(const SVMacroObject& macro, const SVGenericRange<int>& range,
                            const std::string& typedWord) {
    SetSelection(SVRangeSpec(range.start, range.end), false);
    RunMacro(macro, typedWord);
}

bool SVSPText::RunPendingMacro() {
    if (!mMacroPrompt)
        return false;
    // Taking the prompt out of the member first keeps the macro alive through the edits below,
    // even if one of them withdraws the offer, and it cannot run twice.
    const std::unique_ptr<MacroPrompt> prompt = std::move(mMacroPrompt);
    const SVGenericRange<int> entry = prompt->entry;
    DeleteText(SVRangeSpec(entry.start, entry.end), 0);
    SetSelection(SVRangeSpec(entry.start, entry.start), false);
    // The empty typed word makes MatchTypedCase return at once, so the macro keeps its own case.
    RunMacro(prompt->macro, std::string());
    if (const SVUserLiason::Holder& liaison = SVUserLiason::GetInstance())
        liaison->HideMacroPrompt();
    SetNeedsRedisplay(true);
    return true;
}

void SVSPText::RunMacro(const SVMacroObject& macro, const std::string& typedWord) {
    // Macros change the text outside the key path too (menus, the prompt): a read-only text
    // takes none.
    if (macro.GetText().empty() || IsReadOnly())
        return;
    std::string text = macro.GetText();
    SVTextUpdateGuard update(this, kMacroRedraw);
    // Declared after the update guard and so destroyed before it: the undo step closes while the
    // guard still holds.
    SVUndoRecordingScope step(this, kMacroUndoAction);

    const int start = GetSelectionRange().start;
    SVElementList& elements = GetElementList();
    const SVElement* before = macro.GetElement().empty() ? nullptr : elements.FindElement(macro.GetElement());
    const SVElement* after = macro.GetTransition().empty() ? nullptr : elements.FindElement(macro.GetTransition());
    const SVElement* current = GetElementPtrAt(SVRangeSpec(start));
    bool leadingBlank = !text.empty() && text[0] == ' ';

    if (before && before != current) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, GetSelectionRange().start, 1);
        // A paragraph with text stays as it is and a new one is opened behind it: for 10 to 25 the
        // break goes in at 25 and the caret to 26. An empty paragraph takes the element itself.
        if (paragraph.end > paragraph.start) {
            InsertText("\r", SVRangeSpec(paragraph.end, paragraph.end), true, false);
            SetSelection(SVRangeSpec(paragraph.end + 1, paragraph.end + 1), false);
        }
        ApplyElement(before, SVSelectionRangeSpec(), false, true, false);
        leadingBlank = false;
    }

    // Read again, because the branch above may have moved the caret.
    const int at = GetSelectionRange().start;
    const SVFontDesc typing = GetFontDesc(SVRangeSpec(at, at));
    const bool allCaps = (typing.GetStyle() & SVFontSpec::kAllCaps) != 0;
    if ((macro.GetAliasFlags() & SVMacroObject::kSmartReplace) != 0) {
        // Avoids a double blank when the text starts with one and the caret already follows one.
        if (leadingBlank && at > 0 && GetCharacterAt(at - 1) == u' ')
            text.erase(0, 1);
        MatchTypedCase(text, typedWord);
        if (allCaps)
            sv::ToUpper(text);
    }
    std::string upper = text;
    sv::ToUpper(upper);
    // True only when the all-caps style would hide lower-case letters in the text. After a
    // SmartReplace under all caps the text is already upper case, so the style stays on.
    const bool capsOff = allCaps && upper != text;
    if (capsOff)
        SetFontDesc(SVFontDesc::StylesOff(SVFontSpec::kAllCaps), SVSelectionRangeSpec(), true, true);
    TypeText(text, false);
    // Gives the style back at the caret, so that it is off for the macro's text alone.
    if (capsOff)
        SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kAllCaps), SVSelectionRangeSpec(), true, true);

    if (after) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(this, GetSelectionRange().start, 1);
        // Unlike the break before the text, this one is inserted even when the paragraph is empty.
        InsertText("\r", SVRangeSpec(paragraph.end, paragraph.end), true, false);
        SetSelection(SVRangeSpec(paragraph.end + 1, paragraph.end + 1), false);
        ApplyElement(after, SVSelectionRangeSpec(), false, true, false);
    }
}

void SVSPText::InsertText(const std::string& text, const SVRangeSpec& range, bool drawNow, bool scrollToCaret) {
    SVMultiPageText::SetSVText(sv::ToUTF16(text), range, drawNow, scrollToCaret);
}
