/*
 * Turns the figures gathered by mGetter into the text of the report. Run puts the getter's steps
 * before the report's own, because WriteBody reads results that are complete only once the getter
 * has finished. The text is built front to back: Apply sets a format and the write calls after it
 * use that format, so the order of the calls is the layout. Names and headings taken from the
 * script go through WriteConvertedText. The preferences, read once in the constructor, decide
 * which sections follow the totals and the element table.
 */
#include "model/reports/SVStatisticsReport.h"

#include "core/strings/SVMeasurement.h"
#include "core/strings/SVNumberFormat.h"
#include "core/strings/SVStringID.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/reports/SVReportElement.h"
#include "model/reports/SVReportTexts.h"
#include "model/reports/prefs/SVStatisticsReportPrefs.h"
#include "model/scripttext/SVSPText.h"

namespace {

using sv::reports::Text;

std::string Join(const std::vector<std::string>& items, const std::string& separator) {
    std::string joined;
    for (const std::string& item : items)
        joined += (joined.empty() ? "" : separator) + item;
    return joined;
}

// The fraction is cut, not rounded: 50 of 400 words is 12.5 and gives 12, so the percentages of a
// list can add up to less than 100. A whole below 1 gives 0, which avoids a division by zero for a
// script without words.
int Percentage(int part, int whole) {
    return whole < 1 ? 0 : static_cast<int>(static_cast<double>(part) / whole * 100.0);
}

// The Strings enum mixes ids of two tables and the number does not tell which one is meant:
// kSceneEntry, kSceneEntryOne and kOccurrences must go through Additional, the other ids through
// Main or Text.
SVStringID Additional(int index) { return SVStringID(sv::strings::kAdditionalSet, index); }
SVStringID Main(int index) { return SVStringID(sv::strings::kScrivoraSet, index); }

} // namespace

SVStatisticsReport::SVStatisticsReport(const std::string& documentName, SVSPText* sourceText,
                                       SVMultiPageText* reportText, SVReportPrefs* prefs)
    : SVReportImp(sourceText, reportText, prefs, documentName),
      mGetter(std::make_unique<SVStatisticsGetter>(sourceText)) {
    // Null preferences, or preferences of another type, fail the cast and leave the defaults of
    // the members: characters and scenes on, profanity off.
    if (const auto* options = dynamic_cast<const SVStatisticsReportPrefs*>(prefs)) {
        mIncludeCharacters = options->GetIncludeCharacters();
        mIncludeScenes = options->GetIncludeScenes();
        mIncludeProfanity = options->GetIncludeProfanity();
    }
}

SVStatisticsReport::~SVStatisticsReport() = default;

std::string SVStatisticsReport::GetTitle() const { return Text(kTitle); }
std::string SVStatisticsReport::GetProgressTitle() const { return Text(kProgressTitle); }
std::string SVStatisticsReport::GetHeader() const { return Text(kHeaderText); }

void SVStatisticsReport::Run() { RunTakers({mGetter.get(), this}); }

// Positions 0 to 2 each write one part and answer true. The fourth call, at position 3, writes
// nothing and answers false, but still moves the position.
bool SVStatisticsReport::DoStep(int& position) {
    switch (position) {
    case 0: WriteTitle(); break;
    case 1: WriteBody(); break;
    case 2: WriteHeaderFooter(); break;
    default: ++position; return false;
    }
    ++position;
    return true;
}

// Pages are counted from 0, so without a source text page 4 is labelled "5".
std::string SVStatisticsReport::PageLabel(int page) const {
    return GetSourceText() ? GetSourceText()->GetPageLabel(page, 0) : std::to_string(page + 1);
}

// Takes a vector or a set. A vector keeps its order and duplicates, so without a source text the
// pages 4, 4, 7 give "5, 5, 8"; a set names each page once, in ascending order.
template <class Pages>
std::string SVStatisticsReport::PageLabels(const Pages& pages) const {
    std::vector<std::string> labels;
    for (const int page : pages)
        labels.push_back(PageLabel(page));
    return Join(labels, ", ");
}

void SVStatisticsReport::WriteSectionHeading(int label) {
    Apply(Format::kHeading);
    WriteText("\r" + Text(label) + "\r");
}

void SVStatisticsReport::WriteEntryName(const std::string& name) {
    Apply(Format::kName);
    WriteConvertedText("\r" + name + "\r");
}

// Must be called before the text it is meant for is written. Without a report text it does
// nothing.
void SVStatisticsReport::Apply(Format format) {
    SVMultiPageText* text = GetReportText();
    if (!text)
        return;
    int id = SVReportElementPrefs::kBody;
    int steps = 0;
    // Format and SVReportElementPrefs share names that do not match up: Format::kName uses the
    // kSubHeading element, while Format::kSubHeading stays on kBody and gets its italics below.
    // The formats without an id of their own also keep kBody.
    switch (format) {
    case Format::kHeading: id = SVReportElementPrefs::kHeading; break;
    case Format::kName: id = SVReportElementPrefs::kSubHeading; steps = 1; break;
    case Format::kLine: steps = 1; break;
    case Format::kDetail: steps = 2; break;
    case Format::kDetailList: id = SVReportElementPrefs::kName; steps = 2; break;
    case Format::kSubHeading: steps = 2; break;
    case Format::kDeepList: steps = 3; break;
    case Format::kDeepNames: id = SVReportElementPrefs::kName; steps = 3; break;
    }
    // The element is a local copy, so the added indent does not build up from call to call:
    // kDeepList is the body's own left indent plus three steps each time. With 0 steps the
    // element's indent stays as it is.
    SVReportElement element = GetElement(id);
    if (steps > 0) {
        element.ApplyParagraphDesc(
            SVParagraphDesc::OnlyLeftIndent(element.GetParagraphDesc().GetLeftIndent() + steps * IndentStep()));
    }
    if (format == Format::kSubHeading) {
        // Italic is added to the style bits already set, so a bold body font becomes bold italic.
        SVFontSpec font = element.GetFontSpec();
        font.SetStyle(font.GetStyle() | SVFontSpec::kItalic);
        element.SetFontSpec(font);
    }
    ApplyElementFormat(*text, element);
}

void SVStatisticsReport::WriteBody() {
    const SVScriptStatistics statistics = mGetter->GetStatistics();
    Apply(Format::kHeading);
    WriteText("\r" + Text(kReportHeading) + "\r\r");
    Apply(Format::kLine);
    WriteText(Text(kTotalWordsLabel) + " " + sv::FormatIntWithSeparators(statistics.totalWords) + "\r");
    WriteText(Text(kParagraphsLabel) + " " + sv::FormatIntWithSeparators(statistics.paragraphs) + "\r\r");

    Apply(Format::kHeading);
    WriteText("\r" + Text(kElementsLabel) + "\r\r");
    // Two stops for the two tabs in each row: the paragraph count starts at the first, the
    // percentage at the second.
    if (SVMultiPageText* text = GetReportText()) {
        for (const double inches : {3.5, 4.5})
            text->SetTabStop(SVTabStop(SVMeasurement::GetRoundedPoints(inches), SVTabStop::kLeft, true),
                             SVSelectionRangeSpec());
    }
    Apply(Format::kName);
    WriteText(Text(kFirstColumnLabel) + "\t" + Text(kSecondColumnLabel) + "\r\r");
    Apply(Format::kLine);
    if (GetSourceText()) {
        const SVElementList& elements = GetSourceText()->GetElementList();
        std::string rows;
        for (int i = 0; i < elements.GetCount(); ++i) {
            // Row i pairs element i of the list with entry i of the results, so both must keep the
            // same order. An element beyond the end of the results is shown with 0 instead of
            // reading past the vector.
            const auto index = static_cast<std::size_t>(i);
            const int paragraphs = index < statistics.elementParagraphs.size() ? statistics.elementParagraphs[index] : 0;
            const int percentage =
                index < statistics.elementWordPercentages.size() ? statistics.elementWordPercentages[index] : 0;
            rows += elements.GetElement(i)->GetDisplayName() + "\t" + std::to_string(paragraphs) + "\t" +
                    std::to_string(percentage) + "%\r";
        }
        WriteConvertedText(rows);
    }
    WriteText("\r");

    if (mIncludeCharacters)
        WriteCharacters(statistics);
    if (mIncludeScenes)
        WriteScenes(statistics);
    // Asked for but with no listed word found, this section is left out with its heading, while
    // the character and scene sections write their heading even for an empty list.
    if (mIncludeProfanity && !statistics.profanity.empty())
        WriteProfanity(statistics);
}

void SVStatisticsReport::WriteCharacters(const SVScriptStatistics& statistics) {
    WriteSectionHeading(kCharactersLabel);
    for (const SVCharacterStatistics& character : statistics.characters) {
        WriteEntryName(character.name);
        Apply(Format::kDetail);
        WriteText(sv::reports::FormatText(Main(kCharacterFigures), kCharacterFiguresFormat,
                                          {sv::FormatIntWithSeparators(character.speeches), character.speechPercentage,
                                           sv::FormatIntWithSeparators(character.dialogueWords),
                                           character.dialogueWordPercentage}) +
                  "\r");
        // Label and name share one line, since no return is written between them; only the name
        // takes the list format. With no partner the label stands alone.
        WriteText(Text(kPartnerLabel));
        Apply(Format::kDetailList);
        WriteConvertedText(character.partner);
        Apply(Format::kDetail);
        WriteText("\r");
        if (!character.longSpeechPages.empty()) {
            WriteText(Text(kLongSpeechesLabel) + "\r");
            Apply(Format::kDeepList);
            WriteText(PageLabels(character.longSpeechPages) + "\r");
            Apply(Format::kDetail);
        }
        WriteText(Text(kCharacterScenesLabel) + "\r");
        Apply(Format::kDeepList);
        std::string entries;
        for (const SVSceneCharacterCount& scene : character.scenes) {
            // The heading is added here and the format gets an empty string in its place. With the
            // built-in singular format, heading "INT. HOUSE", page label 5 and count 1 give "INT.
            // HOUSE - page 5: 1 speech". That format ends in a return, so entries need no
            // separator.
            entries += scene.heading;
            if (scene.count == 1)
                entries += sv::reports::FormatText(Additional(kSceneEntryOne), kSceneEntryOneFormat,
                                                   {std::string(), PageLabel(scene.page), scene.count});
            else
                entries += sv::reports::FormatText(Additional(kSceneEntry), kSceneEntryFormat,
                                                   {std::string(), PageLabel(scene.page), scene.count});
        }
        WriteConvertedText(entries);
    }
    WriteText("\r");
}

void SVStatisticsReport::WriteScenes(const SVScriptStatistics& statistics) {
    WriteSectionHeading(kScenesLabel);
    for (const SVSceneStatistics& scene : statistics.scenes) {
        WriteEntryName(scene.heading);
        Apply(Format::kDetail);
        // The words label is set directly between the word count and the percentage, so it has to
        // bring its own spacing. The share is worked out here from the script's total, unlike the
        // character percentages, which arrive ready-made.
        WriteText(Text(kPageLabelWord) + " #" + PageLabel(scene.page) + "   " + std::to_string(scene.words) +
                  Text(kSceneWordsLabel) + std::to_string(Percentage(scene.words, statistics.totalWords)) + "%)\r");
        if (!scene.characters.empty()) {
            Apply(Format::kSubHeading);
            WriteText(Text(kSceneCharactersLabel) + "\r");
            Apply(Format::kDeepNames);
            WriteConvertedText(Join(scene.characters, ", ") + "\r");
        }
        if (!scene.sameLocation.empty()) {
            Apply(Format::kSubHeading);
            WriteText(Text(kSameLocationLabel) + "\r");
            Apply(Format::kDeepList);
            // Joined with returns instead of commas, so each scene at the same location gets its
            // own line.
            WriteConvertedText(Join(scene.sameLocation, "\r") + "\r");
        }
    }
}

void SVStatisticsReport::WriteProfanity(const SVScriptStatistics& statistics) {
    WriteSectionHeading(kProfanityLabel);
    if (SVMultiPageText* text = GetReportText()) {
        // The note has no Format value. Its small italics and alignment are laid over the heading
        // format that WriteSectionHeading left in force, so they must be set after that call and
        // before the note is written.
        SVFontDesc note;
        note.SetStyle(SVFontSpec::kItalic);
        note.SetValidStyles(0xFFFFFFF);
        note.SetSize(9);
        note.SetSizeValid(true);
        text->SetFontDesc(note, SVSelectionRangeSpec(), false);
        text->SetParagraphDesc(SVParagraphDesc::OnlyAlignment(3), SVSelectionRangeSpec());
    }
    WriteText(Text(kProfanityNote1) + Text(kProfanityNote2) + Text(kProfanityNote3) + "\r\r");
    for (const SVProfanityStatistics& word : statistics.profanity) {
        Apply(Format::kName);
        // No return is added here because the built-in occurrences format ends in one.
        WriteText("\"" + word.word + "\" " +
                  sv::reports::FormatText(Additional(kOccurrences), kOccurrencesFormat, {word.occurrences}));
        Apply(Format::kDetail);
        WriteText(Text(kProfanityPagesLabel) + "\r");
        Apply(Format::kDeepList);
        WriteText(PageLabels(word.pages) + "\r");
        if (!word.speakers.empty()) {
            Apply(Format::kDetail);
            WriteText(Text(kProfanitySpeakersLabel) + "\r");
            Apply(Format::kDeepNames);
            // Join takes a vector, so the set is copied; the names stay sorted and each appears
            // once.
            WriteConvertedText(Join(std::vector<std::string>(word.speakers.begin(), word.speakers.end()), ", ") +
                               "\r\r");
        }
    }
}
