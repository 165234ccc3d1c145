// The cue-extension commands and Revert Paragraph of the script command handler.

#include "model/documents/SVSPCommandHndlr.h"

#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/strings/SVEncodings.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/scripttext/SVSPText.h"

#include <array>

namespace {

// The extensions a cue may carry, in the order they are cut away; the script's continued-cue
// text follows them.
constexpr std::array<const char16_t*, 4> kKnownExtensions{u"(O.S.)", u"(o.s.)", u"(V.O.)", u"(v.o.)"};

// Gives an empty string when the script has no continued settings. Both users accept that: CutAt
// then cuts nothing, and ApplyCueExtension returns before it touches the text.
std::u16string ContinuedCueText(const SVSPText& text)
{
    const SVMoreContinued* settings = text.GetMoreContinued();
    return settings ? sv::ToUTF16(settings->GetText(SVMoreContinued::kDialogueTop)) : std::u16string();
}

// Cuts the text before the first occurrence of the extension; an empty extension cuts nothing.
void CutAt(std::u16string& text, const std::u16string& extension)
{
    // An empty search string is found at position 0, so without this check the erase below would
    // wipe the whole cue.
    if (extension.empty())
        return;
    // Whatever follows the extension goes with it. "ANNA (V.O.) (O.S.)" is cut at "(O.S.)" first
    // and then at "(V.O.)", which leaves "ANNA " for the trim.
    const std::size_t at = text.find(extension);
    if (at != std::u16string::npos)
        text.erase(at);
}

void TrimTrailingBlanks(std::u16string& text)
{
    const std::size_t end = text.find_last_not_of(u"\t\r ");
    // With nothing but blanks the search gives npos and the text becomes empty. For "ANNA " the
    // last other character is at 3, so four characters stay.
    text.erase(end == std::u16string::npos ? 0 : end + 1);
}

// The visual attributes of a character format at the plain values: font, size, every style bit,
// text and background colour. Custom style (revision marks), tag number and tracked changes are
// left alone.
SVFontDesc PlainVisualFormat()
{
    SVFontDesc plain;
    // Starts with no attribute valid, so that just the ones switched on below take part when the
    // format is applied.
    plain.SetAllValid(false);
    plain.SetFontValid(true);
    plain.SetSizeValid(true);
    plain.SetValidStyles(SVFontDesc::kAllStyles);
    plain.SetTextColorValid(true);
    plain.SetBackgroundColorValid(true);
    return plain;
}

} // namespace

// The four fixed extensions come without brackets, since ApplyCueExtension adds them. The flag is
// true for the lower-case forms, which all caps would otherwise show as capitals.
void SVSPCommandHndlr::ProcessAddOSExtension() { ApplyCueExtension("O.S.", false); }
void SVSPCommandHndlr::ProcessAddosExtension() { ApplyCueExtension("o.s.", true); }
void SVSPCommandHndlr::ProcessAddVOExtension() { ApplyCueExtension("V.O.", false); }
void SVSPCommandHndlr::ProcessAddvoExtension() { ApplyCueExtension("v.o.", true); }

void SVSPCommandHndlr::ProcessAddCONTExtension()
{
    SVSPDocument* document = GetSPDocument();
    const std::shared_ptr<SVSPText> text = document ? document->GetScriptText() : nullptr;
    // The read-only check is left to ApplyCueExtension, so this method only needs a text to read
    // the settings from.
    if (text)
        ApplyCueExtension(sv::ToUTF8(ContinuedCueText(*text)), true);
}

void SVSPCommandHndlr::ApplyCueExtension(const std::string& extension, bool lowerCase)
{
    SVSPDocument* document = EditableDocument();
    if (!document || extension.empty())
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    const std::u16string requested = sv::ToUTF16(extension);
    const SVGenericRange<int> selection = text->GetRange(SVSelectionRangeSpec());
    // Only the selection start counts: a selection over several paragraphs changes the first one.
    const SVGenericRange<int> paragraph = text->GetRange(SVParagraphRangeSpec(1, SVRangeSpec(selection.start)));
    std::u16string cue = text->GetText16(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0);
    {
        SVTextUpdateGuard batch(text.get(), 1);
        // Must be read before the cuts, which remove the very text it looks for. The search is
        // case-sensitive, so a cue with "(o.s.)" does not carry "O.S." and gets it as a
        // replacement.
        const bool carried = cue.find(requested) != std::u16string::npos;
        for (const char16_t* known : kKnownExtensions)
            CutAt(cue, known);
        CutAt(cue, ContinuedCueText(*text));
        TrimTrailingBlanks(cue);
        // The cuts and the trim only shorten the copy from its end, so its length still maps to a
        // text offset. With the paragraph at 100 and "ANNA (V.O.)", asking for O.S. gives 104: 104
        // to 111 is deleted, " (O.S.)" goes in at 104 and the caret ends at 111.
        const int cueEnd = paragraph.start + static_cast<int>(cue.size());

        // The deletion, the insertion and the format change are made inside one recording scope,
        // under one undo action.
        const SVUndoRecordingScope step(text.get(), kCueExtensionAction);
        if (cueEnd < paragraph.end)
            text->DeleteText(SVRangeSpec(cueEnd, paragraph.end), 0);
        if (!carried) {
            // Brackets are added only when missing: "O.S." becomes " (O.S.)", while a continued
            // text that starts with "(" just gets the blank in front.
            const std::u16string insertion =
                requested.front() == u'(' ? u" " + requested : u" (" + requested + u")";
            text->SetSelection(SVRangeSpec(cueEnd, cueEnd), false);
            text->SetSVText(insertion, SVRangeSpec(cueEnd, cueEnd), false, false);
            const int insertedEnd = cueEnd + static_cast<int>(insertion.size());
            // The extension keeps its letter case in an all-caps Character element.
            if (lowerCase)
                text->SetFontDesc(SVFontDesc::StylesOff(kAllCapsStyle), SVRangeSpec(cueEnd, insertedEnd), true, false);
            text->SetSelection(SVRangeSpec(insertedEnd, insertedEnd), false);
        }
    }
    document->SetModified(true);
}

// Walks backwards from the last selected paragraph to the first, asking for each paragraph's range
// only when it gets there.
void SVSPCommandHndlr::ProcessRevertParagraph(bool clearFormatting)
{
    SVSPDocument* document = EditableDocument();
    if (!document)
        return;
    const std::shared_ptr<SVSPText> text = document->GetScriptText();
    const SVGenericRange<int> selection = text->GetRange(SVSelectionRangeSpec());
    // The selection end is exclusive. For 10 to 20 the last selected character is 19, so a
    // paragraph that starts at 20 stays out; a bare caret uses its own position.
    const int lastAt = selection.end > selection.start ? selection.end - 1 : selection.end;
    {
        SVTextUpdateGuard batch(text.get(), 1);
        const SVUndoRecordingScope step(text.get(), kRevertParagraphAction);
        SVGenericRange<int> paragraph = text->GetRange(SVParagraphRangeSpec(SVRangeSpec(lastAt)));
        while (true) {
            // A paragraph without an element is skipped, and the walk goes on to the one before
            // it.
            if (const SVElement* element = text->GetElementPtrAt(SVRangeSpec(paragraph.start))) {
                if (clearFormatting && paragraph.end > paragraph.start)
                    text->SetFontDesc(PlainVisualFormat(), SVRangeSpec(paragraph.start, paragraph.end), true, false);
                // A paragraph that holds alternates is refused (one alert) and the walk goes on.
                text->ApplyElement(element, SVRangeSpec(paragraph.start, paragraph.end), false, true, true);
            }
            if (paragraph.start <= 0)
                break;
            const SVGenericRange<int> previous = text->GetRange(SVParagraphRangeSpec(SVRangeSpec(paragraph.start - 1)));
            // Stops at a paragraph that ends at or before the selection start. With paragraphs
            // 0-10, 10-25 and 25-40 and a selection of 12 to 30, the walk handles 25-40 and 10-25,
            // then stops because 12 is not below 10.
            if (!(selection.start < previous.end))
                break;
            paragraph = previous;
        }
    }
    document->SetModified(true);
}
