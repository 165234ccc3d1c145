/*
 * Holds the column side of the characters table: which columns exist, how they look, and how
 * layout and sort are read and saved. Trait and fixed columns share one id space, told apart by
 * the blank that ends a trait id; in the stored layout the blank is dropped and a user type marks
 * the trait instead. mTraitColumns lists the trait ids in use. Reading the stored layout and
 * ColumnsChanged rebuild it, choosing a trait extends it, and ColumnRemoved shrinks it.
 * GetAvailableColumns answers from it, so its result depends on those calls having run before.
 */
#include "model/tables/delegates/SVCharactersDynamicTableDelegate.h"

#include "core/services/prefs/SVExperimentalPreferences.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/navigator/SVNavigatorPalette.h"
#include "model/script/SVScript.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/delegates/SVCharactersTableSupport.h"
#include "model/tables/delegates/SVColumnIdList.h"

#include <algorithm>
#include <set>

namespace sv::tables::characters {

// Compares whole ids, so a trait that shares a command's name is not caught: its column id has a
// blank at the end.
bool IsHeaderCommand(const std::string& id)
{
    using Delegate = SVCharactersDynamicTableDelegate;
    return id == Delegate::kAddTrait || id == Delegate::kHideTrait || id == Delegate::kRenameTrait ||
           id == Delegate::kDeleteTrait || id == Delegate::kShowHideTraits;
}

std::string WithoutTrailingBlanks(std::string text)
{
    // Strips spaces and no other white space; a text of spaces alone becomes empty, which
    // ResolveColumn relies on to reject blank names.
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

// The stored layout's first read in a process resets the navigator-version preference, as every
// read of the navigator's stored settings does; the record is used whatever it holds.
void ReadNavigatorVersion()
{
    (void)ResetPreferenceOnce(SVNavigatorPalette::kVersionFlag, SVNavigatorPalette::kTabbedNavigator);
}

} // namespace sv::tables::characters

namespace ct = sv::tables::characters;

std::vector<std::string> SVCharactersDynamicTableDelegate::GetObservedNotifications() const
{
    // A session that starts on the front document disables the table at once (the panel
    // rebuilds it, and the rebuild asks about the session).
    return {kSessionStarted};
}

const std::vector<std::string>& SVCharactersDynamicTableDelegate::GetFixedColumns()
{
    // Built on first use and kept for the life of the process, so the returned reference stays
    // valid.
    static const std::vector<std::string> fixed = {kCharacter,          kDialogues,          kHighlightColor,
                                                   kHighlightDialogues, kNonSpeakingScenes, kScenes,
                                                   kSpeakingScenes,     kVoice};
    return fixed;
}

std::string SVCharactersDynamicTableDelegate::TraitColumnId(const std::string& traitName)
{
    // Trimming first makes the id the same however many blanks the name ends with: "Age" and "Age
    // " both give "Age ". A trait named "Voice" becomes "Voice " and cannot clash with the fixed
    // column "Voice".
    return ct::WithoutTrailingBlanks(traitName) + " ";
}

int SVCharactersDynamicTableDelegate::GetPresetColumnWidth(const std::string& id) const
{
    if (id == kCharacter)
        return 136;
    if (id == kHighlightColor || id == kHighlightDialogues)
        return 132;
    return id == kVoice ? 98 : 0;
}

int SVCharactersDynamicTableDelegate::GetColumnAlignment(const std::string& id) const
{
    if (ct::IsCountColumn(id))
        return 2;
    return id == kHighlightColor || id == kHighlightDialogues ? 1 : 0;
}

int SVCharactersDynamicTableDelegate::GetColumnKind(const std::string& id) const
{
    // Ids are compared with their blank, so the trait column "Voice " does not get the option menu
    // of "Voice". Ids that match none of these tests end as kComboText.
    if (id == kCharacter)
        return kEditableText;
    if (ct::IsCountColumn(id))
        return kReadOnlyWrappingText;
    if (id == kHighlightColor)
        return kColorMenu;
    if (id == kHighlightDialogues)
        return kCheckBox;
    if (id == kVoice)
        return kOptionMenu;
    return kComboText;
}

SVTableTypes::Column SVCharactersDynamicTableDelegate::MakeColumn(const std::string& id, int flag)
{
    // Choosing a header-menu command never adds a column named after it.
    if (ct::IsHeaderCommand(id))
        return SVDynamicTableDelegate::MakeColumn(kNoColumnName, flag);
    return SVDynamicTableDelegate::MakeColumn(id, flag);
}

std::string SVCharactersDynamicTableDelegate::GetColumnTitle(const std::string& id) const
{
    return ct::WithoutTrailingBlanks(id);
}

std::vector<SVTableTypes::Column> SVCharactersDynamicTableDelegate::GetStoredColumns(SVDynamicTable& table,
                                                                                    SVScript* script)
{
    std::vector<SVTableTypes::Column> columns;
    // Cleared before the early returns, so a missing script or an unreadable record leaves no
    // trait ids from an earlier layout.
    mTraitColumns.clear();
    if (!script)
        return columns;
    ct::ReadNavigatorVersion();
    SCTableColumnList stored;
    if (!sv::tables::ReadRecordColumns(table, script, stored))
        return columns;
    std::set<std::string> taken;
    for (const SCTableColumnInfo& entry : stored) {
        // Traits are tried first. ResolveColumn gives the no-column value for entries without the
        // trait type, and these are then looked up among the fixed columns.
        SVTableTypes::Column column = ResolveColumn(entry);
        if (IsNoColumn(column)) {
            // A stored column the table does not know is left out.
            if (!sv::tables::ListHas(GetFixedColumns(), entry.mName))
                continue;
            column = MakeColumn(entry.mName, 0);
        }
        // The first entry with an id wins and later duplicates are dropped. The no-column test
        // must come first, or its name would be put in the taken set.
        if (IsNoColumn(column) || !taken.insert(column.mName).second)
            continue;
        // A stored width of 0 or less keeps the width MakeColumn gave.
        if (entry.mWidth > 0)
            column.mWidth = entry.mWidth;
        columns.push_back(std::move(column));
    }
    // The character column is the outline and default sort column, so a layout without it gets it
    // at the end. An empty layout stays empty.
    if (!columns.empty() && !taken.contains(kCharacter))
        columns.push_back(MakeColumn(kCharacter, 0));
    return columns;
}

SVTableTypes::Column SVCharactersDynamicTableDelegate::ResolveColumn(const SCTableColumnInfo& entry)
{
    // The stored name has no blank at its end, so the user type is what separates a trait "Voice"
    // from the fixed column "Voice".
    if (entry.mUserType != kTraitColumnType || ct::WithoutTrailingBlanks(entry.mName).empty())
        return NoColumn();
    const std::string id = TraitColumnId(entry.mName);
    // Resolving also registers the trait, once per id, in the order of the stored entries.
    if (!sv::tables::ListHas(mTraitColumns, id))
        mTraitColumns.push_back(id);
    return MakeColumn(id, 0);
}

void SVCharactersDynamicTableDelegate::ColumnsChanged(SVDynamicTable& table, SVScript* script,
                                                      const std::vector<SVTableTypes::Column>& columns)
{
    // Rebuilt from the columns passed in, through InsertColumnAt below. This happens without a
    // script too; just the saving is skipped then.
    mTraitColumns.clear();
    SCTableColumnList stored;
    // InsertColumnAt appends trait columns itself. When it returns false nothing was added, and
    // the column is stored under its plain id with an empty user type.
    for (const SVTableTypes::Column& column : columns)
        if (!InsertColumnAt(stored, column))
            stored.emplace_back(column.mName, column.mWidth, std::string());
    if (!script)
        return;
    // The layout goes to two places, the script's own settings and the table's record;
    // GetStoredColumns reads it back from the record.
    script->SetTableColumns(kTableKey, stored);
    sv::tables::WriteRecordColumns(table, script, stored);
}

bool SVCharactersDynamicTableDelegate::InsertColumnAt(SCTableColumnList& list, const SVTableTypes::Column& column)
{
    if (!IsTraitColumn(column.mName))
        return false;
    if (!sv::tables::ListHas(mTraitColumns, column.mName))
        mTraitColumns.push_back(column.mName);
    // Stores the title without the blank: "Age " is written as "Age" with kTraitColumnType, and
    // ResolveColumn turns it back into "Age ".
    list.emplace_back(GetColumnTitle(column.mName), column.mWidth, kTraitColumnType);
    return true;
}

std::vector<SVTableTypes::Column> SVCharactersDynamicTableDelegate::GetAvailableColumns(SVDynamicTable&)
{
    std::vector<SVTableTypes::Column> columns;
    // Trait columns come first, in the order they were registered, then the fixed ones. Traits of
    // the script that were not registered are absent here; GetColumnGroups lists those as well.
    for (const std::string& id : mTraitColumns)
        columns.push_back(MakeColumn(id, 0));
    for (const std::string& id : GetFixedColumns())
        columns.push_back(MakeColumn(id, 0));
    return columns;
}

SVTableTypes::ColumnGroup SVCharactersDynamicTableDelegate::GetColumnGroups(SVDynamicTable& table)
{
    SVTableTypes::ColumnGroup root;
    for (const std::string& id : GetFixedColumns())
        root.mColumns.emplace_back(MakeColumn(id, 0));
    // A table without a script offers the fixed columns alone and no "Traits" group, as does a
    // script whose traits cannot be had.
    const SVCharacterTraits* traits = table.GetScript() ? GetCurrentTraits() : nullptr;
    if (!traits)
        return root;
    SVTableTypes::ColumnGroup group;
    group.mName = kTraits;
    group.mIsEditable = true;
    // These entries are built directly, not through MakeColumn, so that they carry kTraitMarker.
    // AdjustColumn recognizes a chosen trait by it and makes the real column.
    for (const auto& [name, id] : traits->GetTraits())
        group.mColumns.emplace_back(SVTableTypes::Column(TraitColumnId(name), 0, kTraitMarker, 0));
    root.mColumns.push_back(std::move(group));
    return root;
}

std::unique_ptr<SVTableTypes::Column> SVCharactersDynamicTableDelegate::AdjustColumn(SVDynamicTable&,
                                                                                    const SVTableTypes::Column& column)
{
    // Null means the column needs no adjusting. Both tests must hold, so a trait column already
    // made by MakeColumn passes through unchanged.
    if (column.mType != kTraitMarker || !IsTraitColumn(column.mName))
        return nullptr;
    // Registered here because a trait picked in the chooser may not have been in the stored
    // layout.
    if (!sv::tables::ListHas(mTraitColumns, column.mName))
        mTraitColumns.push_back(column.mName);
    return std::make_unique<SVTableTypes::Column>(MakeColumn(column.mName, 0));
}

std::vector<SVTableTypes::Column> SVCharactersDynamicTableDelegate::GetColumnMenuColumns(SVDynamicTable&)
{
    // Empty because this delegate describes its header menu itself, through GetColumnHeaderMenu.
    return {};
}

std::vector<SVTableTypes::Column> SVCharactersDynamicTableDelegate::GetDefaultColumns(SVScript*)
{
    std::vector<SVTableTypes::Column> columns;
    // The counts and traits are left out of the default layout, which is the same for any script.
    for (const char* id : {kCharacter, kHighlightColor, kHighlightDialogues, kVoice})
        columns.push_back(MakeColumn(id, 0));
    return columns;
}

// Takes the id off the list, so GetAvailableColumns stops returning a trait column that is gone.
void SVCharactersDynamicTableDelegate::ColumnRemoved(const std::string& id) { sv::tables::ListErase(mTraitColumns, id); }

void SVCharactersDynamicTableDelegate::DynamicTablePrefs::SaveSort(SVDynamicTable& table, SVScript* script,
                                                                  const std::string& column, bool ascending)
{
    if (!script)
        return;
    // Column and direction are saved together, in the script's settings and in the table's record,
    // so the two places agree. Without a script neither is touched.
    script->SetTableSortColumn(kTableKey, column);
    script->SetTableSortAscending(kTableKey, ascending);
    sv::tables::WriteRecordSort(table, script, column, ascending);
}

std::string SVCharactersDynamicTableDelegate::DynamicTablePrefs::GetStoredSortColumn(SVDynamicTable& table,
                                                                                    SVScript* script)
{
    // The preference reset comes before the sort is read, as in GetStoredColumns, and is left out
    // when there is no script.
    if (script)
        ct::ReadNavigatorVersion();
    // The lambda reads the value SaveSort put in the script's own settings, under the same key.
    return sv::tables::RecordSortColumnOr(table, script,
                                          [](const SVScript& kept) { return kept.GetTableSortColumn(kTableKey); });
}

bool SVCharactersDynamicTableDelegate::DynamicTablePrefs::GetStoredSortAscending(SVDynamicTable& table,
                                                                                 SVScript* script)
{
    if (script)
        ct::ReadNavigatorVersion();
    // Mirrors GetStoredSortColumn, so that column and direction are looked up in the same way.
    return sv::tables::RecordSortAscendingOr(table, script,
                                             [](const SVScript& kept) { return kept.IsTableSortAscending(kTableKey); });
}
