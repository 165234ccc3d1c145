/*
 * Manages the columns of the scenes table: their looks, the lists offered to the user, and their
 * way into and out of the document. Character and arc columns exist through two member lists, and
 * an id's kind and alignment depend on them, so a name has to be listed before its column is made.
 * Names enter the lists from the picker, the chooser or the stored layout, and leave through
 * ColumnRemoved. ColumnsChanged stores the layout that GetStoredColumns later reads back.
 */
#include "model/tables/delegates/SVSceneDynamicTableDelegate.h"

#include "core/services/tables/SVDefaultTableColumns.h"
#include "core/strings/SVCase.h"
#include "model/dialogs/SVCharacterPickerDlgFactory.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/delegates/SVColumnIdList.h"

#include <algorithm>
#include <set>

namespace {

using Column = SVTableTypes::Column;
using Delegate = SVSceneDynamicTableDelegate;

// The script's cast names in script order, each once.
std::vector<std::string> CastNames(SVScript* script)
{
    std::vector<std::string> names;
    if (!script)
        return names;
    // The set finds repeats while the vector keeps script order. Names are compared exactly, so
    // two spellings that differ in case both stay.
    std::set<std::string> seen;
    for (const SVCastMember& member : SVCastListUtils(script).GetScriptCastList())
        if (seen.insert(member.GetName()).second)
            names.push_back(member.GetName());
    return names;
}

} // namespace

// 0 means there is no preset, which is the answer for character and arc columns.
int SVSceneDynamicTableDelegate::GetPresetColumnWidth(const std::string& id) const
{
    static const std::vector<std::pair<std::string, int>> widths = {
        {kOrderColumn, 65}, {kPage, 60}, {kScript, 250}, {kTitle, 100}, {kColorColumn, 50}, {kIntro, 60},
        {kLocation, 100}, {kTime, 61}, {kSceneNumber, 76}, {kLength, 71}, {kSummary, 250}};
    for (const auto& [name, width] : widths)
        if (name == id)
            return width;
    return 0;
}

int SVSceneDynamicTableDelegate::GetColumnAlignment(const std::string& id) const
{
    if (id == kLength)
        return 0;
    if (id == kColorColumn || IsCharacterColumn(id))
        return 1;
    return SVDynamicTableDelegate::GetColumnAlignment(id);
}

// Arc columns have no case of their own and end up as editable text, like "Script", "Title" and
// "Scene #".
int SVSceneDynamicTableDelegate::GetColumnKind(const std::string& id) const
{
    if (id == kColorColumn)
        return kColorMenu;
    if (IsCharacterColumn(id))
        return kIconToggle;
    if (id == kOrderColumn || id == kLength || id == kPage)
        return kReadOnlyWrappingText;
    if (id == kIntro || id == kLocation || id == kTime)
        return kComboText;
    if (id == kSummary)
        return kRichText;
    return kEditableText;
}

int SVSceneDynamicTableDelegate::GetColumnValueKind(const std::string& id) const
{
    if (id == kLength)
        return 2;
    return id == kColorColumn ? 1 : 0;
}

// Besides filling the menus, this list decides which plain names GetStoredColumns accepts from a
// stored layout.
const std::vector<std::string>& SVSceneDynamicTableDelegate::GetFixedColumns() const
{
    static const std::vector<std::string> fixed = {kOrderColumn, kColorColumn, kIntro,  kLength, kLocation, kPage,
                                                   kSceneNumber, kScript,      kSummary, kTime,  kTitle};
    return fixed;
}

bool SVSceneDynamicTableDelegate::IsCharacterColumn(const std::string& id) const
{
    return sv::tables::ListHas(mCharacterColumns, id);
}

bool SVSceneDynamicTableDelegate::IsArcColumn(const std::string& id) const
{
    return sv::tables::ListHas(mArcColumns, id);
}

std::string SVSceneDynamicTableDelegate::ArcCharacterName(const std::string& id)
{
    // "ANNA'S ARC" gives "ANNA". The last match is taken, so a name that holds the suffix text
    // itself stays whole. The bare suffix, found at 0, has no character and gives an empty name.
    const std::size_t at = id.rfind(kArcSuffix);
    if (at == std::string::npos || at == 0)
        return {};
    return id.substr(0, at);
}

SVTableTypes::Column SVSceneDynamicTableDelegate::MakePlainColumn(const std::string& id) const
{
    return {id, GetColumnAlignment(id), GetColumnKind(id), GetColumnWidth(id)};
}

// For the two "Show Character" ids this opens the picker and adds to the member lists, so it is
// not a plain lookup. Other ids go straight to the base.
SVTableTypes::Column SVSceneDynamicTableDelegate::MakeColumn(const std::string& id, int flag)
{
    std::string made = id;
    if (id == kShowCharacter || id == kShowCharacterArc) {
        const bool arc = id == kShowCharacterArc;
        std::string name = SVCharacterPickerDlgFactory::PickCharacter(arc ? "Show Character Arc" : "Show Character");
        if (name.empty())
            return NoColumn();
        // Columns are told apart by their ids, so a name is compared as it will be shown.
        sv::ToUpper(name);
        if (arc)
            name += kArcSuffix;
        std::vector<std::string>& list = arc ? mArcColumns : mCharacterColumns;
        // A column that is already listed is not made twice. Picking "Anna" for an arc gives
        // "ANNA'S ARC", and picking it again ends here.
        if (sv::tables::ListHas(list, name))
            return NoColumn();
        // Listed before the base makes the column, so that lookups by id already see a character
        // or arc column.
        list.push_back(name);
        made = name;
    }
    return SVDynamicTableDelegate::MakeColumn(made, flag);
}

// An id in neither list, such as a fixed column's, changes nothing, because ListErase ignores what
// it does not find.
void SVSceneDynamicTableDelegate::ColumnRemoved(const std::string& id)
{
    if (IsCharacterColumn(id))
        sv::tables::ListErase(mCharacterColumns, id);
    else
        sv::tables::ListErase(mArcColumns, id);
}

// The stored user type alone tells custom columns from plain ones. For a plain entry NoColumn is
// the normal answer, and GetStoredColumns then tries the fixed names.
SVTableTypes::Column SVSceneDynamicTableDelegate::ResolveColumn(const SCTableColumnInfo& entry)
{
    if (entry.mName.empty())
        return NoColumn();
    if (entry.mUserType == kCharacterColumnType) {
        mCharacterColumns.push_back(entry.mName);
        return MakeColumn(entry.mName, 0);
    }
    if (entry.mUserType == kArcColumnType) {
        // Arcs are stored under the character's name, so the suffix InsertColumnAt took off is put
        // back: "ANNA" becomes "ANNA'S ARC".
        mArcColumns.push_back(entry.mName + kArcSuffix);
        return MakeColumn(entry.mName + kArcSuffix, 0);
    }
    return NoColumn();
}

std::vector<SVTableTypes::Column> SVSceneDynamicTableDelegate::GetStoredColumns(SVDynamicTable& table,
                                                                                SVScript* script)
{
    std::vector<Column> columns;
    if (!script)
        return columns;
    // ResolveColumn appends to both lists, so they have to be empty before a layout is read, or
    // names from the previous one would stay.
    mCharacterColumns.clear();
    mArcColumns.clear();
    SCTableColumnList stored;
    if (!sv::tables::ReadRecordColumns(table, script, stored))
        return columns;
    const std::vector<std::string>& fixed = GetFixedColumns();
    bool hasKey = false;
    std::set<std::string> taken;
    for (const SCTableColumnInfo& entry : stored) {
        Column column = ResolveColumn(entry);
        if (IsNoColumn(column)) {
            // A stored column the table does not know is left out.
            if (!sv::tables::ListHas(fixed, entry.mName))
                continue;
            column = MakeColumn(entry.mName, 0);
        }
        // The first entry of a name wins; a later one is dropped together with its width.
        if (IsNoColumn(column) || !taken.insert(column.mName).second)
            continue;
        // A stored width of 0 or less keeps the width the column was made with.
        if (entry.mWidth > 0)
            column.mWidth = entry.mWidth;
        hasKey = hasKey || column.mName == GetOutlineColumn();
        columns.push_back(std::move(column));
    }
    // A layout without the outline column gets it at the end. An empty result stays empty, so the
    // caller can tell that nothing usable was stored.
    if (!columns.empty() && !hasKey)
        columns.push_back(MakeColumn(GetOutlineColumn(), 0));
    return columns;
}

// Writes custom columns in the form ResolveColumn reads back. False means the column is a plain
// one and nothing was added.
bool SVSceneDynamicTableDelegate::InsertColumnAt(SCTableColumnList& list, const SVTableTypes::Column& column)
{
    if (IsCharacterColumn(column.mName)) {
        list.emplace_back(column.mName, column.mWidth, kCharacterColumnType);
        return true;
    }
    if (IsArcColumn(column.mName)) {
        list.emplace_back(ArcCharacterName(column.mName), column.mWidth, kArcColumnType);
        return true;
    }
    return false;
}

void SVSceneDynamicTableDelegate::ColumnsChanged(SVDynamicTable& table, SVScript* script,
                                                 const std::vector<SVTableTypes::Column>& columns)
{
    if (!script)
        return;
    // One list is built and written to both the script's settings and the table's record, so the
    // two hold the same layout.
    const SCTableColumnList stored = StoredListOf(columns);
    script->SetTableColumns(sv::tables::kScenesTableKey, stored);
    sv::tables::WriteRecordColumns(table, script, stored);
}

SCTableColumnList SVSceneDynamicTableDelegate::StoredListOf(const std::vector<SVTableTypes::Column>& columns)
{
    SCTableColumnList stored;
    for (const Column& column : columns)
        if (!InsertColumnAt(stored, column))
            stored.emplace_back(column.mName, column.mWidth, std::string());
    return stored;
}

std::vector<std::string> SVSceneDynamicTableDelegate::CustomColumnsSorted() const
{
    // Sorts a copy, so the member lists keep the order in which columns were added. Characters and
    // arcs mix: "ANNA", "ANNA'S ARC", "BOB".
    std::vector<std::string> custom = mCharacterColumns;
    custom.insert(custom.end(), mArcColumns.begin(), mArcColumns.end());
    std::sort(custom.begin(), custom.end());
    return custom;
}

std::vector<SVTableTypes::Column> SVSceneDynamicTableDelegate::GetAvailableColumns(SVDynamicTable&)
{
    std::vector<Column> columns;
    for (const std::string& id : CustomColumnsSorted())
        columns.push_back(MakePlainColumn(id));
    // The separator divides custom from fixed columns and is left out when there are no custom
    // ones.
    if (!columns.empty())
        columns.push_back(SVDynamicTableDelegate::MakeColumn(kSeparatorName, 0));
    for (const std::string& id : GetFixedColumns())
        columns.push_back(MakePlainColumn(id));
    return columns;
}

std::vector<SVTableTypes::Column> SVSceneDynamicTableDelegate::GetColumnMenuColumns(SVDynamicTable& table)
{
    // MakePlainColumn is needed here: this class's MakeColumn would open the character picker for
    // these two ids while the menu is still being built.
    std::vector<Column> columns = {MakePlainColumn(kShowCharacter), MakePlainColumn(kShowCharacterArc),
                                   SVDynamicTableDelegate::MakeColumn(kSeparatorName, 0)};
    const std::vector<Column> available = GetAvailableColumns(table);
    columns.insert(columns.end(), available.begin(), available.end());
    return columns;
}

// The fixed columns except "Summary", in display order rather than alphabetically.
std::vector<SVTableTypes::Column> SVSceneDynamicTableDelegate::GetDefaultColumns(SVScript*)
{
    std::vector<Column> columns;
    for (const char* id : {kOrderColumn, kPage, kScript, kTitle, kColorColumn, kIntro, kLocation, kTime, kSceneNumber,
                           kLength})
        columns.push_back(MakePlainColumn(id));
    return columns;
}

// Without a script the groups hold the fixed columns alone. With one, each cast name is offered
// both as a character and as an arc, whether or not its column is already shown.
SVTableTypes::ColumnGroup SVSceneDynamicTableDelegate::GetColumnGroups(SVDynamicTable& table)
{
    SVTableTypes::ColumnGroup root;
    for (const std::string& id : GetFixedColumns())
        root.mColumns.emplace_back(MakePlainColumn(id));
    SVScript* script = table.GetScript();
    if (!script)
        return root;
    const std::vector<std::string> names = CastNames(script);
    SVTableTypes::ColumnGroup characters;
    characters.mName = "Characters";
    SVTableTypes::ColumnGroup arcs;
    arcs.mName = "Character Arcs";
    for (const std::string& name : names) {
        // The marker sits where the column kind belongs. AdjustColumn recognises it there and
        // swaps in a real column once the user has chosen.
        characters.mColumns.emplace_back(Column(name, 1, kCharacterMarker, 0));
        arcs.mColumns.emplace_back(Column(name + kArcSuffix, 0, kArcMarker, 0));
    }
    root.mColumns.push_back(std::move(characters));
    root.mColumns.push_back(std::move(arcs));
    return root;
}

std::unique_ptr<SVTableTypes::Column> SVSceneDynamicTableDelegate::AdjustColumn(SVDynamicTable&,
                                                                              const SVTableTypes::Column& column)
{
    // Null means the column carries no marker and needs no replacement.
    if (column.mType != kCharacterMarker && column.mType != kArcMarker)
        return nullptr;
    std::vector<std::string>& list = column.mType == kArcMarker ? mArcColumns : mCharacterColumns;
    // Has to come before MakePlainColumn, which finds the kind through these lists. An unlisted
    // character would come out as editable text instead of an icon toggle.
    if (!sv::tables::ListHas(list, column.mName))
        list.push_back(column.mName);
    return std::make_unique<Column>(MakePlainColumn(column.mName));
}

void SVSceneDynamicTableDelegate::DynamicTablePrefs::SaveSort(SVDynamicTable& table, SVScript* script,
                                                             const std::string& column, bool ascending)
{
    // Without a script nothing is saved; otherwise the sort goes to the script's scenes settings
    // and to the table's record.
    if (!script)
        return;
    script->SetTableSortColumn(sv::tables::kScenesTableKey, column);
    script->SetTableSortAscending(sv::tables::kScenesTableKey, ascending);
    sv::tables::WriteRecordSort(table, script, column, ascending);
}

std::string SVSceneDynamicTableDelegate::DynamicTablePrefs::GetStoredSortColumn(SVDynamicTable& table,
                                                                               SVScript* script)
{
    // The getter reads the same scenes key that SaveSort writes.
    return sv::tables::RecordSortColumnOr(table, script, [](const SVScript& kept) {
        return kept.GetTableSortColumn(sv::tables::kScenesTableKey);
    });
}

bool SVSceneDynamicTableDelegate::DynamicTablePrefs::GetStoredSortAscending(SVDynamicTable& table, SVScript* script)
{
    return sv::tables::RecordSortAscendingOr(table, script, [](const SVScript& kept) {
        return kept.IsTableSortAscending(sv::tables::kScenesTableKey);
    });
}
