/*
 * Gathers the scene headings over several steps, splits each into intro, location and time of day,
 * and writes the body once the end of the script is reached. Each record stores its parts in the
 * order of the chosen grouping, so sorting and grouping compare first, second and third texts
 * without knowing which part they hold. Script order lists the records as found. The other orders
 * sort them first, because the grouping only joins equal texts that stand next to each other.
 */
#include "model/reports/SVLocationCountReport.h"

#include "core/strings/SVEncodings.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "model/cuewise/SVSceneHeading.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/reports/SVReportElement.h"
#include "model/reports/SVReportMeasurer.h"
#include "model/reports/SVReportTexts.h"
#include "model/reports/prefs/SVLocationReportPrefs.h"
#include "model/reports/prefs/SVReportElementPrefs.h"
#include "model/scripttext/SVSPText.h"

#include <algorithm>
#include <tuple>

namespace {

using sv::reports::Text;

constexpr int kIntro = 1;
constexpr int kLocation = 2;
constexpr int kTime = 3;
// Points of indent per level: subgroups move in by 18 and heading lines by 36. WriteHeadingLine
// also keeps this much room free before the page.
constexpr int kLevelIndent = 18;

// Works on its own copy of the element and adds to the indent already there: 10 and 18 give 28.
SVReportElement Indented(SVReportElement element, int points) {
    element.ApplyParagraphDesc(SVParagraphDesc::OnlyLeftIndent(element.GetParagraphDesc().GetLeftIndent() + points));
    return element;
}

// The part of the record of the kind; empty when no level holds it.
const std::string& Part(const SVLocationRecord& record, int kind) {
    // Static because a reference to it is returned and must stay valid after the call.
    static const std::string none;
    if (record.kind1 == kind)
        return record.text1;
    if (record.kind2 == kind)
        return record.text2;
    if (record.kind3 == kind)
        return record.text3;
    return none;
}

// The span of the heading as UTF-8; empty for a span outside it.
std::string Spelled(const std::u16string& heading, const SVGenericRange<int>& span) {
    const int size = static_cast<int>(heading.size());
    // The start is clamped first and the end is then held at or after it, so a reversed span gives
    // an empty string. In a heading of 10 units a span of 12 to 15 becomes 10 to 10.
    const int start = std::clamp(span.start, 0, size);
    const int end = std::clamp(span.end, start, size);
    return sv::ToUTF8(heading.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

// The end of the run of records from `from` (before `end`) whose text of the member is equal.
std::size_t RunEnd(const std::vector<SVLocationRecord>& records, std::size_t from, std::size_t end,
                   std::string SVLocationRecord::*text) {
    std::size_t at = from;
    // The record at `from` equals itself, so for `from` before `end` the result is at least one
    // further on; the loops that jump to it rely on this to finish. Texts A, A, B give 2 when
    // started at 0.
    while (at < end && records[at].*text == records[from].*text)
        ++at;
    return at;
}

} // namespace

SVLocationCountReport::SVLocationCountReport(const std::string& documentName, SVSPText* sourceText,
                                             SVMultiPageText* reportText, SVReportPrefs* prefs)
    : SVReportImp(sourceText, reportText, prefs, documentName) {
    // Missing preferences, or those of another report kind, group by location.
    const auto* options = dynamic_cast<const SVLocationReportPrefs*>(prefs);
    mSortOrder = options ? options->GetSortOrder() : Text(kByLocation);
    if (sourceText) {
        // The script's own separators are kept to join the parts again when a heading line is
        // written.
        mIntroSeparator = sourceText->GetCuewiseLists().GetSceneIntroSeparator();
        mTimeSeparator = sourceText->GetCuewiseLists().GetTimeOfDaySeparator();
    }
}

std::string SVLocationCountReport::GetTitle() const { return Text(kTitle); }
std::string SVLocationCountReport::GetProgressTitle() const { return Text(kProgressTitle); }
std::string SVLocationCountReport::GetHeader() const { return " -- " + Text(kTitle); }

int SVLocationCountReport::GetTotal() { return GetSourceText() ? GetSourceText()->GetTextSize() : 0; }

bool SVLocationCountReport::DoStep(int& position) {
    const int size = GetTotal();
    // Only the first step starts at 0, so the header and title are written once and stand before
    // the body.
    if (position == 0) {
        WriteHeaderFooter();
        WriteTitle();
    }
    CollectSceneHeadings(position);
    // CollectSceneHeadings never leaves the position beyond the size, so testing for equality is
    // enough. An empty script passes both tests in a single call.
    if (position == size)
        WriteLocationReport();
    return position != size;
}

void SVLocationCountReport::CollectSceneHeadings(int& position) {
    SVSPText* text = GetSourceText();
    const int size = GetTotal();
    const SVElement* heading = text ? text->GetElementList().FindElement(SVElement::kSceneHeading) : nullptr;
    if (!heading || !heading->GetParagraphSpec() || position < 0 || position >= size) {
        // Without a scene-heading element there is nothing to search for: the report ends as
        // one of a script without headings.
        position = size;
        return;
    }
    const SVStyleSheetID style = heading->GetParagraphSpec()->GetStyleSheetID();
    const SVCuewiseLists& lists = text->GetCuewiseLists();
    // Offset 0 may itself be a heading, so the very first search may return the paragraph it
    // starts from. Later searches start at a heading already recorded and have to find one further
    // on.
    const bool first = position == 0;
    // The position stays on the last heading recorded, and the next step resumes there. With 250
    // headings two steps take 100 each; the third takes 50, finds no more and moves the position
    // to the end.
    for (int i = 0; i < kHeadingsPerStep; ++i) {
        const int found = text->FindParagraphWithStyle(style, !(first && i == 0), SVStyleSheetID(), nullptr, position);
        // The search moves on only; one that finds the paragraph it started from again is done.
        if (found < 0 || (found <= position && !(first && i == 0))) {
            position = size;
            return;
        }
        position = found;
        const SVGenericRange<int> paragraph = SVParagraphRangeSpec::ParagraphAt(text, found, 1);
        const std::u16string heading = text->GetText16(SVRangeSpec(paragraph.start, paragraph.end), 0, 0, 0, 0);
        // The parser reads an upper-cased copy; the parts are taken as the heading spells them.
        const SVSceneHeading parts(lists, heading);
        // The spans count UTF-16 units, so the parts are cut from the heading before conversion;
        // an accented letter can be one unit there but two bytes in UTF-8.
        const std::string intro = Spelled(heading, parts.GetIntroSpan());
        std::string location = Spelled(heading, parts.GetLocationSpan());
        // Leading blanks would put the same place into two groups. A location of nothing but
        // blanks becomes empty, as the search then returns npos and everything is erased.
        location.erase(0, location.find_first_not_of("\t\r "));
        const std::string time = Spelled(heading, parts.GetTimeOfDaySpan());
        SVLocationRecord record;
        // Set ahead of the choice below so that a record of an unknown order, whose texts stay
        // empty, still leads to its page.
        record.offset = found;
        // The part that the report groups by goes first. The two orders by number of scenes group
        // by location, and script order shares the layout of the intro order.
        if (mSortOrder == Text(kByTimeOfDay))
            record = {kTime, time, kLocation, location, kIntro, intro, found};
        else if (mSortOrder == Text(kScriptOrder) || mSortOrder == Text(kBySceneIntro))
            record = {kIntro, intro, kLocation, location, kTime, time, found};
        else if (mSortOrder == Text(kByLocation) || mSortOrder == Text(kMostScenesFirst) ||
                 mSortOrder == Text(kFewestScenesFirst))
            record = {kLocation, location, kIntro, intro, kTime, time, found};
        mRecords.push_back(std::move(record));
        if (position >= size) {
            position = size;
            return;
        }
    }
}

void SVLocationCountReport::WriteLocationReport() {
    if (!GetReportText())
        return;
    // The records were gathered from the start of the script to its end, so this order needs no
    // sort.
    if (mSortOrder == Text(kScriptOrder)) {
        WriteSceneHeadingList();
        return;
    }
    SortLocationRecords();
    WriteGroupedLocations();
}

void SVLocationCountReport::SortLocationRecords() {
    // Compares bytes, so capitals come before small letters. Being stable, it keeps headings with
    // three equal texts in script order, which makes the first of a run the earliest in the
    // script.
    std::stable_sort(mRecords.begin(), mRecords.end(), [](const SVLocationRecord& a, const SVLocationRecord& b) {
        return std::tie(a.text1, a.text2, a.text3) < std::tie(b.text1, b.text2, b.text3);
    });
    const bool most = mSortOrder == Text(kMostScenesFirst);
    if (!most && mSortOrder != Text(kFewestScenesFirst))
        return;
    // The runs of equal first texts, in sorted order; then moved over by size, ties in order.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t i = 0; i < mRecords.size();) {
        const std::size_t j = RunEnd(mRecords, i, mRecords.size(), &SVLocationRecord::text1);
        // A run is stored as its start and its length.
        runs.emplace_back(i, j - i);
        i = j;
    }
    // First texts A, A, A, B, C, C give the runs (0,3), (3,1) and (4,2): most scenes first yields
    // A, C, B and fewest first yields B, C, A.
    std::stable_sort(runs.begin(), runs.end(), [most](const auto& a, const auto& b) {
        return most ? a.second > b.second : a.second < b.second;
    });
    std::vector<SVLocationRecord> ordered;
    ordered.reserve(mRecords.size());
    // The runs cover the records without gaps or overlaps, so each record is moved out exactly
    // once before the old list is replaced.
    for (const auto& [start, count] : runs)
        for (std::size_t k = start; k < start + count; ++k)
            ordered.push_back(std::move(mRecords[k]));
    mRecords = std::move(ordered);
}

void SVLocationCountReport::WriteHeadingLine(const SVReportElement& element, const SVLocationRecord& record,
                                             const std::string& count, int emptyLabel) {
    SVMultiPageText& text = *GetReportText();
    const std::string& intro = Part(record, kIntro);
    const std::string& location = Part(record, kLocation);
    const std::string& time = Part(record, kTime);
    const std::string page = "P." + PageLabelAt(record.offset);
    // The intro separator appears only after an intro, and the time separator only before a time,
    // so a missing part leaves no stray separator.
    const std::string head = intro + (intro.empty() ? "" : mIntroSeparator) + location;
    const std::string tail = time.empty() ? std::string() : mTimeSeparator + time;
    const SVReportMeasurer& measurer = GetMeasurer();
    const SVFontSpec font = element.GetFontSpec();
    const SVParagraphDesc paragraph = element.GetParagraphDesc();
    // Only the head is shortened; time, count and page keep their full width. Indents of 36 and
    // 468 with 100 points for those three leave 468 - 36 - 100 - 18 = 314.
    const int width = paragraph.GetRightIndent() - paragraph.GetLeftIndent() - measurer.Width(tail + count + page, font) -
                      kLevelIndent;
    // The right tab lets page labels of different lengths end at the same edge.
    SetRightTab(text, paragraph.GetRightIndent() - 1);
    // The label stands in for a heading with no parts at all; an emptyLabel of 0 turns this off.
    if (emptyLabel != 0 && intro.empty() && location.empty() && time.empty()) {
        WriteText(Text(emptyLabel) + count);
    } else {
        // Text taken from the script goes through WriteConvertedText, the report's own strings
        // through WriteText.
        WriteConvertedText(measurer.Truncate(head, width, font) + tail);
        WriteText(count);
    }
    WriteText("\t" + page + "\r");
}

void SVLocationCountReport::WriteSceneHeadingList() {
    const SVReportElement element = GetElement(SVReportElementPrefs::kBody);
    // Each heading gets its own line here; repeated ones are not merged and carry no count.
    for (const SVLocationRecord& record : mRecords) {
        ApplyElementFormat(*GetReportText(), element);
        WriteHeadingLine(element, record, std::string(), 0);
    }
}

void SVLocationCountReport::WriteGroupedLocations() {
    // labelA replaces an empty first text and labelB an empty second one. These starting values
    // serve the three orders that group by location.
    int labelA = kNoLocation;
    int labelB = kNoSceneIntro;
    if (mSortOrder == Text(kBySceneIntro)) {
        labelA = kNoSceneIntro;
        labelB = kNoLocation;
    } else if (mSortOrder == Text(kByTimeOfDay)) {
        labelA = kNoTimeOfDay;
        labelB = kNoLocation;
    }
    // An order the report does not know has no labels.
    const bool known = !mRecords.empty() && mRecords.front().kind1 != 0;
    SVMultiPageText& text = *GetReportText();
    const SVReportElement group = GetElement(SVReportElementPrefs::kHeading);
    const SVReportElement subgroup = Indented(GetElement(SVReportElementPrefs::kSubHeading), kLevelIndent);
    const SVReportElement line = Indented(GetElement(SVReportElementPrefs::kBody), 2 * kLevelIndent);
    // The records are all built under one sort order, so the first one tells whether that order is
    // known.
    const auto label = [known](int id) { return known ? Text(id) : std::string(); };
    // Three nested walks over runs of equal texts. For KITCHEN with two INT DAY, one INT NIGHT and
    // one EXT DAY, the group counts 4, its subgroups are EXT with 1 and INT with 3, and INT has a
    // line for DAY with 2 and one for NIGHT with 1.
    for (std::size_t i = 0; i < mRecords.size();) {
        const std::size_t groupEnd = RunEnd(mRecords, i, mRecords.size(), &SVLocationRecord::text1);
        const int groupCount = static_cast<int>(groupEnd - i);
        ApplyElementFormat(text, group);
        WriteText("\r");
        if (mRecords[i].text1.empty())
            WriteText(label(labelA));
        else
            WriteConvertedText(mRecords[i].text1);
        WriteText(" (" + sv::FormatInt(groupCount) + " " + Text(groupCount >= 2 ? kScenesWord : kSceneWord) + ")\r");
        for (std::size_t j = i; j < groupEnd;) {
            // Stops at the end of the group; otherwise an INT closing one location would merge
            // with an INT opening the next.
            const std::size_t subEnd = RunEnd(mRecords, j, groupEnd, &SVLocationRecord::text2);
            ApplyElementFormat(text, subgroup);
            WriteText("\r");
            if (mRecords[j].text2.empty())
                WriteText(label(labelB));
            else
                WriteConvertedText(mRecords[j].text2);
            WriteText(" (" + sv::FormatInt(static_cast<int>(subEnd - j)) + ")\r");
            for (std::size_t k = j; k < subEnd;) {
                const std::size_t runEnd = RunEnd(mRecords, k, subEnd, &SVLocationRecord::text3);
                ApplyElementFormat(text, line);
                // One line stands for the whole run and shows the page of its first record.
                WriteHeadingLine(line, mRecords[k], " (" + sv::FormatInt(static_cast<int>(runEnd - k)) + ")",
                                 known ? kNoParts : 0);
                k = runEnd;
            }
            j = subEnd;
        }
        i = groupEnd;
    }
}
