/*
 * Copies a source script into a report document in steps, either as plain text or as a script that
 * keeps its elements. DoStep drives everything: its position argument is an offset into the
 * source, 0 starts the report with title and header, and the caller passes the value back until
 * false is returned. Each paragraph goes through IsElementIncluded and then to one of two copy
 * methods, chosen by the report format. The script path also calls AddAlternates, which asks
 * SpeakerOf for the name to print. Both paths write at the end of the report, so the order of
 * calls is the order of the output.
 */
#include "model/reports/extracts/SVScriptReport.h"

#include "core/strings/SVNumberFormat.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/textutils/ClearSourceReferences.h"
#include "model/reports/SVReportElement.h"
#include "model/reports/SVReportTexts.h"
#include "model/reports/prefs/SVReportElementPrefs.h"
#include "model/reports/prefs/SVScriptReportPrefs.h"
#include "model/runs/SVAltManager.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scripttext/SVSPText.h"

#include <memory>

namespace {

using sv::reports::Text;

// Every style slot of a character format.
constexpr std::uint64_t kAllStyleBits = 0xFFFFFFF;

} // namespace

SVScriptReport::SVScriptReport(const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
                               SVReportPrefs* prefs)
    : SVReportImp(sourceText, reportText, prefs, documentName) {}

SVScriptReport::~SVScriptReport() = default;

std::string SVScriptReport::GetTitle() const { return Text(kTitle); }
std::string SVScriptReport::GetProgressTitle() const { return Text(kProgressTitle); }
std::string SVScriptReport::GetHeader() const { return Text(kHeaderText); }
// Measured in text offsets, not paragraphs, so that it can be compared directly with the position
// DoStep advances.
int SVScriptReport::GetTotal() { return GetSourceText() ? GetSourceText()->GetTextSize() : 0; }

// Null when the preferences are absent or of another class. The callers then fall back to a script
// copy with every element included and alternates added.
const SVScriptReportPrefs* SVScriptReport::Options() const {
    return dynamic_cast<const SVScriptReportPrefs*>(GetPrefs());
}

SVSPText* SVScriptReport::ReportScript() const { return dynamic_cast<SVSPText*>(GetReportText()); }

// The element list in the preferences holds the elements to leave out: a name found there excludes
// the paragraph, and an empty list lets everything through.
bool SVScriptReport::IsElementIncluded(int paragraphStart) const {
    const SVScriptReportPrefs* options = Options();
    if (!options)
        return true;
    const SVElement element = GetSourceText()->GetElementAt(SVRangeSpec(paragraphStart));
    return options->GetElementList().FindElement(element.GetName()) == nullptr;
}

// Returns true while text remains. With 250 paragraphs the calls handle 101, 101 and 48, and the
// third returns false. When a needed document is absent or is not a script, the position jumps to
// the end and the run stops without writing.
bool SVScriptReport::DoStep(int& position) {
    SVSPText* source = GetSourceText();
    SVMultiPageText* report = GetReportText();
    const int end = GetTotal();
    if (!source || !report) {
        position = end;
        return false;
    }
    const bool text = Options() && Options()->GetReportFormat() == SVScriptReportPrefs::kTextFormat;
    SVSPText* script = text ? nullptr : ReportScript();
    if (!text && !script) {
        position = end;
        return false;
    }
    // Runs once for a source that has text, because every paragraph moves the position on by at
    // least 1. An empty source still gets its title and header here, then the step returns false
    // since 0 is already the end.
    if (position == 0) {
        if (text) {
            WriteHeaderFooter();
            WriteTitle();
        } else {
            // The source's elements must be in the report before anything is copied, because the
            // later steps look elements up by name in the report's own list.
            script->ReplaceElementList(source->GetElementList(), false);
            // The title block stands in the element that a script file gives a paragraph of no
            // element, so that the saved report opens as it was written.
            if (const SVElement* action = script->GetElementList().GetActionElement())
                script->ApplyElement(action, SVRangeSpec(0), true, false, false);
            WriteTitle();
            WriteHeaderFooter();
        }
    }
    // Set on each text step, after the first step's title, so that the copied paragraphs are
    // written in the body format.
    if (text)
        ApplyElementFormat(*report, GetElement(SVReportElementPrefs::kBody));
    for (int copied = 0; position < end && copied < kParagraphsPerStep; ++copied) {
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(source, position, 0);
        // A paragraph always moves the position on, also a last one without its mark.
        const int next = std::max(paragraph.end, position + 1);
        // An excluded paragraph still advances the position and counts towards the step's limit.
        if (IsElementIncluded(paragraph.start)) {
            if (text)
                CopyParagraphAsText(paragraph.start, std::min(next, end));
            else
                CopyParagraphAsScript(paragraph.start, std::min(next, end));
        }
        position = std::min(next, end);
    }
    return position != end;
}

// The space before a paragraph becomes that many returns in front of it: a spacing of 2 inserts
// "\r\r", and 0 inserts nothing.
void SVScriptReport::CopyParagraphAsText(int start, int end) {
    SVSPText* source = GetSourceText();
    SVMultiPageText* report = GetReportText();
    const int lines = source->GetSpacingInLines(SVPositionSpec(start));
    if (lines > 0)
        report->InsertText(std::string(static_cast<std::size_t>(lines), '\r'), SVSelectionRangeSpec(), false, false);
    WriteConvertedText(source->GetText(SVRangeSpec(start, end), 1, 0, 0, 0));
}

void SVScriptReport::CopyParagraphAsScript(int start, int end) {
    SVSPText* source = GetSourceText();
    SVSPText* report = ReportScript();
    SVSPParagraphDataMgr* sourceData = source->GetScriptParagraphDataMgr();
    const std::string number = sourceData && SVParDataInfo::HasAnyParagraphData(*sourceData, SVParDataInfo::kNumber)
                                   ? SVParDataInfo::GetParagraphDataString(*sourceData, SVParDataInfo::kNumber, start)
                                   : std::string();
    // Taken before pasting, this is where the copy will begin. It stays valid to the end of the
    // method because the alternates are added behind the paragraph.
    const int at = report->GetTextSize();
    std::unique_ptr<SVGalleyText> copy = source->CreateTextFromRange(SVRangeSpec(start, end), true);
    if (!copy)
        return;
    // Must come before the paste, while the references can still be removed from the detached copy
    // alone.
    ClearSourceReferences(*copy);
    report->PasteTextRange(copy.get(), SVRangeSpec(at), false, false, 0);
    // The element is matched by name in the report's list, since the source's element object
    // belongs to another document. Without a match the pasted paragraph is left as it is.
    const SVElement element = source->GetElementAt(SVRangeSpec(start));
    if (const SVElement* own = report->GetElementList().FindElement(element.GetName()))
        report->ApplyElement(own, SVRangeSpec(at), true, false, false);
    if (!Options() || Options()->GetIncludeDialogueAlternates())
        AddAlternates(start);
    // The scene number read from the source is attached to the paragraph's new offset; a paragraph
    // without one gets no entry.
    if (!number.empty())
        if (SVSPParagraphDataMgr* reportData = report->GetScriptParagraphDataMgr())
            SVParDataInfo::SetParagraphData(*reportData, SVParDataInfo::kNumber, number, at);
}

// Finds the cue by walking back from a dialogue paragraph over any parentheticals. For "ANNA", a
// parenthetical and then the dialogue, the result is "ANNA". If the walk ends on something other
// than a character cue, such as an earlier dialogue paragraph, the default speaker is used. Text
// that is not dialogue, or that opens the script, gives an empty name.
std::string SVScriptReport::SpeakerOf(int start) const {
    SVSPText* source = GetSourceText();
    if (source->GetElementTypeAt(SVRangeSpec(start)) != SVElement::kDialogue || start == 0)
        return std::string();
    int at = SVParagraphRangeSpec::ParagraphAt(source, start - 1, 0).start;
    while (source->GetElementAt(SVRangeSpec(at)).GetName() == "Parenthetical" && at > 0)
        at = SVParagraphRangeSpec::ParagraphAt(source, at - 1, 0).start;
    if (source->GetElementTypeAt(SVRangeSpec(at)) != SVElement::kCharacter)
        return kDefaultSpeaker;
    const SVGenericRange<int> cue = SVParagraphRangeSpec::ParagraphAt(source, at, 0);
    std::string name = source->GetText(SVRangeSpec(cue.start, cue.end), 0, 0, 0, 0);
    // The cue's range includes its paragraph mark, which would otherwise split the speaker line in
    // two.
    sv::TrimRight(name, "\r");
    return name;
}

// Appends two paragraphs for each alternate, a speaker line and the text. It does nothing when the
// paragraph has no run or no alternate ids.
void SVScriptReport::AddAlternates(int start) {
    SVSPText* source = GetSourceText();
    SVSPText* report = ReportScript();
    SVSPParagraphDataMgr* data = source->GetScriptParagraphDataMgr();
    SVSPParagraphRun* run = data ? data->FindRun(SVPositionSpec(start)) : nullptr;
    if (!run || run->GetAltIds().empty())
        return;
    const std::string speaker = SpeakerOf(start);
    const SVElementList& elements = source->GetElementList();
    const SVElement* character = elements.GetCharacterElement();
    const SVElement* dialogue = elements.GetDialogueElement();
    // Numbering starts at 2, so two alternates of ANNA read "ANNA ALT 2" and "ANNA ALT 3". An id
    // without a text is skipped and uses up no number.
    int number = 2;
    for (const std::int32_t id : run->GetAltIds()) {
        const SVGalleyText* alternate = source->GetAltManager().GetAltText(id);
        if (!alternate)
            continue;
        std::string text = alternate->GetText(SVRangeSpec(0, alternate->GetTextSize()), 0, 0, 0, 0);
        if (text.empty())
            text = kEmptyAlternate;
        // A last paragraph copied without its mark is ended first, so that the line stands alone.
        if (report->GetTextSize() > 0 &&
            report->GetText(SVRangeSpec(report->GetTextSize() - 1, report->GetTextSize()), 0, 0, 0, 0) != "\r")
            WriteText("\r");
        // Remembered before writing, so that the finished speaker line can be found again for its
        // font.
        const int lineStart = report->GetTextSize();
        if (character)
            report->ApplyElement(report->GetElementList().FindElement(character->GetName()), SVRangeSpec(lineStart),
                                 true, false, false);
        const std::string line = speaker + kAlternateWord + sv::FormatInt(number);
        WriteConvertedText(line + "\r");
        if (character) {
            // The cue's style bits with italics added, over the speaker line.
            const SVRangeSpec range(lineStart, report->GetTextSize() - 1);
            // The range stops before the return: a line of 10 characters starting at 100 is styled
            // from 100 to 110. Starting from the line's present font changes only the style.
            SVFontDesc font = report->GetFontDesc(range);
            font.SetStyle(character->GetFontSpec().GetStyle() | SVFontSpec::kItalic);
            font.SetValidStyles(kAllStyleBits);
            report->ApplyFontDesc(font, range, false);
        }
        if (dialogue)
            report->ApplyElement(report->GetElementList().FindElement(dialogue->GetName()),
                                 SVRangeSpec(report->GetTextSize()), true, false, false);
        WriteConvertedText(text + "\r");
        ++number;
    }
}
