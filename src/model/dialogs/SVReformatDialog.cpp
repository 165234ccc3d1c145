/*
 * Steps a selection through the front script one paragraph at a time. The state shared by the
 * steps is mCurrent: each move asks for the front text anew, finds the paragraph around the stored
 * start in the text as it now stands, stores the new range and has SelectCurrentParagraph show it.
 * Without a front text the steps do nothing. The tag mode toggle is held separately, between Shown
 * and Hidden.
 */
#include "model/dialogs/SVReformatDialog.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/commands/SVElementCommands.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagMode.h"

#include <algorithm>

namespace {

constexpr int kWithEndMark = 0;
constexpr int kWithoutEndMark = 1;
constexpr int kDeleteAction = 2;

SVGenericRange<int> ParagraphAt(const SVSPText& text, int offset, int mode) {
    const int size = text.GetTextSize();
    // Clamping lets a stale offset, or the unset start, resolve to the end of the text.
    return text.GetRange(SVParagraphRangeSpec(mode, SVRangeSpec(std::clamp(offset, 0, size))));
}

// The writer of a deletion: the current one while changes are tracked, none otherwise.
short DeletingWriter(const SVSPText& text) {
    if (!text.IsTrackingChanges() || !text.GetChangeTracker())
        return -1;
    return text.GetChangeTracker()->GetWriterManager().GetCurrentWriterNumber();
}

} // namespace

// The constructor and destructor are defined here because the header only forward-declares the
// toggle, and unique_ptr needs the complete type to delete it.
SVReformatDialog::SVReformatDialog() = default;

SVReformatDialog::~SVReformatDialog() = default;

void SVReformatDialog::ShowParagraph(int offset) {
    if (SVSPText* text = GetScriptText())
        mCurrent = ParagraphAt(*text, offset, kWithEndMark);
    SelectCurrentParagraph();
}

void SVReformatDialog::SelectCurrentParagraph() {
    SVSPText* text = GetScriptText();
    if (!text || mCurrent.start == kUnsetStart)
        return;
    SVGenericRange<int> shown = ParagraphAt(*text, mCurrent.start, kWithoutEndMark);
    // An empty paragraph at 40 gives the range 40 to 40, which would show only a caret; taking in
    // its end mark makes it 40 to 41. At the end of the text there is no mark to take.
    if (shown.start == shown.end && shown.end < text->GetTextSize())
        ++shown.end;
    SelectRange(*text, shown);
}

void SVReformatDialog::SelectRange(SVSPText& text, const SVGenericRange<int>& range) {
    text.SetSelection(SVRangeSpec(range.start, range.end), true);
}

void SVReformatDialog::NextParagraph() {
    SVSPText* text = GetScriptText();
    if (!text)
        return;
    const SVGenericRange<int> paragraph = ParagraphAt(*text, mCurrent.start, kWithEndMark);
    if (paragraph.end >= text->GetTextSize()) {
        ShowAlert(GetStringResourceText(kEndOfScriptString), std::string(), 0);
        ShowParagraph(0);
        return;
    }
    // The range includes the end mark, so its end is the first offset of the following paragraph.
    mCurrent = ParagraphAt(*text, paragraph.end, kWithEndMark);
    SelectCurrentParagraph();
}

void SVReformatDialog::PreviousParagraph() {
    SVSPText* text = GetScriptText();
    if (!text)
        return;
    const SVGenericRange<int> paragraph = ParagraphAt(*text, mCurrent.start, kWithEndMark);
    // For a paragraph starting at 57, offset 56 is the end mark of the one before and so finds it.
    // A start of 0 is raised to 1, which makes the first paragraph find itself.
    const int start = paragraph.start == 0 ? 1 : paragraph.start;
    mCurrent = ParagraphAt(*text, start - 1, kWithEndMark);
    SelectCurrentParagraph();
}

void SVReformatDialog::DeleteParagraph() {
    SVSPText* text = GetScriptText();
    if (!text)
        return;
    const SVGenericRange<int> paragraph = ParagraphAt(*text, mCurrent.start, kWithEndMark);
    {
        // The block ends the undo step before the next paragraph is looked up and selected.
        const SVUndoRecordingScope step(text, kDeleteAction);
        text->DeleteText(SVRangeSpec(paragraph.start, paragraph.end), DeletingWriter(*text));
    }
    mCurrent = ParagraphAt(*text, paragraph.start, kWithEndMark);
    SelectCurrentParagraph();
}

void SVReformatDialog::ChooseElement(int elementIndex) {
    SVSPText* text = GetScriptText();
    if (!text)
        return;
    if (auto* script = dynamic_cast<SVScript*>(text->GetScript()))
        SVChangeCurrentElementCommand(script, elementIndex).Execute();
    NextParagraph();
}

void SVReformatDialog::Shown() {
    // A repeated Shown keeps the toggle already held, so a single Hidden releases it.
    if (!mTagModeOff)
        mTagModeOff = std::make_unique<SVTagModeStackToggle>();
}

void SVReformatDialog::Hidden() { mTagModeOff.reset(); }
