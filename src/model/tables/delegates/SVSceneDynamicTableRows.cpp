/*
 * Turns a script's paragraphs into the rows of a scene table and keeps them current while the text
 * is edited. PrepareRows walks the document into mRowModel, a list of entries in text order, and
 * rows are built from those entries on demand. The model and the finished display rows are shared
 * through a slot looked up by script and delegate, so PrepareRows has to run before rows are asked
 * for. After an edit, UpdateRowsForNotification first tries to refresh the one entry at the caret
 * and otherwise rebuilds the entries from there to the end of the text. Stable keys connect
 * entries to stored rows, whatever the sorting or filtering.
 */
#include "model/tables/delegates/SVSceneDynamicTableDelegate.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/services/notify/SVNotification.h"
#include "core/strings/SVEncodings.h"
#include "core/strings/SVNumberFormat.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/services/notify/messages/SVNavigationMessages.h"
#include "model/boards/SVListItem.h"
#include "model/keys/SVSceneDynamicSceneHeading.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptSummaries.h"
#include "model/script/lengths/SVScriptLengths.h"
#include "model/script/scenes/SVSPRangeSpec.h"
#include "model/scripttext/SVElementVisitors.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/delegates/SVSceneDynamicExporter.h"
#include "model/textpanes/SVScriptScenePane.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace {

using Data = SVSceneDynamicTableDelegate::Data;
using RowKind = SVNavDynamicTableDelegateData::Kind;
using Cell = SVTableTypes::Cell;
using Row = SVTableTypes::Row;

// The cell is made in its place in the row; a cell already there stays.
void SetCell(Row& row, const std::string& id, SVAttributedString text, float value = -1.0f)
{
    row.emplace(std::piecewise_construct, std::forward_as_tuple(id), std::forward_as_tuple(id, std::move(text), value));
}

void SetCell(Row& row, const std::string& id, std::string text, float value = -1.0f)
{
    SetCell(row, id, SVAttributedString(std::move(text)), value);
}

// The text of a heading part the heading does not hold: empty in the default format.
SVAttributedString MissingPart()
{
    static const SVAttributedString missing;
    return missing;
}

// The paragraph without its mark.
SVGenericRange<int> ParagraphText(const SVSPText& text, int start)
{
    // Every Script cell is read over this range, while entry.range keeps the paragraph as the
    // visitor reported it.
    return SVParagraphRangeSpec::ParagraphAt(&text, start, 1);
}

// The board item a paragraph run is linked to; null without run or link.
std::shared_ptr<SVListItem> LinkedItem(const SVScript& script, int position)
{
    const SVSPText* text = script.GetText();
    SVSPParagraphDataMgr* manager = text ? text->GetScriptParagraphDataMgr() : nullptr;
    const SVSPParagraphRun* run = manager ? manager->FindRun(SVPositionSpec(position)) : nullptr;
    if (!run || run->GetLinks().empty())
        return nullptr;
    // Only the first link counts when a run has several.
    return script.FindListItem(run->GetLinks().begin()->first);
}

std::string ParagraphColorText(const SVScript& script, int position)
{
    const SVSPText* text = script.GetText();
    SVSPParagraphDataMgr* manager = text ? text->GetScriptParagraphDataMgr() : nullptr;
    const SVSPParagraphRun* run = manager ? manager->FindRun(SVPositionSpec(position)) : nullptr;
    return (run ? run->GetColor() : SVColor::NoColor()).ToHexString();
}

SVAttributedString ParagraphSummary(const SVScript& script, const SVGenericRange<int>& paragraph)
{
    // The lookup is made at the paragraph's end, not at its start. An unresolved or reversed range
    // gives an empty text.
    const SVGenericRange<int> summary =
        SVScriptUtils::GetSummaryRangeAtPosition(script, paragraph.end, SVScriptUtils::IncludeReturn::kRemove);
    if (summary.start == SVScene::kUnresolved || summary.end < summary.start)
        return {};
    return script.GetText()->GetAttributedString(SVRangeSpec(summary), 0);
}

// The runs of a formatted text cut to the units [start, end), counted from start.
std::vector<SVAttributeRun> RunsWithin(const SVAttributedString& whole, std::size_t start, std::size_t end)
{
    std::vector<SVAttributeRun> runs;
    for (const SVAttributeRun& run : whole.GetRuns()) {
        // Each run is clipped to the slice and then shifted to the slice's own origin. A run over
        // 3 to 9 cut by a slice from 5 to 8 becomes 0 to 3. A run that only touches the slice has
        // from equal to to and is dropped.
        const int from = std::max(run.range.start, static_cast<int>(start));
        const int to = std::min(run.range.end, static_cast<int>(end));
        if (from < to)
            runs.push_back({{from - static_cast<int>(start), to - static_cast<int>(start), false}, run.desc});
    }
    return runs;
}

// The units [start, end) of a formatted text (wide is its text in UTF-16), its runs cut to them.
SVAttributedString Slice(const SVAttributedString& whole, const std::u16string& wide, std::size_t start,
                         std::size_t end)
{
    // The end is clamped before the start, so end - start cannot wrap below zero in unsigned
    // arithmetic. With 10 units, a request from 12 to 15 becomes 10 to 10, an empty text.
    end = std::min(end, wide.size());
    start = std::min(start, end);
    return SVAttributedString(sv::ToUTF8(wide.substr(start, end - start)), RunsWithin(whole, start, end));
}

// The same for a formatted text of ASCII bytes only, whose byte offsets are its UTF-16 offsets:
// no round trip through UTF-16.
SVAttributedString SliceASCII(const SVAttributedString& whole, std::size_t start, std::size_t end)
{
    const std::string& text = whole.GetText();
    end = std::min(end, text.size());
    start = std::min(start, end);
    return SVAttributedString(text.substr(start, end - start), RunsWithin(whole, start, end));
}

bool IsASCII(const std::string& text)
{
    // Where char is signed, bytes from 0x80 up are negative and would pass the comparison without
    // the cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The formatted parts of a scene heading cut from its paragraph as read once: the same parts,
// texts and formats the heading splitter reads from the script text part by part. A part the
// heading does not hold is unset.
struct HeadingCells {
    std::optional<SVAttributedString> intro;
    std::optional<SVAttributedString> location;
    std::optional<SVAttributedString> timeOfDay;
};

// Splits the heading's plain text into parts and finds each part again in the formatted text, so
// that its runs come along. The intro is taken by its length from the front, while location and
// time of day are searched for. If Split gives HOUSE as the location of "INT. HOUSE - DAY", it is
// found at 5 and the cell covers 5 to 10.
HeadingCells HeadingCellsOf(const SVAttributedString& heading, const SVSceneDynamicSceneHeading::Sources& sources)
{
    HeadingCells cells;
    const SVSceneDynamicSceneHeading::Parts parts = SVSceneDynamicSceneHeading::Split(heading.GetText(), sources);
    if (IsASCII(heading.GetText())) {
        // Bytes are units: the parts are found and cut in the text as it is.
        const std::string& text = heading.GetText();
        const auto cut = [&](const std::string& part, std::optional<SVAttributedString>& cell) {
            // An empty part has to be ruled out first, because find returns 0 for an empty string
            // and the cell would count as held.
            const std::size_t at = part.empty() ? std::string::npos : text.find(part);
            if (at != std::string::npos)
                cell = SliceASCII(heading, at, at + part.size());
        };
        if (!parts.intro.empty())
            cells.intro = SliceASCII(heading, 0, parts.intro.size());
        cut(parts.location, cells.location);
        cut(parts.timeOfDay, cells.timeOfDay);
        return cells;
    }
    const std::u16string wide = sv::ToUTF16(heading.GetText());
    // The first place of the part in the heading.
    const auto cut = [&](const std::string& part, std::optional<SVAttributedString>& cell) {
        if (part.empty())
            return;
        // Runs are counted in UTF-16 units, so the part is converted before it is searched for and
        // measured. CAFÉ, with its accent as one character, takes 5 bytes in UTF-8 but 4 units
        // here.
        const std::u16string units = sv::ToUTF16(part);
        const std::size_t at = wide.find(units);
        if (at != std::u16string::npos)
            cell = Slice(heading, wide, at, at + units.size());
    };
    if (!parts.intro.empty())
        cells.intro = Slice(heading, wide, 0, sv::ToUTF16(parts.intro).size());
    cut(parts.location, cells.location);
    cut(parts.timeOfDay, cells.timeOfDay);
    return cells;
}

// Moves the text out, so each part can be taken only once.
SVAttributedString TakePart(std::optional<SVAttributedString>& part)
{
    return part ? std::move(*part) : MissingPart();
}

} // namespace

SVSceneDynamicTableDelegate::SVSceneDynamicTableDelegate() : mExporter(std::make_shared<SVSceneDynamicExporter>())
{
    SetPrefs(std::make_unique<DynamicTablePrefs>());
    SetExporter(mExporter);
}

// Slots are looked up with this pointer, so they are given up while it still identifies this
// delegate.
SVSceneDynamicTableDelegate::~SVSceneDynamicTableDelegate() { SVNavDynamicTableDelegateData::Forget(this); }

std::vector<std::string> SVSceneDynamicTableDelegate::GetObservedNotifications() const
{
    // GetRowForSelection treats three of these by name: the navigator's selection, the pane's
    // selected scene and changed scene properties. The others lead it to the row at the text
    // selection.
    return {"Buffered Selection Change Message", "Buffered Selected Scene Changed Message", "Scene Numbers Changed",
            "Navigator Selected Scene", "scene properties changed", "Scene Color Changed",
            "Tag Manager Data Changed"};
}

void SVSceneDynamicTableDelegate::InvalidateCache() { ClearRowCache(); }

// Without a model and its script the next PrepareRows has to take the full build. The indent base
// goes back to 4 because RefreshRowData only ever raises it.
void SVSceneDynamicTableDelegate::ClearRowCache()
{
    SVNavDynamicTableDelegateData::Forget(this);
    mRowModel.reset();
    mRowModelScript = nullptr;
    mIndentBase = 4;
}

SVSceneDynamicSceneHeading SVSceneDynamicTableDelegate::HeadingOf(const SVScene& scene, const SVScript& script)
{
    // The sources are there once PrepareRows or UpdateRowsForNotification has read them for a
    // script with text. Until then the heading is made from the script itself.
    if (!mHeadingSources)
        return SVSceneDynamicSceneHeading(scene, script);
    return SVSceneDynamicSceneHeading(scene, *mHeadingSources);
}

// Has to run before rows are counted or built. It keeps the present model when it belongs to this
// script and agrees in size with the slot's, and otherwise walks the whole document again. A
// script without text ends up with an empty model.
void SVSceneDynamicTableDelegate::PrepareRows(SVDynamicTable& table, SVScript* script)
{
    if (!script)
        return;
    mHeadingSources.reset();
    if (script->GetText())
        mHeadingSources = SVSceneDynamicSceneHeading::SourcesOf(*script->GetText());
    SVNavDynamicTableDelegateData::Slot& slot = SVNavDynamicTableDelegateData::SlotFor(*script, this);
    if (mRowModel && mRowModelScript == script && slot.rowData && slot.rowData->size() == mRowModel->size()) {
        mRowModel = slot.rowData;
        // With fewer cached rows than entries some rows may still have to be built, and those read
        // scene ranges. A full cache needs no resolving.
        if (slot.rowCache.size() < mRowModel->size())
            script->ResolveSceneRanges();
        return;
    }
    mRowModel = std::make_shared<DataList>();
    mRowModelScript = script;
    // Cached rows are filed by entry index, which means nothing once the model is new.
    slot.rowCache.clear();
    mRowModel->reserve(static_cast<std::size_t>(script->GetSceneCount()));
    const SVSPText* text = script->GetText();
    if (!text)
        return;
    int scenes = 0;
    int paragraphs = 0;
    // Mode -1 only fills the model. The rows follow later, when the walk has already settled the
    // indent base.
    RefreshRowData(*script, table, text->GetRange(sv::textinterface::range::DOCUMENT), scenes, paragraphs, -1);
    // The rows about to be built read their scenes' ranges: all found in one walk.
    script->ResolveSceneRanges();
}

// Appends one entry for each paragraph in the range that makes a row, continuing from the caller's
// two counters. In mode -2 it also inserts the row of each new entry into the table at once. The
// counters must match the start of the range, or scene numbers and keys will not continue those of
// the entries already in the model.
void SVSceneDynamicTableDelegate::RefreshRowData(SVScript& script, SVDynamicTable& table,
                                                 const SVGenericRange<int>& range, int& sceneCounter,
                                                 int& paragraphCounter, int mode)
{
    const SVSPText* text = script.GetText();
    if (!text || !mRowModel)
        return;
    mIndentBase = std::max(mIndentBase, 4);
    const bool hiddenShown = text->ShouldDisplayHiddenText();
    text->VisitElementParagraphs(SV::kForward, range,
                                 [&](const SVGenericRange<int>& paragraph, SVElement::ClassType effective,
                                     const SVElement& element) {
        const int level = element.GetOutlineLevel();
        // The highest outline level met so far becomes the base from which Script cells subtract
        // their own level.
        mIndentBase = std::max(mIndentBase, level);
        const std::size_t before = mRowModel->size();
        const int kind = EntryKindOf(effective, element, hiddenShown);
        if (kind >= 0) {
            // A scene stores its scene number, other kinds store their paragraph number, and the
            // key is the paragraph number for all. For the paragraphs act, scene, action, scene
            // counted from 0, the entries get index and key 0 and "0", 0 and "1", 1 and "3".
            const std::uint64_t index = kind == RowKind::kScene ? static_cast<std::uint64_t>(sceneCounter++)
                                                             : static_cast<std::uint64_t>(paragraphCounter);
            mRowModel->push_back({static_cast<std::uint8_t>(kind), index, {paragraph.start, paragraph.end, false},
                                  std::to_string(paragraphCounter)});
        }
        // The entry has to be in the model already, since GetRow looks it up there by its index.
        if (mode == -2 && mRowModel->size() > before)
            table.InsertRow(GetRow(static_cast<int>(before), &script, table, false));
        // Counts paragraphs without an entry too, so keys have gaps but stay distinct within a
        // walk.
        ++paragraphCounter;
        return kVisitorContinue;
    });
    SVNavDynamicTableDelegateData::SlotFor(script, this).rowData = mRowModel;
    // The entry ranges are valid for exactly this text size. RefreshEditedEntry takes the
    // difference from it as the length of the edit.
    mModelTextSize = text->GetTextSize();
}

// Gives the row kind of a paragraph, or -1 when it makes no row. An effective outline class
// decides before the element's own class does: such a paragraph gets a row only while hidden text
// is shown and its level is above 1.
int SVSceneDynamicTableDelegate::EntryKindOf(SVElement::ClassType effective, const SVElement& element,
                                            bool hiddenShown)
{
    if (effective == SVElement::kOutline)
        return hiddenShown && element.GetOutlineLevel() > 1 ? RowKind::kOutline : -1;
    switch (element.GetClassType()) {
    case SVElement::kSceneHeading:
        return RowKind::kScene;
    case SVElement::kNewAct:
        return RowKind::kNewAct;
    case SVElement::kSequence:
        return RowKind::kSequence;
    case SVElement::kEndOfAct:
        return RowKind::kEndOfAct;
    default:
        return -1;
    }
}

// Counts model entries, including those the filter rejects when their row is requested.
int SVSceneDynamicTableDelegate::GetRowCount(SVScript*) { return mRowModel ? static_cast<int>(mRowModel->size()) : 0; }

SVTableTypes::Row SVSceneDynamicTableDelegate::GetRow(int index, SVScript* script, SVDynamicTable& table,
                                                      bool forExport)
{
    if (forExport) {
        // Export rows bypass the cache, because ApplyExportForm changes the row in place and
        // cached rows are shared with the display. A row that is not empty also proves that script
        // is not null.
        Row row = BuildKeyedRow(index, script, table, true);
        if (!row.empty())
            ApplyExportForm(row, index, *script);
        return row;
    }
    const SVDynamicTableRows::RowPtr row = GetSharedRow(index, script, table);
    return row ? *row : Row();
}

// Returns the cached row or builds and caches it. The result is null for an index out of range, a
// missing model or script, and an entry that the filter rejects.
SVDynamicTableRows::RowPtr SVSceneDynamicTableDelegate::GetSharedRow(int index, SVScript* script,
                                                                    SVDynamicTable& table)
{
    if (!mRowModel || !script || index < 0 || index >= static_cast<int>(mRowModel->size()))
        return nullptr;
    SVNavDynamicTableDelegateData::Slot& slot = SVNavDynamicTableDelegateData::SlotFor(*script, this);
    // A cached row was built for the display; the filter of the moment still decides.
    const auto cached = slot.rowCache.find(index);
    if (cached != slot.rowCache.end()) {
        const Data& entry = (*mRowModel)[static_cast<std::size_t>(index)];
        return table.GetFilter().empty() || CachedRowPassesFilter(*cached->second, entry, script, table)
                   ? cached->second
                   : nullptr;
    }
    Row row = BuildKeyedRow(index, script, table, false);
    // A rejected row is not cached, so the entry is tried again under a later filter.
    if (row.empty())
        return nullptr;
    // The row is shared as const, so a caller can go on holding it after the cache entry has been
    // erased.
    auto shared = std::make_shared<const Row>(std::move(row));
    slot.rowCache[index] = shared;
    return shared;
}

SVTableTypes::Row SVSceneDynamicTableDelegate::BuildKeyedRow(int index, SVScript* script, SVDynamicTable& table,
                                                             bool forExport)
{
    if (!mRowModel || !script || index < 0 || index >= static_cast<int>(mRowModel->size()))
        return {};
    const Data& entry = (*mRowModel)[static_cast<std::size_t>(index)];
    Row row = BuildRowForEntry(entry, script, table, forExport);
    // An empty row means that the entry is not shown. It must be returned before the order cell is
    // added, or it would no longer be empty.
    if (row.empty())
        return row;
    row.SetIdentifier(entry.key);
    // The order is the entry index plus one. EntryOfRow reads this cell to find the way back from
    // a row to its entry.
    SetCell(row, kOrderColumn, std::to_string(index + 1));
    // Runs after the last cell is set, so that the order cell carries the row's key as well.
    for (auto& [id, cell] : row)
        cell.mRowIdentifier = entry.key;
    return row;
}

// Fills the cells that suit the entry's kind. Each filter test comes before the first cell is
// added, because returning an empty row is how a rejection is reported.
SVTableTypes::Row SVSceneDynamicTableDelegate::BuildRowForEntry(const Data& entry, SVScript* script,
                                                                SVDynamicTable& table, bool)
{
    Row row;
    const SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return row;
    // 16 leaves room for the ten fixed cells of a scene row and for the order cell added
    // afterwards.
    row.reserve(16 + mCharacterColumns.size() + mArcColumns.size());
    const std::vector<std::string>& words = table.GetFilter();
    const SVGenericRange<int> paragraph = ParagraphText(*text, entry.range.start);
    // The Script cell: the paragraph as formatted, indented by its outline level.
    const auto addScriptCell = [&](SVAttributedString read) {
        Cell cell(kScript, std::move(read), -1.0f);
        const SVElement* element = text->GetParagraphElementAt(entry.range.start);
        const int level = element ? element->GetOutlineLevel() : 0;
        // With a base of 4, level 1 is indented by 3 and level 4 by 0. Paragraphs without an
        // outline level are not indented.
        cell.mIndent = level >= 1 ? mIndentBase - level : 0;
        row.emplace(kScript, std::move(cell));
    };
    if (entry.kind == RowKind::kScene) {
        const SVScene scene = script->GetScene(static_cast<int>(entry.modelIndex));
        if (!scene.IsValid() || !MatchesFilter(words, script, scene, table))
            return row;
        // The heading paragraph is read once for the Script cell and the heading parts.
        SVAttributedString read = text->GetAttributedString(SVRangeSpec(paragraph), 0);
        HeadingCells parts;
        // The parts can be cut from the paragraph just read only if the scene lies in this same
        // text and starts exactly at the entry. Otherwise the heading is read through the scene.
        if (scene.GetScriptText() == text && scene.GetOffset() == entry.range.start &&
            paragraph.start <= paragraph.end && entry.range.start <= text->GetTextSize()) {
            parts = HeadingCellsOf(read, mHeadingSources ? *mHeadingSources
                                                         : SVSceneDynamicSceneHeading::SourcesOf(*text));
        } else {
            const SVSceneDynamicSceneHeading heading = HeadingOf(scene, *script);
            parts = {heading.GetAttributedIntro(), heading.GetAttributedLocation(), heading.GetAttributedTimeOfDay()};
        }
        // Moves the paragraph away, so it has to come after the heading parts were cut from it.
        addScriptCell(std::move(read));
        // The scene's properties looked up once for its title, colour and summary.
        const SVSPParagraphRun* properties = scene.GetProperties();
        SetCell(row, kTitle, properties ? properties->GetTitle() : SVAttributedString(std::string()));
        SetCell(row, kIntro, TakePart(parts.intro));
        SetCell(row, kLocation, TakePart(parts.location));
        SetCell(row, kTime, TakePart(parts.timeOfDay));
        SetCell(row, kColorColumn, (properties ? properties->GetColor() : SVColor::NoColor()).ToHexString());
        SetCell(row, kSceneNumber, scene.GetSceneNumber());
        SetCell(row, kPage, scene.GetPageNumberString());
        SetCell(row, kSummary, properties ? properties->GetSummary() : SVAttributedString(std::string()));
        SetCell(row, kLength, scene.GetLengthText());
        // The cast list is fetched only when a character or arc column needs it.
        if (mCharacterColumns.empty() && mArcColumns.empty())
            return row;
        const SVCastList cast = scene.GetCastList();
        for (const std::string& name : mCharacterColumns) {
            const SVCastMember* member = cast.FindExact(name);
            // A character cell has no text. Its value alone tells apart absent, present without
            // speaking, and speaking.
            const float value = !member ? kNotInScene : member->IsSpeaking() ? kSpeaking : kNonSpeaking;
            SetCell(row, name, std::string(), value);
        }
        for (const std::string& id : mArcColumns) {
            const SVCastMember* member = cast.FindExact(ArcCharacterName(id));
            // An arc cell shows the member's display text and keeps the default value -1. Only a
            // missing member is marked with kNotInScene.
            if (member)
                SetCell(row, id, member->GetDisplayText());
            else
                SetCell(row, id, std::string(), kNotInScene);
        }
        return row;
    }
    if (entry.kind == RowKind::kOutline || entry.kind == RowKind::kNewAct || entry.kind == RowKind::kSequence ||
        entry.kind == RowKind::kEndOfAct) {
        if (!MatchesFilter(words, script, entry.range, table))
            return row;
        const std::string page = text->GetPageLabelAt(SVPositionSpec(entry.range.start), 0);
        if (entry.kind == RowKind::kOutline) {
            // An outline paragraph linked to a board item has to pass the filter twice, by its
            // range and by the item. Its colour and page then come from the item instead of the
            // text.
            if (const std::shared_ptr<SVListItem> item = LinkedItem(*script, entry.range.start)) {
                if (!MatchesFilter(words, script, *item, table))
                    return row;
                addScriptCell(text->GetAttributedString(SVRangeSpec(paragraph), 0));
                const SVAttributeValue<SVColor>* color = item->FindAttribute(sv::attributes::Color);
                SetCell(row, kColorColumn, color ? color->GetValue().ToHexString() : std::string());
                const SVAttributeValue<double>* itemPage = item->FindAttribute(sv::attributes::Page);
                // The stored page counts from zero and loses its fraction in the cast, so 2.0 is
                // shown as 3. Without the attribute the row has no page cell.
                if (itemPage)
                    SetCell(row, kPage, std::to_string(static_cast<int>(itemPage->GetValue()) + 1));
                return row;
            }
            addScriptCell(text->GetAttributedString(SVRangeSpec(paragraph), 0));
            SetCell(row, kPage, page);
            // Takes the entry's full range, not the trimmed paragraph, because the summary is
            // looked up at the end of the range.
            SetCell(row, kSummary, ParagraphSummary(*script, entry.range));
            SetCell(row, kColorColumn, ParagraphColorText(*script, entry.range.start));
            return row;
        }
        addScriptCell(text->GetAttributedString(SVRangeSpec(paragraph), 0));
        SetCell(row, kPage, page);
        // The length is measured over the element range that begins here, not over the heading
        // paragraph alone.
        const SVGenericRange<int> element = text->GetRange(SVElementRangeSpec(entry.range.start));
        SetCell(row, kLength, SVScriptUtils::GetLengthText(element, *text));
        SVSPParagraphDataMgr* manager = text->GetScriptParagraphDataMgr();
        SetCell(row, kSceneNumber,
                manager ? SVParDataInfo::GetParagraphDataString(*manager, 0, entry.range.start) : std::string());
        SetCell(row, kColorColumn, ParagraphColorText(*script, entry.range.start));
    }
    return row;
}

// The row is an entry index, not a table row. A model must exist, and an index outside it makes
// at() throw.
int SVSceneDynamicTableDelegate::GetRowKind(int row) const
{
    return static_cast<int>(mRowModel->at(static_cast<std::size_t>(row)).kind);
}

// This is a scene number only for entries of the scene kind. For the others it is the paragraph
// number, so the kind has to be checked first.
int SVSceneDynamicTableDelegate::GetSceneIndexOfRow(int row) const
{
    return static_cast<int>(mRowModel->at(static_cast<std::size_t>(row)).modelIndex);
}

int SVSceneDynamicTableDelegate::EntryOfRow(const SVTableTypes::Row& row) const
{
    if (!mRowModel)
        return -1;
    const int order = sv::ParseInt(row.GetCellText(kOrderColumn).GetText());
    // The order cell counts from 1, so "3" gives entry 2. A number outside the present model gives
    // -1.
    return order >= 1 && order <= static_cast<int>(mRowModel->size()) ? order - 1 : -1;
}

namespace {

// The last entry whose range starts at or before the position; -1 when none does.
int EntryAtPosition(const SVSceneDynamicTableDelegate::DataList& model, int position)
{
    // The search relies on entries sorted by start, which the forward walk provides. With starts
    // 0, 40 and 95, position 60 stops at the third entry and yields 1, and position 40 yields 1 as
    // well.
    const auto after = std::upper_bound(model.begin(), model.end(), position,
                                        [](int value, const Data& entry) { return value < entry.range.start; });
    return static_cast<int>(after - model.begin()) - 1;
}

} // namespace

// Goes from the position to its entry, from the entry's key to the stored row, and from there to
// the displayed index. The result is -1 when the position lies before the first entry or the row
// is not among those stored.
int SVSceneDynamicTableDelegate::FindRowForPosition(SVDynamicTable& table, const SVDynamicTableRows& rows,
                                                    int position)
{
    if (!mRowModel || mRowModel->empty())
        return -1;
    const int entry = EntryAtPosition(*mRowModel, position);
    if (entry < 0)
        return -1;
    const int stored = rows.FindKey((*mRowModel)[static_cast<std::size_t>(entry)].key);
    return stored < 0 ? -1 : table.DisplayIndexOf(stored);
}

// Returns the displayed row to select, -1 when there is none, and -2 when the table has no script.
int SVSceneDynamicTableDelegate::GetRowForSelection(SVDynamicTable& table, const SVNotification& notification,
                                                    SVScriptPaneInterface* pane)
{
    SVScript* script = table.GetScript();
    if (!script)
        return -2;
    const std::string name = notification.GetName();
    const bool empty = table.GetRowCountShown() == 0;
    if (name == "Navigator Selected Scene") {
        const auto* message = dynamic_cast<const SVSelectSceneMessage*>(notification.GetMessage());
        if (!message || empty)
            return -1;
        // The scene's row where the view shows it.
        if (!mRowModel)
            return -1;
        for (const Data& entry : *mRowModel)
            if (entry.kind == RowKind::kScene && static_cast<int>(entry.modelIndex) == message->GetScene()) {
                const int stored = table.GetRows().FindKey(entry.key);
                return stored < 0 ? -1 : table.DisplayIndexOf(stored);
            }
        return -1;
    }
    if (name == "Buffered Selected Scene Changed Message") {
        const auto* scenes = dynamic_cast<const SVScriptScenePane*>(pane);
        if (!scenes || empty)
            return -1;
        const std::vector<SVScene> selected = scenes->GetSelectedScenes();
        return selected.empty() ? -1 : FindRowForPosition(table, table.GetRows(), selected.front().GetOffset());
    }
    // The notification's info is read as a text position. This case needs no pane, so it is
    // handled before the pane is tested.
    if (name == "scene properties changed" && mRowModel)
        return FindRowForPosition(table, table.GetRows(), sv::ParseInt(notification.GetInfo()));
    if (!pane || empty || !script->GetText())
        return -1;
    const int position = script->GetText()->GetRange(sv::textinterface::range::SELECTION).start;
    return FindRowForPosition(table, table.GetRows(), position);
}

// Returns the stored index of the one row that was refreshed, -2 when rows were rebuilt or moved,
// -1 when no entry could be updated, and -3 when there is no text or the table is hidden.
int SVSceneDynamicTableDelegate::UpdateRowsForNotification(const std::string& name, SVDynamicTableRows& rows,
                                                           const std::string&, SVScript* script,
                                                           SVDynamicTable& table)
{
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text || !table.IsVisible())
        return -3;
    if (!mRowModel || mRowModelScript != script)
        return -1;
    mHeadingSources = SVSceneDynamicSceneHeading::SourcesOf(*text);
    // The caret's entry, not its table row: the two part as soon as the table is sorted or filtered.
    const int position = text->GetRange(sv::textinterface::range::SELECTION).start;
    int entry = EntryAtPosition(*mRowModel, position);
    // With the caret before the first entry, a tag edit can still be assigned to the row selected
    // in the table.
    if (entry < 0 && name == "Tag Item Was Edited") {
        const int selected = table.GetSelectedRow();
        if (selected >= 0 && selected < table.GetRowCountShown())
            entry = EntryOfRow(table.GetRowRef(selected));
    }
    if (entry < 0 || position >= text->GetTextSize())
        return -1;
    const int refreshed = RefreshEditedEntry(*script, table, rows, entry);
    // Only -1 leads on to the rebuild. A -2 means that the row was refreshed but changed its
    // place.
    if (refreshed != -1) {
        RefreshEnclosingAct(*script, table, rows, entry);
        return refreshed;
    }
    // Comes before any row is built again, because scene rows fetch their scene by number from the
    // script.
    script->ForceBuildSceneList();
    // The start is saved here because the entry itself is cut from the model before the walk
    // begins.
    const int start = (*mRowModel)[static_cast<std::size_t>(entry)].range.start;
    // The entries from the caret's on are built again; their rows leave the table by key.
    int scenes = 0;
    int paragraphs = 0;
    // The counters are recovered from the old entries before those are dropped. A scene entry with
    // index 4 and key "12" restarts the scenes at 4 and the paragraphs at 12.
    for (int index = entry; index < static_cast<int>(mRowModel->size()); ++index) {
        const Data& data = (*mRowModel)[static_cast<std::size_t>(index)];
        if (data.kind == RowKind::kScene) {
            scenes = static_cast<int>(data.modelIndex);
            paragraphs = sv::ParseInt(data.key);
            break;
        }
        if (index == entry)
            paragraphs = static_cast<int>(data.modelIndex);
    }
    // An entry that is not a scene continues the scene count from the nearest scene before it. If
    // that one has index 6, the next scene found gets 7.
    if (entry > 0 && (*mRowModel)[static_cast<std::size_t>(entry)].kind != RowKind::kScene)
        for (int index = entry - 1; index >= 0; --index)
            if ((*mRowModel)[static_cast<std::size_t>(index)].kind == RowKind::kScene) {
                scenes = static_cast<int>((*mRowModel)[static_cast<std::size_t>(index)].modelIndex) + 1;
                break;
            }
    SVDynamicTableRows kept;
    // Rows are chosen by their order cell, because their places in the table follow the sorting
    // and not the text.
    for (const SVDynamicTableRowEntry& stored : rows.GetEntries()) {
        const int shown = EntryOfRow(*stored.row);
        if (shown >= 0 && shown < entry)
            kept.Add(stored.row);
    }
    mRowModel->resize(static_cast<std::size_t>(entry));
    SVNavDynamicTableDelegateData::Slot& slot = SVNavDynamicTableDelegateData::SlotFor(*script, this);
    slot.rowData = mRowModel;
    // Indexes from the entry on will stand for new entries, so rows cached under them must not
    // survive.
    slot.rowCache.clear();
    SortRows(kept, table.GetSortColumn());
    // The kept rows have to be in place before the walk, which inserts the new rows into the table
    // one by one.
    rows = std::move(kept);
    RefreshRowData(*script, table, {start, text->GetTextSize(), false}, scenes, paragraphs, -2);
    RefreshEnclosingAct(*script, table, rows, entry);
    return name == "Tag Item Was Edited" ? rows.FindKey((*mRowModel)[static_cast<std::size_t>(entry)].key) : -2;
}

// Refreshes a single entry when the edit left the sequence of entries intact, and moves the later
// ranges by the length of the edit. It returns the stored index, -2 when sorting moved the row, or
// -1 to ask for the rebuild.
int SVSceneDynamicTableDelegate::RefreshEditedEntry(SVScript& script, SVDynamicTable& table, SVDynamicTableRows& rows,
                                                   int entry)
{
    SVSPText* text = script.GetText();
    DataList& model = *mRowModel;
    const std::size_t at = static_cast<std::size_t>(entry);
    const int delta = text->GetTextSize() - mModelTextSize;
    const bool hasNext = at + 1 < model.size();
    // If the text grew from 500 to 512, delta is 12 and a next entry that began at 95 is expected
    // at 107. Without a next entry the end of the text is the limit.
    const int nextStart = hasNext ? model[at + 1].range.start + delta : text->GetTextSize();
    // The deletion reached beyond the start of this entry, so the old boundaries no longer hold.
    if (nextStart < model[at].range.start)
        return -1;
    // The paragraphs from the entry's to the next entry's first one must make the same entries.
    const bool hiddenShown = text->ShouldDisplayHiddenText();
    std::vector<std::pair<int, int>> made;
    SVGenericRange<int> own{0, 0, false};
    text->VisitElementParagraphs(SV::kForward,
                                 {model[at].range.start, std::min(nextStart + 1, text->GetTextSize()), false},
                                 [&](const SVGenericRange<int>& paragraph, SVElement::ClassType effective,
                                     const SVElement& element) {
        if (paragraph.start > nextStart)
            return kVisitorStop;
        const int kind = EntryKindOf(effective, element, hiddenShown);
        if (kind >= 0)
            made.emplace_back(paragraph.start, kind);
        // Keeps the range of the paragraph that made the first entry, not of the body paragraphs
        // after it.
        if (made.size() == 1 && made.front().first == paragraph.start)
            own = {paragraph.start, paragraph.end, false};
        return kVisitorContinue;
    });
    std::vector<std::pair<int, int>> expected{{model[at].range.start, model[at].kind}};
    if (hasNext)
        expected.emplace_back(nextStart, model[at + 1].kind);
    // Starts and kinds must both agree. A new scene heading typed inside the scene makes three
    // pairs where two are expected, and a heading changed to another class differs in kind.
    if (made != expected)
        return -1;
    // The model changes from here on. A later -1 is still fine for the caller, which reads this
    // entry's start and builds everything from it again.
    model[at].range = own;
    for (std::size_t later = at + 1; later < model.size(); ++later) {
        model[later].range.start += delta;
        model[later].range.end += delta;
    }
    // Has to follow the shift, or the next edit would move the later entries by this delta a
    // second time.
    mModelTextSize = text->GetTextSize();
    SVNavDynamicTableDelegateData::Slot& slot = SVNavDynamicTableDelegateData::SlotFor(script, this);
    // The pages of the later entries stay as they were, or they are all built again.
    for (const std::size_t later : {at + 1, model.size() - 1}) {
        const auto cached = slot.rowCache.find(static_cast<int>(later));
        if (later > at && later < model.size() && cached != slot.rowCache.end() &&
            cached->second->GetCellText(kPage).GetText() !=
                text->GetPageLabelAt(SVPositionSpec(model[later].range.start), 0))
            return -1;
    }
    // Without this, GetRow would hand back the row built before the edit.
    slot.rowCache.erase(entry);
    SVTableTypes::Row row = GetRow(entry, &script, table, false);
    const int stored = rows.FindKey(model[at].key);
    // Either the filter now rejects the row or the table did not hold it, so there is nothing to
    // replace in place.
    if (row.empty() || stored < 0)
        return -1;
    const std::string column = table.GetSortColumn();
    // These columns are treated as following the text order, which an edit within one entry does
    // not change. The row can keep its place.
    const bool ordered = column.empty() || column == kOrderColumn || column == kPage || column == kSceneNumber;
    if (ordered) {
        rows.Replace(stored, std::move(row));
        return stored;
    }
    rows.Remove(stored);
    // The arguments are swapped so that "b is greater than a" serves as "a comes before b".
    const int placed = rows.Insert(std::move(row), [&](const SVTableTypes::Row& a, const SVTableTypes::Row& b) {
        return IsRowGreater(b, a, column);
    });
    return placed == stored ? stored : -2;
}

// Works backwards from the entry before the edited one and stops at the nearest act or sequence,
// so at most one row is measured again. The edited entry itself was already rebuilt by the caller.
void SVSceneDynamicTableDelegate::RefreshEnclosingAct(SVScript& script, SVDynamicTable& table,
                                                    SVDynamicTableRows& rows, int entry)
{
    // An act's length covers the scenes after it: the act the edited entry lies in is measured again.
    for (int index = std::min(entry, static_cast<int>(mRowModel->size())) - 1; index >= 0; --index) {
        const Data& act = (*mRowModel)[static_cast<std::size_t>(index)];
        if (act.kind != RowKind::kNewAct && act.kind != RowKind::kSequence)
            continue;
        const int stored = rows.FindKey(act.key);
        // The cached row holds the old length and has to go before GetRow is called.
        SVNavDynamicTableDelegateData::SlotFor(script, this).rowCache.erase(index);
        SVTableTypes::Row row = GetRow(index, &script, table, false);
        // An act that is filtered out or not stored has no row to replace, and the search still
        // ends here.
        if (stored >= 0 && !row.empty()) {
            rows.Replace(stored, std::move(row));
            table.ReloadRow(table.DisplayIndexOf(stored));
        }
        return;
    }
}
