/*
 * Writes the report in steps whose position is an offset in the source text. The first step writes
 * the title, page header and figures, and each step then visits paragraphs from the position on.
 * HandleParagraph acts on each one's element class: a matching cue opens a speech, the dialogue
 * after it is quoted while mInSpeech holds, and a scene heading is checked for a silent listing.
 * The heading of a speaking scene waits for the first speech there. Speech and scene state is kept
 * in members because a speech may run on into the next slice; nothing resets it, so one object
 * serves one run.
 */
#include "model/reports/extracts/SVCharacterReport.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVNameUtils.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/reports/SVReportElement.h"
#include "model/reports/SVReportMeasurer.h"
#include "model/reports/SVReportTexts.h"
#include "model/reports/SVStatisticsGetter.h"
#include "model/reports/prefs/SVCharacterReportPrefs.h"
#include "model/reports/prefs/SVReportElementPrefs.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"

#include <cctype>

namespace {

using sv::reports::Text;

SVStringID Additional(int index) { return SVStringID(sv::strings::kAdditionalSet, index); }

// The separator is left out while the result is still empty: "3" and "5" with ", " give "3, 5".
std::string Join(const std::vector<std::string>& items, const std::string& separator) {
    std::string joined;
    for (const std::string& item : items)
        joined += (joined.empty() ? "" : separator) + item;
    return joined;
}

// The element with its indents moved: the left one in by `left` quarter inches, the right one in
// by `right` quarter inches.
SVReportElement Indented(SVReportElement element, int left, int right) {
    const SVParagraphDesc paragraph = element.GetParagraphDesc();
    if (left != 0)
        element.ApplyParagraphDesc(
            SVParagraphDesc::OnlyLeftIndent(paragraph.GetLeftIndent() + left * SVReportImp::IndentStep()));
    // The right indent is a position measured from the same edge as the left one, so moving it in
    // means subtracting.
    if (right != 0)
        element.ApplyParagraphDesc(
            SVParagraphDesc::OnlyRightIndent(paragraph.GetRightIndent() - right * SVReportImp::IndentStep()));
    return element;
}

// The cast is needed because isdigit is undefined for negative char values; the empty test must
// come before front().
bool BeginsWithNumber(const std::string& text) {
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) != 0;
}

} // namespace

SVCharacterReport::SVCharacterReport(const std::string& documentName, SVSPText* sourceText,
                                     SVMultiPageText* reportText, SVReportPrefs* prefs)
    : SVReportImp(sourceText, reportText, prefs, documentName),
      mStatistics(std::make_unique<SVStatisticsGetter>(sourceText)) {
    // Without character preferences the name stays empty, and the empty-cue test in
    // HandleParagraph then keeps any speech from matching.
    if (const SVCharacterReportPrefs* options = Options())
        mCharacterName = options->GetCharacterName();
}

SVCharacterReport::~SVCharacterReport() = default;

// Gives null when the preferences are missing or of another type; the three switches below then
// count as on.
const SVCharacterReportPrefs* SVCharacterReport::Options() const {
    return dynamic_cast<const SVCharacterReportPrefs*>(GetPrefs());
}

bool SVCharacterReport::HeadingsOn() const { return !Options() || Options()->GetIncludeSceneHeadings(); }
bool SVCharacterReport::DialogueOn() const { return !Options() || Options()->GetIncludeDialogue(); }
bool SVCharacterReport::BeatsOn() const { return !Options() || Options()->GetIncludeArcBeats(); }

std::string SVCharacterReport::GetTitle() const { return Text(kTitle) + " " + mCharacterName; }
std::string SVCharacterReport::GetProgressTitle() const { return Text(kProgressTitle); }
std::string SVCharacterReport::GetHeader() const { return Text(kHeaderText) + "\"" + mCharacterName + "\""; }

// The total is in text offsets, the unit in which WriteDetailSlice moves the position; DoStep ends
// the run when the two are equal.
int SVCharacterReport::GetTotal() { return GetSourceText() ? GetSourceText()->GetTextSize() : 0; }

// The getter must come first, since WriteStatistics reads its finished figures in this report's
// first step.
void SVCharacterReport::Run() { RunTakers({mStatistics.get(), this}); }

bool SVCharacterReport::DoStep(int& position) {
    // The title, the page header and footer and the statistics come before the first slice of
    // the detail, in the same step, so that every step moves the position on.
    if (mStep == 0) {
        WriteTitle();
        WriteHeaderFooter();
        WriteStatistics();
        mStep = 2;
    }
    WriteDetailSlice(position);
    return position != GetTotal();
}

SVReportElement SVCharacterReport::NameFormat(int steps) const {
    return Indented(GetElement(SVReportElementPrefs::kName), steps, 0);
}

SVReportElement SVCharacterReport::BodyFormat(int steps) const {
    return Indented(GetElement(SVReportElementPrefs::kBody), steps, 1);
}

// Writes the section heading, then the lines of the records whose name matches, ignoring case.
// With no match the heading stands alone.
void SVCharacterReport::WriteStatistics() {
    SVMultiPageText* text = GetReportText();
    if (!text)
        return;
    ApplyElementFormat(*text, GetElement(SVReportElementPrefs::kHeading));
    WriteText("\r" + Text(kStatisticsHeading) + "\r");
    const SVReportElement name = NameFormat(1);
    const SVReportElement body = BodyFormat(1);
    const SVScriptStatistics statistics = mStatistics->GetStatistics();
    for (const SVCharacterStatistics& record : statistics.characters) {
        if (sv::CompareIgnoreCase(record.name, mCharacterName) != 0)
            continue;
        WriteText("\r");
        ApplyElementFormat(*text, name);
        WriteConvertedText(record.name);
        ApplyElementFormat(*text, body);
        // The values must keep the order of the format's placeholders: 12, 30, 340 and 25 read "
        // has 12 speeches (30%) with 340 words of dialogue (25%)" in the built-in text.
        WriteText(sv::reports::FormatText(Additional(kSpeechFigures), kSpeechFiguresFormat,
                                          {record.speeches, record.speechPercentage, record.dialogueWords,
                                           record.dialogueWordPercentage}) +
                  "\r\r");
        ApplyElementFormat(*text, name);
        WriteConvertedText(record.name);
        ApplyElementFormat(*text, body);
        WriteText(sv::reports::FormatText(Additional(kSilentScenes), kSilentScenesFormat, {record.nonSpeakingScenes}) +
                  "\r");
        if (!record.partner.empty()) {
            ApplyElementFormat(*text, name);
            WriteConvertedText("\r" + mCharacterName);
            ApplyElementFormat(*text, body);
            WriteText(Text(kPartnerText));
            ApplyElementFormat(*text, name);
            WriteConvertedText(record.partner);
            WriteText(".\r");
        }
        if (!record.longSpeechPages.empty()) {
            ApplyElementFormat(*text, name);
            WriteConvertedText("\r" + mCharacterName);
            ApplyElementFormat(*text, body);
            WriteText(Text(kLongSpeechesLabel) + "\t");
            std::vector<std::string> labels;
            // Page numbers count from zero, so without a source text page 0 is shown as "1".
            for (const int page : record.longSpeechPages)
                labels.push_back(GetSourceText() ? GetSourceText()->GetPageLabel(page, 0) : std::to_string(page + 1));
            WriteText(Join(labels, ", ") + "\r");
        }
    }
}

void SVCharacterReport::WriteDetailSlice(int& position) {
    SVSPText* source = GetSourceText();
    SVMultiPageText* text = GetReportText();
    const int end = GetTotal();
    if (!source || !text) {
        position = end;
        return;
    }
    // Position 0 occurs in the first slice alone, so the detail heading is written once.
    if (position == 0) {
        ApplyElementFormat(*text, GetElement(SVReportElementPrefs::kHeading));
        WriteText("\r\r" + Text(kDetailHeading) + "\r");
    }
    int visited = 0;
    bool stopped = false;
    // With 250 plain paragraphs the slices take 100, 100 and 50. The 101st paragraph stops the
    // first visit unhandled, and the position, left at the end of the 100th, lets the next step
    // begin with it.
    source->VisitNestedElementParagraphs(
        SV::kForward, SVGenericRange<int>(position, end),
        [&](const std::vector<SVGenericRange<int>>& path, SVGalleyText& in, SVElement::ClassType type,
            const SVElement&) {
            // A slice stops only before a paragraph of the script itself, never between the
            // paragraphs of a dual dialogue's columns.
            if (visited >= kParagraphsPerStep && path.size() == 1) {
                stopped = true;
                return kVisitorStop;
            }
            const SVGenericRange<int>& paragraph = path.back();
            // The text is read from the innermost text by the last range of the path, while the
            // offset handed on is that of the outermost paragraph. Scenes are looked up in the
            // script itself, where an offset inside a dual dialogue's column would mean another
            // place.
            HandleParagraph(path.front().start, in.GetText(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0),
                            type);
            // Paragraphs nested in one script paragraph share its end, so the position moves past
            // the whole of it and the next slice cannot enter it halfway.
            position = std::max(position, path.front().end);
            ++visited;
            return kVisitorContinue;
        },
        false);
    // Reaching the end without a stop finishes the detail. A speech still open has no later
    // paragraph to close it, so it is closed here; after a stop it stays open for the next slice.
    if (!stopped) {
        if (mInSpeech)
            CloseSpeech();
        position = end;
    }
    mSuppressBeatBreak = false;
}

void SVCharacterReport::CloseSpeech() {
    WriteText("\r");
    mInSpeech = false;
}

// Dialogue and parentheticals carry an open speech on; a paragraph of another class closes it
// first, so a second cue of the same character starts a new speech.
void SVCharacterReport::HandleParagraph(int holderStart, const std::string& text, int classType) {
    if (mInSpeech && classType != SVElement::kDialogue && classType != SVElement::kParenthetical)
        CloseSpeech();
    switch (classType) {
    case SVElement::kCharacter: {
        const std::string cue = sv::CleanName(text);
        // An empty cue is refused because it would equal an empty character name.
        if (!cue.empty() && sv::CompareIgnoreCase(cue, mCharacterName) == 0)
            StartSpeech(holderStart);
        break;
    }
    case SVElement::kSceneHeading: WriteListedScene(holderStart); break;
    case SVElement::kDialogue:
    case SVElement::kParenthetical:
        if (mInSpeech) {
            SVMultiPageText* report = GetReportText();
            // The first paragraph shares its line with the name label and needs the hanging first
            // line. From the second on the first indent is zero, so the text lines up under the
            // quoted words and not under the name.
            if (mSpeechParagraphs == 1)
                report->SetParagraphDesc(SVParagraphDesc::OnlyFirstIndent(0), SVSelectionRangeSpec());
            // Each quoted paragraph has to end its line, so a text that comes without its closing
            // mark is given one.
            WriteConvertedText(!text.empty() && text.back() == '\r' ? text : text + "\r");
            ++mSpeechParagraphs;
        }
        break;
    default: break;
    }
}

// Writes what the scene still lacks, heading and arc beat, then the name label, and leaves
// mInSpeech set so that HandleParagraph quotes what follows. With dialogue off it stops before the
// label and no speech opens.
void SVCharacterReport::StartSpeech(int holderStart) {
    SVMultiPageText* text = GetReportText();
    SVSPParagraphDataMgr* data = GetSourceText()->GetScriptParagraphDataMgr();
    const int scene = data ? SVParDataInfo::FindSceneStart(*data, holderStart) : -1;
    // mLastHeading changes only when a heading is written. With headings off this test therefore
    // passes for each speech in a scene, and mLastBeatScene is what keeps the beat from being
    // repeated.
    if (scene != mLastHeading) {
        if (HeadingsOn())
            WriteSceneHeadingLine(scene);
        // Scene offsets grow through the script, so "less than" admits a scene once: for a scene
        // at 400 the first speech finds -1 and writes the beat, the second finds 400 and does not.
        // A speech before any scene (-1) gets no beat.
        if (BeatsOn() && mLastBeatScene < scene) {
            ApplyElementFormat(*text, BodyFormat(2));
            const std::string line = ArcBeatLine(ArcBeat(scene));
            if (HeadingsOn())
                WriteConvertedText(line + "\r");
            else if (DialogueOn()) {
                if (!line.empty()) {
                    WriteText("\r");
                    WriteConvertedText(line);
                    WriteText("\r");
                }
            } else
                WriteConvertedText(line);
            mLastBeatScene = scene;
        } else if (HeadingsOn())
            WriteText("\r");
    }
    if (!DialogueOn())
        return;
    const SVReportElement name = NameFormat(2);
    ApplyElementFormat(*text, name);
    const std::string label = mCharacterName + ": ";
    WriteConvertedText(label);
    SVReportElement body = BodyFormat(2);
    // The hang is the width of the label in the name's font, the one it was written in, so wrapped
    // lines begin under the first quoted word.
    body.SetHangingIndent(GetMeasurer().Width(label, name.GetFontSpec()));
    ApplyElementFormat(*text, body);
    mInSpeech = true;
    mSpeechParagraphs = 0;
}

// Called at each scene heading, but writes only for scenes the character is listed in without
// speaking; speaking scenes get their heading from StartSpeech.
void SVCharacterReport::WriteListedScene(int headingOffset) {
    SVScript* script = GetSourceScript();
    if (!script)
        return;
    const SVScene scene(GetSourceText(), headingOffset);
    if (!SVCastListUtils(script).IsNonSpeakingInScene(mCharacterName, scene))
        return;
    SVMultiPageText* text = GetReportText();
    if (HeadingsOn())
        WriteSceneHeadingLine(headingOffset);
    if (BeatsOn()) {
        ApplyElementFormat(*text, BodyFormat(2));
        const std::string beat = ArcBeat(headingOffset);
        if (!HeadingsOn() && !DialogueOn()) {
            if (beat.empty())
                mSuppressBeatBreak = true;
            else {
                WriteConvertedText("\r" + beat + "\r\r");
                mSuppressBeatBreak = false;
            }
        } else
            WriteConvertedText(ArcBeatLine(beat) + "\r");
    } else if (HeadingsOn())
        WriteText("\r");
    if (DialogueOn()) {
        const std::string note = sv::reports::FormatText(Additional(kListedOnly), kListedOnlyFormat, {});
        WriteConvertedText(HeadingsOn() ? note + "\r" : note);
    }
}

// A negative offset means no scene was found, so no scene object is built for it.
std::string SVCharacterReport::ArcBeat(int headingOffset) const {
    if (headingOffset < 0)
        return {};
    return SVScene(GetSourceText(), headingOffset).GetCharacterText(mCharacterName).GetText();
}

// With headings on, an empty beat still gives a break, which keeps the spacing under the heading.
// A beat "Leaves" gives "Leaves\r" with headings or dialogue on, and "\rLeaves\r" when beats stand
// alone and no break is suppressed.
std::string SVCharacterReport::ArcBeatLine(const std::string& beat) {
    if (beat.empty())
        return HeadingsOn() ? "\r" : std::string();
    if (HeadingsOn() || DialogueOn())
        return beat + "\r";
    if (mSuppressBeatBreak) {
        mSuppressBeatBreak = false;
        return beat + "\r";
    }
    return "\r" + beat + "\r";
}

void SVCharacterReport::WriteSceneHeadingLine(int headingOffset) {
    // Recorded before the early return, so the scene counts as headed from here on and its later
    // speeches add no second heading.
    mLastHeading = headingOffset;
    SVSPText* source = GetSourceText();
    SVMultiPageText* text = GetReportText();
    if (headingOffset < 0)
        return;
    const SVReportElement lineFormat = Indented(GetElement(SVReportElementPrefs::kSubHeading), 1, 0);
    const SVReportElement bodyFormat = Indented(GetElement(SVReportElementPrefs::kBody), 1, 0);

    const SVScene scene(source, headingOffset);
    const std::string first = scene.GetPageNumberString();
    const std::string last = scene.GetEndPageNumberString();
    // A scene within page 4 reads "P.4", one from page 4 to 6 reads "P.4-6".
    const std::string reference = "P." + (first == last ? first : first + "-" + last);

    SVSPParagraphDataMgr* data = source->GetScriptParagraphDataMgr();
    const std::string number =
        data ? SVParDataInfo::GetParagraphDataString(*data, SVParDataInfo::kNumber, headingOffset) : std::string();
    const SVGenericRange<int> heading = SVParagraphRangeSpec::ParagraphAt(source, headingOffset, 1);
    // A number such as "12" is set off from the label by a space; with no number the colon follows
    // the label directly.
    std::string line = "\r" + Text(kSceneLabel) + (BeginsWithNumber(number) ? " " : "") + number + ": " +
                       source->GetText(SVRangeSpec(heading.start, heading.end), 0, 0, 0, 0);
    // The heading's own paragraph mark has to go, or the page reference would fall on the next
    // line.
    sv::TrimRight(line, "\t\r ");

    const SVReportMeasurer& measurer = GetMeasurer();
    const SVParagraphDesc paragraph = lineFormat.GetParagraphDesc();
    // Leaves room for the reference and a gap of one indent step: indents of 90 and 540, a
    // reference 40 wide and a step of 18 leave 392 for the heading, which is cut to fit.
    const int width = paragraph.GetRightIndent() - paragraph.GetLeftIndent() -
                      measurer.Width(reference, lineFormat.GetFontSpec()) - IndentStep();
    ApplyElementFormat(*text, lineFormat);
    WriteConvertedText(measurer.Truncate(line, width, lineFormat.GetFontSpec()));
    ApplyElementFormat(*text, bodyFormat);
    SetRightTab(*text, bodyFormat.GetParagraphDesc().GetRightIndent() - 1);
    WriteText("\t" + reference + "\r");
}
