/*
 * Builds the scene report in two phases driven by DoStep: scenes are collected into mRecords a few
 * at a time, then the whole report is written at once. A record is filled from the scene, its cast
 * list and its tags, and its character cues are then counted into the last record of the list.
 * When all scenes are in, the extremes are found and the columns measured, and the writing relies
 * on both. The records and the style elements keep their changes, so a report object serves a
 * single run.
 */
#include "model/reports/SVSceneReport.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVMeasurement.h"
#include "core/strings/SVNameUtils.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCastList.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/keys/SVSceneDynamicSceneHeading.h"
#include "model/reports/SVReportMeasurer.h"
#include "model/reports/SVReportTexts.h"
#include "model/reports/SVTagsReportUtils.h"
#include "model/reports/prefs/SVReportElementPrefs.h"
#include "model/reports/prefs/SVSceneReportPrefs.h"
#include "model/runs/SVParDataInfo.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/script/lengths/SVScriptLengths.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"

#include <algorithm>
#include <tuple>

namespace {

using sv::reports::Text;

constexpr std::uint64_t kBold = SVFontSpec::kBold;
constexpr std::uint64_t kItalic = SVFontSpec::kItalic;
constexpr std::uint64_t kUnderline = SVFontSpec::kUnderline;
constexpr std::uint64_t kAllCaps = SVFontSpec::kAllCaps;

// Returns a changed copy of the element. A size of 0 or less keeps the present size, and styles
// are only added to those the font has.
SVReportElement WithFont(SVReportElement element, int size, std::uint64_t addedStyles) {
    SVFontSpec font = element.GetFontSpec();
    if (size > 0)
        font.SetSize(size);
    font.SetStyle(font.GetStyle() | addedStyles);
    element.SetFontSpec(font);
    return element;
}

std::string Upper(std::string text) {
    sv::ToUpper(text);
    return text;
}

// A paragraph's text without its end mark.
std::string ParagraphText(const SVGalleyText& text, const SVGenericRange<int>& range) {
    std::string paragraph = text.GetText(SVRangeSpec(range.start, range.end), 0, 0, 0, 0);
    while (!paragraph.empty() && (paragraph.back() == '\r' || paragraph.back() == '\n'))
        paragraph.pop_back();
    return paragraph;
}

} // namespace

SVSceneReport::SVSceneReport(const std::string& documentName, SVSPText* sourceText, SVMultiPageText* reportText,
                             SVReportPrefs* prefs)
    : SVReportImp(sourceText, reportText, prefs, documentName), mSceneLine(GetElement(SVReportElementPrefs::kName)),
      mPageAndLength(WithFont(GetElement(SVReportElementPrefs::kBody), 12, kBold)),
      mOtherCharacter(WithFont(GetElement(SVReportElementPrefs::kBody), 10, 0)),
      mSummaryLabel(GetElement(SVReportElementPrefs::kHeading)),
      mColumnHeading(GetElement(SVReportElementPrefs::kPageHeader)),
      mFooter(GetElement(SVReportElementPrefs::kPageFooter)),
      mTags(WithFont(GetElement(SVReportElementPrefs::kBody), 12, 0)) {
    // Set in the body because members are initialized in declaration order and mNewCharacter is
    // declared before mOtherCharacter, whose font it builds on: size 10, plus bold and italic.
    mNewCharacter = GetElement(SVReportElementPrefs::kBody);
    mNewCharacter.SetFontSpec(WithFont(mOtherCharacter, 0, kBold | kItalic).GetFontSpec());
    const auto* options = dynamic_cast<const SVSceneReportPrefs*>(prefs);
    mSortOrder = options ? options->GetSortOrder() : Text(kScriptOrder);
    mIncludeTags = options && options->GetIncludeTags();
    // -1 marks that no record has been taken yet; 0 would not do, since it is the length an
    // omitted scene gets.
    mLongest.lengthInPages = -1.0;
    mShortest.lengthInPages = -1.0;
    if (sourceText) {
        mHeadingSources = SVSceneDynamicSceneHeading::SourcesOf(*sourceText);
        if (SVSPParagraphDataMgr* data = sourceText->GetScriptParagraphDataMgr())
            mHasSceneNumbers = SVParDataInfo::HasAnyParagraphData(*data, SVParDataInfo::kNumber);
    }
}

std::string SVSceneReport::GetTitle() const { return Text(kTitle); }
std::string SVSceneReport::GetProgressTitle() const { return Text(kProgressTitle); }
std::string SVSceneReport::GetHeader() const { return " -- " + Text(kTitle); }

int SVSceneReport::GetTotal() {
    const SVScript* script = GetSourceScript();
    return script ? script->GetSceneCount() : 0;
}

// The comparisons are exact, so intro and time must come in the upper-case forms tested here. The
// fallback 10090 lies above the highest regular key, 3090, and puts all other intros last,
// whatever their time of day.
int SVSceneReport::SortKey(const std::string& intro, const std::string& time) {
    int base = 0;
    if (intro == "EXT")
        base = 1000;
    else if (intro == "I/E")
        base = 2000;
    else if (intro == "INT")
        base = 3000;
    else
        return 10090;
    if (time == "NIGHT")
        return base + 10;
    if (time == "DAY")
        return base + 20;
    return base + 90;
}

// Returns whether more steps are needed. With 25 scenes and an index starting at 0, the steps
// leave it at 10, 20 and 25; the third also writes the report and returns false.
bool SVSceneReport::DoStep(int& sceneIndex) {
    const int scenes = GetTotal();
    CollectScenes(sceneIndex);
    if (sceneIndex == scenes)
        WriteSceneReport();
    return sceneIndex != scenes;
}

void SVSceneReport::CollectScenes(int& sceneIndex) {
    const SVScript* script = GetSourceScript();
    const int scenes = GetTotal();
    // Index 0 marks the first step, which puts the record for the text before the first scene at
    // the front of mRecords. Between steps the caller passes the index back as it was left.
    if (sceneIndex <= 0) {
        sceneIndex = 0;
        AddPreSceneRecord();
    }
    for (int collected = 0; script && sceneIndex < scenes && collected < kScenesPerStep; ++collected) {
        CollectScene(script->GetScene(sceneIndex));
        ++sceneIndex;
    }
    // A script that lost scenes while the report ran still ends.
    sceneIndex = std::min(sceneIndex, scenes);
    if (sceneIndex == scenes) {
        // Both need the complete records with their cues counted: the longest and shortest are
        // copied whole, and the length column is sized from the longest.
        FindLongestAndShortest();
        MeasureColumns();
    }
}

void SVSceneReport::CollectScene(const SVScene& scene) {
    SVScript* script = GetSourceScript();
    SVSPText* text = GetSourceText();
    SVSceneReportRecord record;
    record.heading = scene.GetHeadingText(0);
    record.sceneNumber = scene.GetSceneNumber();
    const SVGenericRange<int> range = scene.GetRange();
    const bool resolved = range.start != SVScene::kUnresolved;
    // An omitted scene, or one whose range is not resolved, counts as 0 pages.
    record.lengthInPages = resolved && !scene.IsOmitted() ? SVScriptUtils::CalcLineHeightPages(range, *text) : 0.0;
    record.lengthText = scene.GetLengthText();
    record.pageText = scene.GetPageNumberString();
    record.endPageText = scene.GetEndPageNumberString();
    const SVSceneDynamicSceneHeading parts(scene, mHeadingSources);
    record.intro = parts.GetIntro();
    record.time = parts.GetTimeOfDay();
    record.location = parts.GetLocation();
    record.ordinal = script->FindSceneIndex(scene) + 1;
    record.sortKey = SortKey(record.intro, record.time);
    FillSceneCast(scene, record);
    if (resolved && range.end > range.start)
        SVTagsReportUtils::GetTagDefIdsInRange(*script, range, &record.tags);
    // The record must be in the list before its cues are counted, because CountCue adds to
    // mRecords.back(). The cast is already in it by then, so cues raise those entries and append
    // only the names it lacks.
    mRecords.push_back(std::move(record));
    if (resolved)
        CountCues(range);
}

// The cast list sets the order in which the scene's names are printed. Each starts with 0
// speeches, so a character who is present without a cue is shown with (0).
void SVSceneReport::FillSceneCast(const SVScene& scene, SVSceneReportRecord& record) {
    SVScript* script = GetSourceScript();
    SVCastList cast = SVCastListUtils(script).BuildSceneCastList(scene);
    if (script->GetCastListSortOption() == SVCastList::kCustomOrder)
        cast.SortByOrder(script->GetCustomCastOrder());
    else
        cast.Sort(script->GetCastListSortOption());
    for (const SVCastMember& member : cast) {
        record.characters.push_back({member.GetName(), 0, true});
        mListedNames.insert(SVTagsReportUtils::FoldedName(member.GetName()));
    }
}

void SVSceneReport::CountCues(const SVGenericRange<int>& range) {
    SVSPText* text = GetSourceText();
    if (!text || range.end <= range.start)
        return;
    // The cues of a dual dialogue's columns count as the others do.
    text->VisitNestedElementParagraphs(
        SV::kForward, range,
        [&](const std::vector<SVGenericRange<int>>& path, SVGalleyText& in, SVElement::ClassType type,
            const SVElement&) {
            // A top-level paragraph that starts at the end of the range lies outside the scene and
            // is left out. The positions of a nested one count within its own text, so they are
            // not compared with the range, and its text is read from there.
            if (type == SVElement::kCharacter && (path.size() > 1 || path.front().start < range.end))
                CountCue(ParagraphText(in, path.back()));
            return kVisitorContinue;
        },
        false);
}

void SVSceneReport::CountCue(const std::string& paragraph) {
    if (mRecords.empty())
        return;
    const std::string name = sv::CleanName(paragraph);
    if (name.empty())
        return;
    std::vector<SVSceneCharacterEntry>& characters = mRecords.back().characters;
    for (SVSceneCharacterEntry& entry : characters) {
        if (sv::CompareIgnoreCase(entry.name, name) == 0) {
            ++entry.speechCount;
            return;
        }
    }
    // insert reports false when the folded name is already in the set, so one call both tests the
    // name and remembers it.
    const bool listed = !mListedNames.insert(SVTagsReportUtils::FoldedName(name)).second;
    characters.push_back({name, 1, !listed});
}

void SVSceneReport::AddPreSceneRecord() {
    const SVScript* script = GetSourceScript();
    const SVSPText* text = GetSourceText();
    if (!script || !text)
        return;
    const bool scenes = script->GetSceneCount() > 0;
    // Without scenes the whole text becomes this one record. When the first scene starts at 0,
    // nothing stands before it and no record is made.
    const int first = scenes ? script->GetSceneRange(0).start : text->GetTextSize();
    if (scenes && first == 0)
        return;
    SVSceneReportRecord record;
    record.sceneNumber = "0";
    record.lengthInPages = SVScriptUtils::CalcLineHeightPages(SVGenericRange<int>(0, first), *text);
    record.lengthText = script->GetLengthTextBeforeFirstScene();
    record.pageText = PageLabelAt(0);
    record.endPageText = PageLabelAt(first);
    mRecords.push_back(std::move(record));
    CountCues(SVGenericRange<int>(0, first));
}

void SVSceneReport::FindLongestAndShortest() {
    for (const SVSceneReportRecord& record : mRecords) {
        // Strict comparisons keep the earliest record on a tie: of the lengths 1.5, 0.5, 1.5 and
        // 0.5, the first two are kept.
        if (mLongest.lengthInPages == -1.0 || record.lengthInPages > mLongest.lengthInPages)
            mLongest = record;
        if (mShortest.lengthInPages == -1.0 || record.lengthInPages < mShortest.lengthInPages)
            mShortest = record;
    }
}

void SVSceneReport::MeasureColumns() {
    const SVReportMeasurer& measurer = GetMeasurer();
    const SVFontSpec font = mSceneLine.GetFontSpec();
    const int padding = SVMeasurement::GetRoundedPoints(0.2);
    // The added "0" leaves a digit to spare beside the longest scene's length; the column's title
    // decides when it is wider.
    mLengthWidth = std::max(measurer.Width(mLongest.lengthText + "0", font), measurer.Width(Text(kLengthColumn), font)) +
                   padding;
    mPageWidth = measurer.Width(Text(kPageColumn), font) + padding;
    mNumberWidth = mHasSceneNumbers ? measurer.Width(Text(kNumberColumn), font) : 0;
    const SVParagraphDesc line = mSceneLine.GetParagraphDesc();
    // The heading gets what the other columns leave between the indents. With indents of 0 and 400
    // and widths of 30, 50 and 40 for number, length and page, it gets 280. Columns too wide for
    // the line leave 0, and the headings come out empty.
    mHeadingWidth =
        std::max(0, line.GetRightIndent() - mNumberWidth - line.GetLeftIndent() - mLengthWidth - mPageWidth);

    // The character lines indent under the heading column and stop short of the right edge.
    mSummaryLabel = WithFont(mSummaryLabel, 0, kUnderline);
    mOtherCharacter = WithFont(mOtherCharacter, 0, kAllCaps);
    for (SVReportElement* element : {&mNewCharacter, &mOtherCharacter}) {
        const SVParagraphDesc paragraph = element->GetParagraphDesc();
        // The new indents are worked out from the element's present ones, so measuring twice would
        // shift them twice.
        element->ApplyParagraphDesc(
            SVParagraphDesc::OnlyLeftIndent(SVMeasurement::GetRoundedPoints(0.25) + paragraph.GetLeftIndent() + mNumberWidth));
        element->ApplyParagraphDesc(
            SVParagraphDesc::OnlyRightIndent(paragraph.GetRightIndent() - SVMeasurement::GetRoundedPoints(1.5)));
    }
}

void SVSceneReport::WriteSceneReport() {
    SVMultiPageText* text = GetReportText();
    if (!text)
        return;
    WriteHeaderFooter([this, text](SVGalleyText& header) {
        ClearTabStops(*text);
        WriteColumnHeadings(header);
    });
    WriteTitle();
    WriteColumnHeadings(*text);
    WriteSceneList();
}

// The stops serve the tabs of a line in the order number, heading, page, length: a left stop where
// the heading starts, a right stop for the page where the length column begins, and a right stop
// for the length just inside the right indent.
void SVSceneReport::SetEntryTabs(SVGalleyText& text, const SVReportElement& format) {
    const SVParagraphDesc paragraph = format.GetParagraphDesc();
    if (mHasSceneNumbers)
        text.SetTabStop(SVTabStop(paragraph.GetLeftIndent() + mNumberWidth, SVTabStop::kLeft, true),
                        SVSelectionRangeSpec());
    SetRightTab(text, paragraph.GetRightIndent() - 1);
    SetRightTab(text, paragraph.GetRightIndent() - mLengthWidth);
}

void SVSceneReport::WriteColumnHeadings(SVGalleyText& text) {
    ApplyElementFormat(text, mColumnHeading);
    SetEntryTabs(text, mColumnHeading);
    const std::string number = mHasSceneNumbers ? Text(kNumberColumn) + "\t" : std::string();
    text.InsertText("\r" + number + Text(kHeadingColumn) + "\t" + Text(kPageColumn) + "\t" + Text(kLengthColumn) + "\r",
                    SVSelectionRangeSpec(), false, false);
}

void SVSceneReport::SortSceneRecords() {
    using Record = SVSceneReportRecord;
    // The sort order is held as the option's displayed text, so it is compared with the same
    // string entries. Script order, or a text that matches none of them, leaves the records as
    // collected.
    if (mSortOrder == Text(kByHeading)) {
        std::vector<std::pair<std::string, Record>> keyed;
        keyed.reserve(mRecords.size());
        for (Record& record : mRecords)
            keyed.emplace_back(Upper(record.heading), std::move(record));
        // Only the keys are compared, and equal headings keep script order. The text before the
        // first scene has an empty heading and so comes first.
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        mRecords.clear();
        for (auto& [key, record] : keyed)
            mRecords.push_back(std::move(record));
    } else if (mSortOrder == Text(kLongestFirst)) {
        std::stable_sort(mRecords.begin(), mRecords.end(),
                         [](const Record& a, const Record& b) { return a.lengthInPages > b.lengthInPages; });
    } else if (mSortOrder == Text(kShortestFirst)) {
        std::stable_sort(mRecords.begin(), mRecords.end(),
                         [](const Record& a, const Record& b) { return a.lengthInPages < b.lengthInPages; });
    } else if (mSortOrder == Text(kByIntExt)) {
        using Key = std::tuple<int, std::string, int, std::string>;
        std::vector<std::pair<Key, Record>> keyed;
        keyed.reserve(mRecords.size());
        // Group and time of day come first, then location, then script order: two scenes with key
        // 3020 in one location and ordinals 7 and 3 come out as 3, 7. The text before the first
        // scene keeps the default key 0 and leads the list.
        for (Record& record : mRecords)
            keyed.emplace_back(Key(record.sortKey, Upper(record.location), record.ordinal, Upper(record.intro)),
                               std::move(record));
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        mRecords.clear();
        for (auto& [key, record] : keyed)
            mRecords.push_back(std::move(record));
    }
}

void SVSceneReport::WriteSceneList() {
    // Taken before sorting, while the last record is still the last one in script order.
    const std::string lastPage = mRecords.empty() ? std::string() : mRecords.back().endPageText;
    SortSceneRecords();
    for (const SVSceneReportRecord& record : mRecords)
        WriteSceneEntry(record, true);
    SVMultiPageText& text = *GetReportText();
    ApplyElementFormat(text, mSummaryLabel);
    WriteText("\r" + Text(kLongestLabel) + "\r");
    // The longest and shortest are copies made before the sort, so the new order of mRecords does
    // not touch them.
    WriteSceneEntry(mLongest, false);
    ApplyElementFormat(text, mSummaryLabel);
    WriteText("\r" + Text(kShortestLabel) + "\r");
    WriteSceneEntry(mShortest, false);
    ApplyElementFormat(text, mSummaryLabel);
    WriteText("\r" + Text(kLastPageLabel) + lastPage);
}

void SVSceneReport::WriteSceneEntry(const SVSceneReportRecord& record, bool withTags) {
    SVMultiPageText& text = *GetReportText();
    const SVReportMeasurer& measurer = GetMeasurer();
    ApplyElementFormat(text, mSceneLine);
    SetEntryTabs(text, mSceneLine);
    const std::string heading = measurer.Truncate(record.heading, mHeadingWidth, mSceneLine.GetFontSpec());
    // The tab is measured and cut together with the page label, so mPageWidth limits the two as
    // one.
    const std::string page = measurer.Truncate("\t" + record.pageText, mPageWidth, mPageAndLength.GetFontSpec());
    WriteText("\r" + (mHasSceneNumbers ? record.sceneNumber + "\t" : std::string()));
    WriteConvertedText(heading);
    ApplyElementFormat(text, mPageAndLength);
    WriteConvertedText(page);
    WriteText("\t" + record.lengthText + "\r");
    ClearTabStops(text);
    for (std::size_t i = 0; i < record.characters.size(); ++i) {
        const SVSceneCharacterEntry& entry = record.characters[i];
        if (i > 0)
            WriteText(", ");
        ApplyElementFormat(text, entry.isNew ? mNewCharacter : mOtherCharacter);
        WriteConvertedText(entry.name);
        WriteText(" (" + sv::FormatInt(entry.speechCount) + ")");
    }
    if (!record.characters.empty())
        WriteText("\r");
    if (withTags && mIncludeTags)
        WriteSceneTags(record);
}

void SVSceneReport::InsertTagText(const std::string& string) {
    SVMultiPageText& text = *GetReportText();
    // The size before the insertion marks where the new text begins, so the tag font goes onto
    // that stretch alone.
    const int start = text.GetTextSize();
    WriteConvertedText(string);
    SetFontKeepingNames(text, mTags.GetFontSpec(), SVRangeSpec(start, text.GetTextSize()));
}

void SVSceneReport::WriteSceneTags(const SVSceneReportRecord& record) {
    ApplyElementFormat(*GetReportText(), mTags);
    const SVScript* script = GetSourceScript();
    const SVTagManager* manager = script ? script->GetTagManager() : nullptr;
    SVUUID current = SVUUID::Nil();
    // A category's name is written whenever the category differs from that of the tag before, so
    // tags are grouped only as far as record.tags lists them together. The tags gun and knife of a
    // category Props give "Props: gun, knife" on a new line.
    for (const SVUUID& id : record.tags) {
        const SVTagDefinition* definition = nullptr;
        const SVTagCategory* category = nullptr;
        if (!manager || !SVTagsReportUtils::FindDefinedTag(*manager, id, definition, category))
            continue;
        std::string piece = definition->GetText();
        if (definition->GetCategory() != current) {
            WriteText("\r");
            // The font stays in mTags, where InsertTagText picks it up, until the next category
            // changes it.
            mTags.SetFontSpec(SVTagsReportUtils::CategoryFont(mTags.GetFontSpec(), *category));
            InsertTagText(category->GetName() + ": ");
            current = definition->GetCategory();
        } else {
            piece = ", " + piece;
        }
        InsertTagText(piece);
    }
    WriteText("\r");
}
