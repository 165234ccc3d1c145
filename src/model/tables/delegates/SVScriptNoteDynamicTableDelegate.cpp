/*
 * Turns the notes of a script into table rows, and filters, sorts and caches those rows. Each note
 * becomes one row through BuildRow; the row is kept in a process-wide cache by delegate, script
 * and note ID, and is reused until IsCurrent finds that the note has moved on. GetFilteredRows
 * walks the notes in one go, while GetRow and GetSharedRow answer for a single index, and both
 * ways must apply the same filter text and words. Sorting first reads a small key from every row
 * and then compares only keys. The remaining methods describe the columns and keep the column list
 * and the sort choice with the script and the table's record.
 */
#include "model/tables/delegates/SVScriptNoteDynamicTableDelegate.h"

#include "core/services/tables/SVDefaultTableColumns.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVDateTime.h"
#include "core/strings/SVNumberFormat.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/SVDynamicTableExporter.h"
#include "model/tables/SVTableFilterText.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

// What the notes delegate keeps and reads of its rows.
namespace sv::tables::noterows {

using Delegate = SVScriptNoteDynamicTableDelegate;
using Column = SVTableTypes::Column;
using Row = SVTableTypes::Row;
using RowPtr = SVDynamicTableRows::RowPtr;
using Time = SVScriptNote::Time;

// A built row and what of its note it was built from: the row is current while the note still
// has these.
struct CachedRow {
    Time modified;
    int order = -1;
    std::string page;
    std::string sceneNumber;
    int bodySize = 0;
    // Null until the first build, which is how an entry just made by the map's operator[] is told
    // from a built one.
    RowPtr row;
};

// The text is held weakly so that the cache does not keep a closed script's text alive. The rows
// belong to that text only, since note IDs of another text may be the same numbers.
struct CacheSlot {
    std::weak_ptr<SVSPText> text;
    std::unordered_map<int, CachedRow> rows;
};

// The built rows of every notes table of the process, apart for each delegate and script.
using Cache = std::map<std::pair<const void*, const SVScript*>, CacheSlot>;

Cache& TheCache()
{
    static Cache cache;
    return cache;
}

// The slot of the delegate and script; a slot whose script text has gone starts afresh.
CacheSlot& SlotFor(const void* delegate, const SVScript& script)
{
    // operator[] makes an empty slot on first use. References into a std::map survive the
    // insertion of other slots, so the answer stays usable until ForgetDelegate erases this very
    // slot.
    CacheSlot& slot = TheCache()[{delegate, &script}];
    const std::shared_ptr<SVSPText> text = script.GetSharedText();
    // The key holds the script's bare address, which a later script may reuse, and a script may
    // also be given another text. Comparing the text catches both cases, so rows are not carried
    // over to notes they were not built from.
    if (slot.text.lock() != text) {
        slot.rows.clear();
        slot.text = text;
    }
    return slot;
}

// Erases the slots of the delegate for every script. The loop steps on with the iterator that
// erase returns, because the erased one is no longer valid.
void ForgetDelegate(const void* delegate)
{
    Cache& cache = TheCache();
    for (auto it = cache.begin(); it != cache.end();)
        it = it->first.first == delegate ? cache.erase(it) : std::next(it);
}

// A note without a body counts as size 0, the same as one with an empty body; both give an empty
// "Note" cell.
int BodySize(const SVScriptNote& note) { return note.GetBody() ? note.GetBody()->GetTextSize() : 0; }

// Title, type, colour and writer are not compared here, so a change to one of them must also move
// the note's modification time, or the old row keeps being shown. Order, page, scene number and
// body size are compared on their own and need no new time.
bool IsCurrent(const CachedRow& cached, const SVScriptNote& note)
{
    return cached.row && cached.modified == note.GetModified() && cached.order == note.GetOrder() &&
           cached.page == note.GetPageNumber() && cached.sceneNumber == note.GetSceneNumber() &&
           cached.bodySize == BodySize(note);
}

// The slot's row of the note when it is still current, else the note's row built anew, which
// takes its place.
RowPtr CurrentRowIn(CacheSlot& slot, const SVScriptNote& note)
{
    // An ID seen for the first time gets a blank entry here; its null row fails IsCurrent, so the
    // row is built below.
    CachedRow& cached = slot.rows[note.GetID()];
    if (IsCurrent(cached, note))
        return cached.row;
    // The entry gets a new row object and the old one is left unchanged, so a table still holding
    // the old pointer goes on reading consistent cells.
    cached.row = std::make_shared<const Row>(SVScriptNoteDynamicTableDelegate::BuildRow(note));
    // These five values must match the ones IsCurrent compares. One compared but not stored here
    // would make the row look outdated on each request and have it rebuilt every time.
    cached.modified = note.GetModified();
    cached.order = note.GetOrder();
    cached.page = note.GetPageNumber();
    cached.sceneNumber = note.GetSceneNumber();
    cached.bodySize = BodySize(note);
    return cached.row;
}

// Null when there is no script, no text or no manager, so callers need a single check. A non-null
// answer also proves that the script and its text exist. The pointer is borrowed, not owned.
SVScriptNoteMgr* NoteMgrOf(const SVScript* script)
{
    const SVSPText* text = script ? script->GetText() : nullptr;
    return text ? text->GetScriptNoteMgr().get() : nullptr;
}

// Copies the row's identifier into the cell, so the row must have its identifier before the first
// cell is set. Setting the same column twice replaces the earlier cell.
void SetCell(Row& row, const std::string& id, SVAttributedString text)
{
    SVTableTypes::Cell cell(id, std::move(text), -1.0f);
    cell.mRowIdentifier = row.GetIdentifier();
    row.insert_or_assign(id, std::move(cell));
}

void SetCell(Row& row, const std::string& id, const std::string& text) { SetCell(row, id, SVAttributedString(text)); }

// The columns whose texts the filter words are matched against.
bool IsFilteredColumn(const std::string& id)
{
    // "Order" and "Color" are not in the set, so typing a number or a colour code does not find a
    // row by those cells.
    static const std::set<std::string> filtered = {Delegate::kTitle,        Delegate::kType,     Delegate::kDateCreated,
                                                   Delegate::kDateModified, Delegate::kDateData, Delegate::kPage,
                                                   Delegate::kSceneNumber,  Delegate::kWriter,   Delegate::kNote};
    return filtered.count(id) != 0;
}

// The columns that sort by a key of their own; every other column by its text ignoring case.
enum class SortKind { kText, kOrder, kDate, kModifiedDate, kSceneNumber };

SortKind SortKindOf(const std::string& column)
{
    // With no sort column the rows go by order number. "Page" does the same, as page texts would
    // sort badly: "10" comes before "2" when compared as text.
    if (column.empty() || column == Delegate::kOrderColumn || column == Delegate::kPage)
        return SortKind::kOrder;
    if (column == Delegate::kDateCreated)
        return SortKind::kDate;
    if (column == Delegate::kDateModified)
        return SortKind::kModifiedDate;
    if (column == Delegate::kSceneNumber)
        return SortKind::kSceneNumber;
    return SortKind::kText;
}

// -1, 0 or 1 as a is before, with or after b; not-a-date-time before every date.
int CompareTimes(const Time& a, const Time& b)
{
    const bool noA = a.is_not_a_date_time();
    const bool noB = b.is_not_a_date_time();
    // Missing dates are settled before the times are compared. Two notes without a date tie and
    // are then ordered by number and ID; if only a is missing its date the answer is -1, so a
    // comes first.
    if (noA || noB)
        return noA == noB ? 0 : noA ? -1 : 1;
    return a < b ? -1 : b < a ? 1 : 0;
}

// Compares instead of subtracting, because a - b can overflow: -2147483648 minus 1 does not fit an
// int.
int CompareInts(int a, int b) { return a < b ? -1 : b < a ? 1 : 0; }

// What the row comparison reads of a row.
struct SortKey {
    int order = -1;
    int uniqueId = -1;
    // The fields a sort kind does not use keep their defaults; IsKeyGreater does not read them for
    // that kind.
    int sceneNumber = -1;
    Time time;
    std::u16string folded;
};

SortKey KeyOf(const Row& row, SortKind kind, const std::string& column)
{
    SortKey key;
    // Order number and note ID are read for every kind since they break ties. A note that is not
    // placed has an empty order cell, so its position follows from what ParseInt answers for an
    // empty text.
    key.order = sv::ParseInt(row.GetCellText(Delegate::kOrderColumn).GetText());
    key.uniqueId = sv::ParseInt(row.GetCellText(Delegate::kUniqueIdColumn).GetText());
    switch (kind) {
    case SortKind::kDate:
        // Parsed from the hidden ISO cell that BuildRow fills, not from the date text shown to the
        // user, whose format need not sort or parse.
        key.time = sv::ParseDateTime(row.GetCellText(Delegate::kDateData).GetText());
        break;
    case SortKind::kModifiedDate:
        key.time = sv::ParseDateTime(row.GetCellText(Delegate::kModifiedDateData).GetText());
        break;
    case SortKind::kSceneNumber:
        // Compared as a number, so scene 9 comes before scene 10.
        key.sceneNumber = sv::ParseInt(row.GetCellText(Delegate::kSceneNumber).GetText());
        break;
    case SortKind::kText:
        // Folding is done once per key here, so comparing two keys is a plain string comparison.
        key.folded = sv::tables::Folded(row.GetCellText(column).GetText());
        break;
    case SortKind::kOrder:
        break;
    }
    return key;
}

// Whether the key of a sorts after that of b: the column's key, then the order number, then the
// note ID.
bool IsKeyGreater(const SortKey& a, const SortKey& b, SortKind kind)
{
    int compared = 0;
    switch (kind) {
    case SortKind::kText:
        compared = a.folded.compare(b.folded);
        break;
    case SortKind::kDate:
    case SortKind::kModifiedDate:
        compared = CompareTimes(a.time, b.time);
        break;
    case SortKind::kSceneNumber:
        compared = CompareInts(a.sceneNumber, b.sceneNumber);
        break;
    // Leaves compared at 0, so that the order number below decides.
    case SortKind::kOrder:
        break;
    }
    // For example, two notes of equal title with order numbers 5 and 3 compare as 0 on the text
    // and then as 1 here, so the first sorts after the second. The note ID decides only when the
    // order numbers are equal too.
    if (compared == 0)
        compared = CompareInts(a.order, b.order);
    if (compared == 0)
        compared = CompareInts(a.uniqueId, b.uniqueId);
    // Strictly greater: a key is not greater than itself, which a sort needs from its comparison.
    return compared > 0;
}

Column PlainColumn(const Delegate& delegate, const std::string& id)
{
    return {id, delegate.GetColumnAlignment(id), delegate.GetColumnKind(id), delegate.GetPresetColumnWidth(id)};
}

const std::vector<std::string>& AllColumnIds()
{
    // A column must be listed here to be offered in the menu and to survive GetStoredColumns, and
    // BuildRow must fill a cell under the same id. The unique ID and the two ISO date cells exist
    // in the rows but are left out here, so they are not offered as columns.
    static const std::vector<std::string> ids = {
        Delegate::kOrderColumn, Delegate::kColorColumn, Delegate::kDateCreated, Delegate::kDateModified,
        Delegate::kNote,        Delegate::kPage,        Delegate::kSceneNumber, Delegate::kTitle,
        Delegate::kType,        Delegate::kWriter};
    return ids;
}

} // namespace sv::tables::noterows

namespace nr = sv::tables::noterows;

SVScriptNoteDynamicTableDelegate::SVScriptNoteDynamicTableDelegate()
    : mExporter(std::make_shared<SVDynamicTableExporter>())
{
    SetPrefs(std::make_unique<DynamicTablePrefs>());
    SetExporter(mExporter);
}

// The cache outlives the delegate and is keyed by its address. Without this, a new delegate
// created at the same address would find the slots of the old one.
SVScriptNoteDynamicTableDelegate::~SVScriptNoteDynamicTableDelegate() { nr::ForgetDelegate(this); }

std::vector<std::string> SVScriptNoteDynamicTableDelegate::GetObservedNotifications() const
{
    return {"Script Note Data Updated", "Select ScriptNote", "Did Show ScriptNote Dialog",
            "All Script Note Data Updated", "Will Insert Script Note"};
}

int SVScriptNoteDynamicTableDelegate::GetPresetColumnWidth(const std::string& id) const
{
    static const std::vector<std::pair<std::string, int>> widths = {
        {kOrderColumn, 65}, {kColorColumn, 63}, {kNote, 250}, {kTitle, 250}, {kType, 90}};
    for (const auto& [name, width] : widths)
        if (name == id)
            return width;
    // Columns without a width of their own, such as the dates, page and writer, take the base's.
    return SVDynamicTableDelegate::GetPresetColumnWidth(id);
}

int SVScriptNoteDynamicTableDelegate::GetColumnAlignment(const std::string& id) const
{
    if (id == kOrderColumn)
        return 2;
    return id == kColorColumn ? 1 : 0;
}

int SVScriptNoteDynamicTableDelegate::GetColumnKind(const std::string& id) const
{
    if (id == kColorColumn)
        return kColorMenu;
    if (id == kOrderColumn || id == kDateCreated || id == kDateModified || id == kPage || id == kSceneNumber ||
        id == kWriter)
        return kReadOnlyWrappingText;
    if (id == kType)
        return kComboText;
    if (id == kNote)
        return kRichText;
    // Of the columns in AllColumnIds only "Title" gets this far. A new column that must not be
    // typed into has to be named above, since an id not named is editable.
    return kEditableText;
}

// Rebuilds the column list from the table's record, in stored order. Empty when there is no
// script, nothing can be read or no stored name is known.
std::vector<SVTableTypes::Column> SVScriptNoteDynamicTableDelegate::GetStoredColumns(SVDynamicTable& table,
                                                                                     SVScript* script)
{
    std::vector<nr::Column> columns;
    SCTableColumnList stored;
    if (!script || !sv::tables::ReadRecordColumns(table, script, stored))
        return columns;
    const std::vector<std::string>& known = nr::AllColumnIds();
    bool hasKey = false;
    std::set<std::string> taken;
    for (const SCTableColumnInfo& entry : stored) {
        // A stored column the table does not know, or one stored twice, is left out.
        if (std::find(known.begin(), known.end(), entry.mName) == known.end() || !taken.insert(entry.mName).second)
            continue;
        nr::Column column = MakeColumn(entry.mName, 0);
        // A stored width of 0 or less is taken as no width, and the column keeps the one
        // MakeColumn gave it.
        if (entry.mWidth > 0)
            column.mWidth = entry.mWidth;
        hasKey = hasKey || column.mName == GetOutlineColumn();
        columns.push_back(std::move(column));
    }
    // The outline column is put back at the end if the stored list lacks it. A stored "Page,
    // Title, Page" thus gives Page, Title and the outline column. An empty list stays empty, so
    // that the caller can tell nothing was stored.
    if (!columns.empty() && !hasKey)
        columns.push_back(MakeColumn(GetOutlineColumn(), 0));
    return columns;
}

void SVScriptNoteDynamicTableDelegate::ColumnsChanged(SVDynamicTable& table, SVScript* script,
                                                      const std::vector<SVTableTypes::Column>& columns)
{
    if (!script)
        return;
    SCTableColumnList stored;
    for (const nr::Column& column : columns)
        stored.emplace_back(column.mName, column.mWidth, std::string());
    // The list is written both to the script's own settings and to the table's record; the two
    // must be given the same list.
    script->SetTableColumns(sv::tables::kScriptNotesTableKey, stored);
    sv::tables::WriteRecordColumns(table, script, stored);
}

std::vector<SVTableTypes::Column> SVScriptNoteDynamicTableDelegate::GetAvailableColumns(SVDynamicTable&)
{
    std::vector<nr::Column> columns;
    for (const std::string& id : nr::AllColumnIds())
        columns.push_back(nr::PlainColumn(*this, id));
    return columns;
}

std::vector<SVTableTypes::Column> SVScriptNoteDynamicTableDelegate::GetColumnMenuColumns(SVDynamicTable& table)
{
    return GetAvailableColumns(table);
}

std::vector<SVTableTypes::Column> SVScriptNoteDynamicTableDelegate::GetDefaultColumns(SVScript*)
{
    std::vector<nr::Column> columns;
    // The order here is the order of display. The ids must also be in AllColumnIds, or they would
    // be dropped when a saved list is read back.
    for (const char* id : {kOrderColumn, kPage, kTitle, kNote, kColorColumn, kType})
        columns.push_back(nr::PlainColumn(*this, id));
    return columns;
}

std::vector<SVAttributedString> SVScriptNoteDynamicTableDelegate::GetCellChoices(SVScript* script,
                                                                                 const std::string& id)
{
    if (id != kType)
        return SVDynamicTableDelegate::GetCellChoices(script, id);
    std::vector<SVAttributedString> choices;
    // Without a note manager the list of choices is simply empty.
    if (const SVScriptNoteMgr* manager = nr::NoteMgrOf(script))
        for (const std::string& name : manager->GetTypeNameSet())
            choices.emplace_back(name);
    return choices;
}

// Needs neither table nor cache and applies no filter. Every cell is set even when its text is
// empty, so the sort and filter code finds the same cells in each row.
SVTableTypes::Row SVScriptNoteDynamicTableDelegate::BuildRow(const SVScriptNote& note)
{
    nr::Row row;
    const std::string id = sv::FormatInt(note.GetID());
    // Must come before the first SetCell, which copies the identifier into the cell it makes.
    row.SetIdentifier(id);
    row.reserve(14);
    nr::SetCell(row, kUniqueIdColumn, id);
    // A note that is not placed shows a blank instead of a number.
    nr::SetCell(row, kOrderColumn, note.IsPlaced() ? sv::FormatInt(note.GetOrder()) : std::string());
    nr::SetCell(row, kTitle, note.GetName());
    nr::SetCell(row, kType, SVScriptNoteMgr::GetTypeNameOrDefault(note.GetType()));
    nr::SetCell(row, kDateCreated, note.GetCreatedTimeText());
    nr::SetCell(row, kDateModified, note.GetModifiedTimeText());
    // The two ISO texts are what KeyOf parses back into times; the cells above hold the texts for
    // display.
    nr::SetCell(row, kDateData, sv::ToISOString(note.GetCreated()));
    nr::SetCell(row, kModifiedDateData, sv::ToISOString(note.GetModified()));
    nr::SetCell(row, kPage, note.GetPageNumber());
    nr::SetCell(row, kSceneNumber, note.GetSceneNumber());
    nr::SetCell(row, kColorColumn, note.GetColor().ToHexString());
    nr::SetCell(row, kWriter, note.GetWriter().GetName());
    SVAttributedString body;
    if (note.GetBody())
        note.GetBody()->GetAttributedText(body);
    nr::SetCell(row, kNote, std::move(body));
    return row;
}

SVDynamicTableRows::RowPtr SVScriptNoteDynamicTableDelegate::CurrentRow(const SVScript& script,
                                                                       const SVScriptNote& note)
{
    return nr::CurrentRowIn(nr::SlotFor(this, script), note);
}

void SVScriptNoteDynamicTableDelegate::ForgetCachedRow(const SVScript& script, int id)
{
    // An ID without a cached row is ignored by erase. Looking up the slot may create it, which
    // leaves only an empty one.
    nr::SlotFor(this, script).rows.erase(id);
}

// Drops the rows of every script this delegate has shown, not just the current one. Rows already
// handed out live on through their shared pointers.
void SVScriptNoteDynamicTableDelegate::InvalidateCache() { nr::ForgetDelegate(this); }

bool SVScriptNoteDynamicTableDelegate::FiltersRows(SVScript* script)
{
    const SVScriptNoteMgr* manager = nr::NoteMgrOf(script);
    if (!manager || manager->GetNoteCount() == 0)
        return false;
    // Looks the slot up with find and not with SlotFor, so that merely asking neither creates nor
    // clears one.
    const auto found = nr::TheCache().find({this, script});
    // A manager was found, so the script's text is not null; a slot whose text has gone locks to
    // null and therefore cannot match it.
    if (found == nr::TheCache().end() || found->second.text.lock() != script->GetSharedText())
        return false;
    const std::unordered_map<int, nr::CachedRow>& rows = found->second.rows;
    // One note without a current row is enough to answer false. Rows left over from deleted notes
    // do no harm, because the loop runs over the notes and not over the cache.
    for (const auto& [id, note] : manager->GetNoteMap()) {
        const auto cached = rows.find(id);
        if (cached == rows.end() || !note || !nr::IsCurrent(cached->second, *note))
            return false;
    }
    return true;
}

std::string SVScriptNoteDynamicTableDelegate::FilterText(const SVTableTypes::Row& row, SVDynamicTable& table) const
{
    std::string text;
    for (const nr::Column& column : table.GetColumns(false)) {
        if (!nr::IsFilteredColumn(column.mName))
            continue;
        text += row.GetCellText(column.mName).GetText();
        // The separator keeps a word from matching across two cells: page "1" and scene "2" give
        // 1, 0x1B, 2, 0x1B, in which "12" is not found.
        text += '\x1B';
    }
    return text;
}

bool SVScriptNoteDynamicTableDelegate::PassesFilter(const SVTableTypes::Row& row, SVDynamicTable& table)
{
    const std::vector<std::string>& words = table.GetFilter();
    if (words.empty())
        return true;
    // The matcher is kept between calls because rows are tested one at a time against the same
    // words. It is made anew only when the words differ, and mMatcherWords must change along with
    // it.
    if (!mMatcher || mMatcherWords != words) {
        mMatcher = std::make_unique<sv::tables::SVFilterWords>(words);
        mMatcherWords = words;
    }
    return mMatcher->MatchesAll(FilterText(row, table));
}

bool SVScriptNoteDynamicTableDelegate::MatchesFilter(const std::vector<std::string>& words, int,
                                                     const SVScriptNote& note, SVDynamicTable& table)
{
    if (words.empty())
        return true;
    // Uses the words it is given and not the table's filter, and a row built just for this call,
    // so neither the cache nor mMatcher is touched.
    return sv::tables::MatchesAllWords(words, FilterText(BuildRow(note), table));
}

SVDynamicTableRows SVScriptNoteDynamicTableDelegate::GetFilteredRows(SVDynamicTable& table, SVScript* script)
{
    SVDynamicTableRows rows;
    const SVScriptNoteMgr* manager = nr::NoteMgrOf(script);
    if (!manager)
        return rows;
    // The filter texts come from the shown columns, read once for all rows.
    std::vector<std::string> filtered;
    for (const nr::Column& column : table.GetColumns(false))
        if (nr::IsFilteredColumn(column.mName))
            filtered.push_back(column.mName);
    const std::vector<std::string>& words = table.GetFilter();
    // After this, mMatcher is set whenever there are words, which the loop below relies on.
    if (!words.empty() && (!mMatcher || mMatcherWords != words)) {
        mMatcher = std::make_unique<sv::tables::SVFilterWords>(words);
        mMatcherWords = words;
    }
    std::string text;
    // Looked up once for all notes. The reference holds through the loop because nothing in it
    // erases slots.
    nr::CacheSlot& slot = nr::SlotFor(this, *script);
    for (const auto& [id, note] : manager->GetNoteMap()) {
        if (!note)
            continue;
        // The row is cached before the filter is applied. Notes that are filtered out thus have a
        // current row too, and FiltersRows can answer true for the next filter.
        nr::RowPtr row = nr::CurrentRowIn(slot, *note);
        if (!words.empty()) {
            text.clear();
            // Must build the same text as FilterText; otherwise this list and GetSharedRow would
            // disagree about which notes pass.
            for (const std::string& column : filtered) {
                text += row->GetCellText(column).GetText();
                text += '\x1B';
            }
            if (!mMatcher->MatchesAll(text))
                continue;
        }
        rows.Add(std::move(row));
    }
    // Sorts upwards by the table's column; the sort direction is not looked at here.
    SortRows(rows, table.GetSortColumn());
    return rows;
}

int SVScriptNoteDynamicTableDelegate::GetRowCount(SVScript* script)
{
    const SVScriptNoteMgr* manager = nr::NoteMgrOf(script);
    // Counts all notes, whatever the filter, so GetRow may answer an empty row for an index below
    // this count.
    return manager ? manager->GetNoteCount() : 0;
}

SVTableTypes::Row SVScriptNoteDynamicTableDelegate::GetRow(int index, SVScript* script, SVDynamicTable& table,
                                                          bool forExport)
{
    // An export row is built afresh and is not put in the cache, but it has to pass the table's
    // filter like any other.
    if (forExport) {
        const SVScriptNoteMgr* manager = nr::NoteMgrOf(script);
        const std::shared_ptr<SVScriptNote> note = manager ? manager->GetScriptNoteAt(index) : nullptr;
        if (!note)
            return {};
        nr::Row row = BuildRow(*note);
        return PassesFilter(row, table) ? row : nr::Row();
    }
    const nr::RowPtr row = GetSharedRow(index, script, table);
    // Hands out a copy, since the cached row is const and shared.
    return row ? *row : nr::Row();
}

SVDynamicTableRows::RowPtr SVScriptNoteDynamicTableDelegate::GetSharedRow(int index, SVScript* script,
                                                                         SVDynamicTable& table)
{
    const SVScriptNoteMgr* manager = nr::NoteMgrOf(script);
    const std::shared_ptr<SVScriptNote> note = manager ? manager->GetScriptNoteAt(index) : nullptr;
    if (!note)
        return nullptr;
    // The script can be dereferenced here because a note was found through it. The row goes into
    // the cache even if the filter then rejects it.
    nr::RowPtr row = CurrentRow(*script, *note);
    return PassesFilter(*row, table) ? row : nullptr;
}

bool SVScriptNoteDynamicTableDelegate::IsRowGreater(const SVTableTypes::Row& a, const SVTableTypes::Row& b,
                                                    const std::string& column)
{
    const nr::SortKind kind = nr::SortKindOf(column);
    // Reads and parses both keys for each comparison, which suits a single question; SortRows
    // avoids that cost for whole lists.
    return nr::IsKeyGreater(nr::KeyOf(a, kind, column), nr::KeyOf(b, kind, column), kind);
}

void SVScriptNoteDynamicTableDelegate::SortRows(SVDynamicTableRows& rows, const std::string& column)
{
    const nr::SortKind kind = nr::SortKindOf(column);
    std::vector<nr::SortKey> keys;
    keys.reserve(static_cast<std::size_t>(rows.Size()));
    // keys[i] belongs to the row at index i before sorting, so the comparison below must be given
    // those same indexes.
    for (int stored = 0; stored < rows.Size(); ++stored)
        keys.push_back(nr::KeyOf(rows.At(stored), kind, column));
    rows.SortByIndex([&](int a, int b) {
        // The arguments are swapped to turn "greater" into "comes before". With order numbers 2 at
        // index 0 and 1 at index 1, the call for (1, 0) asks whether 2 is greater than 1, and the
        // row at index 1 goes first.
        return nr::IsKeyGreater(keys[static_cast<std::size_t>(b)], keys[static_cast<std::size_t>(a)], kind);
    });
}

void SVScriptNoteDynamicTableDelegate::DynamicTablePrefs::SaveSort(SVDynamicTable& table, SVScript* script,
                                                                  const std::string& column, bool ascending)
{
    if (!script)
        return;
    // Column and direction go to the script's settings as well as to the table's record, under the
    // same key the two readers below use.
    script->SetTableSortColumn(sv::tables::kScriptNotesTableKey, column);
    script->SetTableSortAscending(sv::tables::kScriptNotesTableKey, ascending);
    sv::tables::WriteRecordSort(table, script, column, ascending);
}

std::string SVScriptNoteDynamicTableDelegate::DynamicTablePrefs::GetStoredSortColumn(SVDynamicTable& table,
                                                                                    SVScript* script)
{
    // The lambda supplies the script's own setting beside the table's record. It reads from the
    // script it is handed, not from the argument, which is not checked for null here.
    return sv::tables::RecordSortColumnOr(table, script, [](const SVScript& kept) {
        return kept.GetTableSortColumn(sv::tables::kScriptNotesTableKey);
    });
}

bool SVScriptNoteDynamicTableDelegate::DynamicTablePrefs::GetStoredSortAscending(SVDynamicTable& table,
                                                                                SVScript* script)
{
    return sv::tables::RecordSortAscendingOr(table, script, [](const SVScript& kept) {
        return kept.IsTableSortAscending(sv::tables::kScriptNotesTableKey);
    });
}
