/*
 * Counts dialogues and scenes per character over several steps, then writes the whole table in the
 * step that reaches the end of the script. The constructor turns the preferences into a list of
 * columns, each with its heading lines and a counting function, and measuring, headings and rows
 * all walk that one list. The column widths must be measured before anything is laid out, since
 * the tab stops and the room for names come from them.
 */
#include "model/reports/SVCastReport.h"

#include "core/strings/SVMeasurement.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/SVCharacterDataMgr.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/reports/SVReportMeasurer.h"
#include "model/reports/SVReportTexts.h"
#include "model/reports/prefs/SVCastReportPrefs.h"
#include "model/reports/prefs/SVReportElementPrefs.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>

namespace {

using sv::reports::Text;

int Dialogues(const SVCharacterData& data) { return data.dialogues; }
int Speaking(const SVCharacterData& data) { return static_cast<int>(data.speakingScenes.size()); }
int Present(const SVCharacterData& data) { return static_cast<int>(data.presentScenes.size()); }
// Relies on the speaking scenes being among the scenes present: 5 present and 3 speaking give 2.
int NonSpeaking(const SVCharacterData& data) { return Present(data) - Speaking(data); }

// The tally needs shared ownership of the text, so a text that no shared_ptr owns gives null, as a
// null text does. DoStep then cannot advance, and a script with any text in it ends without a
// report.
std::unique_ptr<SVCharacterDataMgr> MakeTally(SVSPText* text) {
    if (!text)
        return nullptr;
    const std::shared_ptr<SVSPText> shared = std::dynamic_pointer_cast<SVSPText>(text->weak_from_this().lock());
    return shared ? std::make_unique<SVCharacterDataMgr>(shared) : nullptr;
}

void Insert(SVGalleyText& text, const std::string& string) {
    text.InsertText(string, SVSelectionRangeSpec(), false, false);
}

} // namespace

SVCastReport::SVCastReport(const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
                           SVReportPrefs* prefs)
    : SVReportImp(sourceText, reportText, prefs, documentName), mData(MakeTally(sourceText)),
      mHeading1(GetElement(SVReportElementPrefs::kCastHeading)),
      mHeading2(GetElement(SVReportElementPrefs::kSubHeading)), mRow(GetElement(SVReportElementPrefs::kCastRow)),
      mPageHeader(GetElement(SVReportElementPrefs::kPageHeader)), mNameLine2(Text(kNameLine2)) {
    // Null for missing preferences or those of another report kind; the report then sorts by name
    // and shows all four columns.
    const auto* options = dynamic_cast<const SVCastReportPrefs*>(prefs);
    mSortOrder = options ? options->GetSortOrder() : Text(kByName);
    const bool dialogues = !options || options->GetShowTotalDialogues();
    const bool speaking = !options || options->GetShowSpeakingScenes();
    const bool nonSpeaking = !options || options->GetShowNonSpeakingScenes();
    const bool present = !options || options->GetShowTotalAppearances();
    // The order of these blocks is the order of the columns on the page.
    if (dialogues)
        mColumns.push_back({Text(kDialoguesLine1), Text(kDialoguesLine2), Dialogues});
    if (speaking)
        mColumns.push_back({Text(kSpeakingLine1), Text(kSpeakingLine2), Speaking});
    if (nonSpeaking)
        mColumns.push_back({Text(kNonSpeakingLine1), Text(kNonSpeakingLine2), NonSpeaking});
    if (present)
        mColumns.push_back({Text(kAppearancesLine1), Text(kAppearancesLine2), Present});
}

SVCastReport::~SVCastReport() = default;

std::string SVCastReport::GetTitle() const { return Text(kTitle); }
std::string SVCastReport::GetProgressTitle() const { return Text(kProgressTitle); }
std::string SVCastReport::GetHeader() const { return " -- " + Text(kTitle); }

// Zero without a source text, so the first DoStep is already at the end.
int SVCastReport::GetTotal() { return GetSourceText() ? GetSourceText()->GetTextSize() : 0; }

// Returns copies of the entries, so a caller can reorder its list without disturbing the tally.
std::vector<SVCharacterData> SVCastReport::GetCharacterData() const {
    std::vector<SVCharacterData> data;
    if (!mData)
        return data;
    data.reserve(static_cast<std::size_t>(mData->GetCount()));
    for (int i = 0; i < mData->GetCount(); ++i)
        data.push_back(mData->GetEntry(i));
    return data;
}

void SVCastReport::SortByName(std::vector<SVCharacterData>& data) {
    std::stable_sort(data.begin(), data.end(),
                     [](const SVCharacterData& a, const SVCharacterData& b) { return a.name < b.name; });
}

// Returns true while another step is needed; position carries the progress from one call to the
// next.
bool SVCastReport::DoStep(int& position) {
    const int size = GetTotal();
    const int before = position;
    if (mData)
        position = mData->GatherStep(position);
    if (position >= size) {
        position = size;
        WriteReport();
        return false;
    }
    // A tally whose text has lost its owner does not move: the run ends without a report.
    return position != before;
}

void SVCastReport::MeasureColumns() {
    const SVReportMeasurer& measurer = GetMeasurer();
    const SVFontSpec font = mHeading2.GetFontSpec();
    int columns = 0;
    for (Column& column : mColumns) {
        // The longer line is picked by its length in bytes, and on a tie the second line is taken;
        // only the picked one is measured.
        const std::string& longer = column.line1.size() > column.line2.size() ? column.line1 : column.line2;
        column.width = measurer.Width(longer, font) + SVMeasurement::GetRoundedPoints(0.2);
        columns += column.width;
    }
    const SVParagraphDesc paragraph = mHeading2.GetParagraphDesc();
    // Names get what the columns leave over: indents of 0 and 468 with four columns of 70 leave
    // 188. Columns that fill the line leave 0, not a negative width.
    mNameWidth = std::max(0, paragraph.GetRightIndent() - paragraph.GetLeftIndent() - columns);
}

void SVCastReport::WriteColumnHeadings(SVGalleyText& text) {
    ClearTabStops(text);
    // The stops are set from the right edge leftwards, one more than there are columns. With an
    // edge of 467 and widths 60 and 50 they fall at 467, 417 and 357: the columns end at 417 and
    // 467, and 357 is where the first one begins.
    int edge = mPageHeader.GetParagraphDesc().GetRightIndent() - 1;
    SetRightTab(text, edge);
    for (auto column = mColumns.rbegin(); column != mColumns.rend(); ++column) {
        edge -= column->width;
        SetRightTab(text, edge);
    }
    ApplyElementFormat(text, mHeading1);
    // The tab after the name leads to the extra stop at the left of the first column; each column
    // then adds a tab of its own.
    std::string line1 = mNameLine1 + "\t";
    std::string line2 = mNameLine2 + "\t";
    for (const Column& column : mColumns) {
        line1 += "\t" + column.line1;
        line2 += "\t" + column.line2;
    }
    Insert(text, line1 + "\r");
    ApplyElementFormat(text, mHeading2);
    // The second line is left without a paragraph end; in the body WriteReport supplies it.
    Insert(text, line2);
}

void SVCastReport::Sort() {
    if (!mData)
        return;
    // The order is compared as text from the string table, not as an id; only the dialogue
    // frequency order has a fixed key.
    if (mSortOrder == Text(kByName))
        mData->SortByName();
    else if (mSortOrder == Text(kMostScenesFirst))
        mData->SortByPresentScenesMostFirst();
    else if (mSortOrder == Text(kFewestScenesFirst))
        mData->SortByPresentScenesFewestFirst();
    else if (mSortOrder == Text(kMostSpeakingScenesFirst))
        mData->SortBySpeakingScenesMostFirst();
    else if (mSortOrder == Text(kFewestSpeakingScenesFirst))
        mData->SortBySpeakingScenesFewestFirst();
    else if (mSortOrder == kDialogueFrequencySort)
        mData->Sort();
    // Any other text keeps the order of first appearance that the steps gave.
}

void SVCastReport::WriteReport() {
    SVMultiPageText* text = GetReportText();
    if (!text)
        return;
    // Must come first: the headings use the column widths, and the rows use mNameWidth.
    MeasureColumns();
    WriteTitle();
    WriteColumnHeadings(*text);
    WriteHeaderFooter([this](SVGalleyText& header) { WriteColumnHeadings(header); });
    Sort();
    // The first return ends the second heading line, the other leaves an empty paragraph above the
    // rows.
    WriteText("\r\r");
    ApplyElementFormat(*text, mRow);
    if (!mData)
        return;
    const SVReportMeasurer& measurer = GetMeasurer();
    const SVFontSpec font = mRow.GetFontSpec();
    for (int i = 0; i < mData->GetCount(); ++i) {
        const SVCharacterData& character = mData->GetEntry(i);
        // Cut to the measured width so that a long name does not run into the counts.
        WriteConvertedText(measurer.Truncate(character.name, mNameWidth, font));
        // Uses the same tabs as the headings, so the counts line up under them: with two columns a
        // row is "ANNA\t\t12\t3\r".
        std::string counts = "\t";
        for (const Column& column : mColumns)
            counts += "\t" + std::to_string(column.count(character));
        WriteText(counts + "\r");
    }
}
