/*
 * Counts the characters of a script and turns the records into table rows, with filtering, sorting
 * and a cache kept per delegate and script. PrepareRows must run first: it tallies the script text
 * or reuses the kept tally, and sets mData, which the row methods index. GetFilteredRows then asks
 * GetSharedRow for each record, which applies the filter, looks in the cache and calls BuildRow on
 * a miss. Cached rows belong to one particular tally, so they are used only while the slot and
 * mData share the same list.
 */
#include "model/tables/delegates/SVCharactersDynamicTableDelegate.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVNumberFormat.h"
#include "core/strings/SVTextUtilities.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/delegates/SVCharacterDynamicExporter.h"
#include "model/tables/delegates/SVCharactersTableSupport.h"
#include "model/windows/SVSessionDocument.h"

#include <map>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace sv::tables::characters {
namespace {

// What a characters table keeps for one script: the counts and the rows built from them by
// record index. Kept apart per script and per delegate; a slot whose text has gone starts afresh.
struct Slot {
    // Held weakly so that the cache does not keep a closed script's text alive; an expired pointer
    // also shows that the slot is out of date.
    std::weak_ptr<SVSPText> text;
    std::shared_ptr<SVCharactersDynamicTableDelegate::DataList> data;
    // Keyed by position in the data list, not by shown position, so sorting the table differently
    // leaves the cached rows valid.
    std::unordered_map<int, SVDynamicTableRows::RowPtr> rows;
};

using Store = std::map<std::pair<const void*, const SVScript*>, Slot>;

Store& TheStore()
{
    static Store store;
    return store;
}

// Returns the slot for this pair, creating it when needed. The key is only a pair of addresses, so
// the text is compared as well: a script that got a new text, or a new script at an old address,
// starts with an empty slot.
Slot& SlotFor(const SVScript& script, const void* delegate)
{
    Slot& slot = TheStore()[{delegate, &script}];
    const std::shared_ptr<SVSPText> text = script.GetSharedText();
    if (slot.text.lock() != text) {
        slot = Slot();
        slot.text = text;
    }
    return slot;
}

// Lookup that never creates or resets a slot. It returns null for a null script, an unknown pair
// or a slot made for another text.
Slot* FindSlot(const SVScript* script, const void* delegate)
{
    if (!script)
        return nullptr;
    const auto found = TheStore().find({delegate, script});
    if (found == TheStore().end() || found->second.text.lock() != script->GetSharedText())
        return nullptr;
    return &found->second;
}

int Scenes(const SVCharacterData& data) { return static_cast<int>(data.presentScenes.size()); }
int SpeakingScenes(const SVCharacterData& data) { return static_cast<int>(data.speakingScenes.size()); }

// The first record of the text's character list named so ignoring case; null when none.
const SVCharacter* FindVoiceRecord(const SVSPText& text, const std::string& name)
{
    for (const SVCharacter& character : text.GetCuewiseLists().GetCharacters())
        if (sv::EqualsIgnoreCase(character.GetName(), name))
            return &character;
    return nullptr;
}

} // namespace
} // namespace sv::tables::characters

namespace ct = sv::tables::characters;
using SVCharactersTableRow = SVTableTypes::Row;

SVCharactersDynamicTableDelegate::SVCharactersDynamicTableDelegate()
    : mData(std::make_shared<DataList>()), mExporter(std::make_shared<SVCharacterDynamicExporter>())
{
    SetPrefs(std::make_unique<DynamicTablePrefs>());
    SetExporter(mExporter);
}

// Slots are keyed by this object's address, so they are erased here; a later delegate at the same
// address could otherwise pick them up.
SVCharactersDynamicTableDelegate::~SVCharactersDynamicTableDelegate()
{
    ct::Store& store = ct::TheStore();
    for (auto it = store.begin(); it != store.end();)
        it = it->first.first == this ? store.erase(it) : std::next(it);
}

// Brings mData up to date for the script. The tally is made only when the slot has none, so counts
// stay as they are until InvalidateCache or a new text. The gathered notification is sent in both
// cases, but not when the script or its text is missing.
void SVCharactersDynamicTableDelegate::PrepareRows(SVDynamicTable& table, SVScript* script)
{
    if (!script || !script->GetSharedText()) {
        // A fresh list is assigned instead of clearing the old one, because a slot may share that
        // list.
        mData = std::make_shared<DataList>();
        return;
    }
    ct::Slot& slot = ct::SlotFor(*script, this);
    if (!slot.data) {
        // The script text's own tally: no cast-report preferences are read or stored.
        const SVCharacterDataMgr tally(script->GetSharedText());
        auto data = std::make_shared<DataList>();
        data->reserve(static_cast<std::size_t>(tally.GetCount()));
        for (int index = 0; index < tally.GetCount(); ++index)
            data->push_back(tally.GetEntry(index));
        slot.data = std::move(data);
        // Cached rows are found by record index, and an index may mean another character in the
        // new tally.
        slot.rows.clear();
    }
    mData = slot.data;
    const SVCastReportDataGathered gathered(mData);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&gathered, &table));
    // While a collaboration session runs on the front document the table takes no edits.
    table.SetEnabled(!sv::session::IsFrontDocumentInSession());
}

int SVCharactersDynamicTableDelegate::GetRowCount(SVScript*) { return mData ? static_cast<int>(mData->size()) : 0; }

// Makes one cell per fixed column and per trait. Cells that carry just text get the value -1; the
// highlight switch has empty text and carries 1 or 0. Non-speaking scenes are the difference of
// the two counts: 5 scenes with 3 speaking give 2.
SVTableTypes::Row SVCharactersDynamicTableDelegate::BuildRow(const SVCharacterData& data, SVScript* script)
{
    SVCharactersTableRow row;
    const auto put = [&row](const char* id, std::string text, float value = -1.0f) {
        row.emplace(id, SVTableTypes::Cell(id, std::move(text), value));
    };
    put(kCharacter, data.name);
    put(kDialogues, sv::FormatInt(data.dialogues));
    put(kScenes, sv::FormatInt(ct::Scenes(data)));
    put(kSpeakingScenes, sv::FormatInt(ct::SpeakingScenes(data)));
    put(kNonSpeakingScenes, sv::FormatInt(ct::Scenes(data) - ct::SpeakingScenes(data)));
    if (const SVCharacterTraits* traits = script ? script->GetCharacterTraits() : nullptr)
        for (const auto& [name, id] : traits->GetTraits()) {
            const std::string column = TraitColumnId(name);
            row.emplace(column, SVTableTypes::Cell(column, traits->GetCharacterValue(data.name, name), -1.0f));
        }
    if (SVSPText* text = script ? script->GetText() : nullptr) {
        // The entry a character lacks is made here, as drawing would; the document stays
        // unmodified (the list is not the writer's change).
        const CharacterHighlightInfo highlight = text->GetCharacterHighlightList().FindOrAdd(data.name);
        put(kHighlightColor, highlight.colour.ToHexString());
        put(kHighlightDialogues, std::string(), highlight.visible ? 1.0f : 0.0f);
        const SVCharacter* voice = ct::FindVoiceRecord(*text, data.name);
        put(kVoice, voice ? voice->GetActor() : std::string());
    }
    // ApplyCellEdit reads this identifier back from the edited cell to know which character to
    // change.
    row.SetIdentifier(data.name);
    return row;
}

SVTableTypes::Row SVCharactersDynamicTableDelegate::GetRow(int index, SVScript* script, SVDynamicTable& table,
                                                           bool forExport)
{
    // An export row is built afresh and bypasses the cache. A bad index or a record the filter
    // rejects gives an empty row on both paths.
    if (forExport) {
        if (!mData || index < 0 || index >= GetRowCount(script))
            return {};
        const SVCharacterData& data = (*mData)[static_cast<std::size_t>(index)];
        return MatchesFilter(table.GetFilter(), script, table, data) ? BuildRow(data, script) : SVCharactersTableRow();
    }
    const SVDynamicTableRows::RowPtr shared = GetSharedRow(index, script, table);
    return shared ? *shared : SVCharactersTableRow();
}

// Returns null for an index out of range or a filtered record. Otherwise the same immutable row is
// handed out until the slot is dropped, so it shows the values held when it was built.
SVDynamicTableRows::RowPtr SVCharactersDynamicTableDelegate::GetSharedRow(int index, SVScript* script,
                                                                         SVDynamicTable& table)
{
    if (!mData || index < 0 || index >= GetRowCount(script))
        return nullptr;
    const SVCharacterData& data = (*mData)[static_cast<std::size_t>(index)];
    // The filter is asked first: a row cached under other words is never shown past them.
    if (!MatchesFilter(table.GetFilter(), script, table, data))
        return nullptr;
    ct::Slot* slot = ct::FindSlot(script, this);
    // After another script was prepared or the slot was refilled, mData may be a different list,
    // and the same index could name someone else. The row is then built without reading or filling
    // the cache.
    if (slot && slot->data != mData)
        slot = nullptr;
    if (slot) {
        const auto found = slot->rows.find(index);
        if (found != slot->rows.end())
            return found->second;
    }
    auto row = std::make_shared<const SVCharactersTableRow>(BuildRow(data, script));
    if (slot)
        slot->rows[index] = row;
    return row;
}

// Joins the character's visible values into one text and tests the filter words against it, so a
// match may come from several columns together. No words means every row passes.
bool SVCharactersDynamicTableDelegate::MatchesFilter(const std::vector<std::string>& words, SVScript* script,
                                                     SVDynamicTable& table, const SVCharacterData& data)
{
    if (words.empty())
        return true;
    // Closes each value so that neighbours do not run together: 1 dialogue and 2 scenes must not
    // read as 12.
    constexpr char kSeparator = '\x1B';
    std::unordered_set<std::string> visible;
    std::string text;
    for (const SVTableTypes::Column& column : table.GetColumns(false)) {
        const std::string id = ct::Trimmed(column.mName);
        visible.insert(id);
        if (id == kCharacter)
            text += data.name;
        else if (id == kDialogues)
            text += sv::FormatInt(data.dialogues);
        else if (id == kScenes)
            text += sv::FormatInt(ct::Scenes(data));
        else if (id == kSpeakingScenes)
            text += sv::FormatInt(ct::SpeakingScenes(data));
        else if (id == kNonSpeakingScenes)
            text += sv::FormatInt(ct::Scenes(data) - ct::SpeakingScenes(data));
        else
            continue;
        text += kSeparator;
    }
    if (const SVCharacterTraits* traits = script ? script->GetCharacterTraits() : nullptr)
        for (const auto& [name, id] : traits->GetTraits())
            if (visible.contains(ct::Trimmed(name))) {
                text += traits->GetCharacterValue(data.name, name);
                text += kSeparator;
            }
    if (visible.contains(kVoice))
        if (const SVSPText* scriptText = script ? script->GetText() : nullptr)
            if (const SVCharacter* voice = ct::FindVoiceRecord(*scriptText, data.name)) {
                text += voice->GetActor();
                text += kSeparator;
            }
    return MatchesAllWords(words, text);
}

// Strict "comes after" test for sorting: it is false for equal rows. An empty column name sorts by
// character.
bool SVCharactersDynamicTableDelegate::IsRowGreater(const SVTableTypes::Row& a, const SVTableTypes::Row& b,
                                                    const std::string& column)
{
    const std::string& id = column.empty() ? std::string(kCharacter) : column;
    int order = 0;
    // Counts are compared as numbers, since as text "10" would come before "9".
    if (ct::IsCountColumn(id)) {
        const int left = sv::ParseInt(GetCellString(a, id));
        const int right = sv::ParseInt(GetCellString(b, id));
        order = left < right ? -1 : (left > right ? 1 : 0);
    } else {
        order = sv::CompareIgnoreCase(GetCellString(a, id), GetCellString(b, id));
    }
    // Equal values fall back to the character name, so characters with the same count keep a
    // definite order.
    if (order == 0) {
        const std::string left = GetCellString(a, kCharacter);
        const std::string right = GetCellString(b, kCharacter);
        order = sv::CompareIgnoreCase(left, right);
        // Names that differ in letter case alone are told apart by their bytes.
        if (order == 0)
            order = left.compare(right);
    }
    return order > 0;
}

// Drops this delegate's slots for all scripts but leaves mData alone. Until PrepareRows runs
// again, rows are still built from the old records, without caching.
void SVCharactersDynamicTableDelegate::InvalidateCache()
{
    ct::Store& store = ct::TheStore();
    for (auto it = store.begin(); it != store.end();)
        it = it->first.first == this ? store.erase(it) : std::next(it);
}

// Unlike InvalidateCache, this empties the slots of every delegate.
void SVCharactersDynamicTableDelegate::ClearRowCaches() { ct::TheStore().clear(); }

// True only when the current list is the slot's own, has records and at least one row has been
// cached from it.
bool SVCharactersDynamicTableDelegate::FiltersRows(SVScript* script)
{
    const ct::Slot* slot = ct::FindSlot(script, this);
    return slot && slot->data && !slot->data->empty() && !slot->rows.empty() && slot->data == mData;
}

// Goes through the records in tally order and sorts afterwards by the table's sort column. The
// filter is applied inside GetSharedRow, which returns null for a rejected record.
SVDynamicTableRows SVCharactersDynamicTableDelegate::GetFilteredRows(SVDynamicTable& table, SVScript* script)
{
    SVDynamicTableRows rows;
    const int count = GetRowCount(script);
    for (int index = 0; index < count; ++index)
        rows.Add(GetSharedRow(index, script, table));
    SortRows(rows, table.GetSortColumn());
    return rows;
}
