/*
 * Makes, stores, offers and drops the columns of the tags table. A custom column is known by its
 * id, the name with one trailing blank for a tag or two for a category, and by its entry in
 * mTagColumns or mCategoryColumns. Alignment, kind, storing and removal consult these lists, so an
 * id has to be listed before they treat it as custom. In storage a column has its bare name and a
 * user type, from which ResolveColumn rebuilds the id. When tags are edited or deleted, columns
 * without a matching tag or category are removed through the table remembered in mTable.
 */
#include "model/tables/delegates/SVTagsDynamicTableDelegate.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/tables/SVDefaultTableColumns.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVTextUtilities.h"
#include "model/script/SVScript.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/delegates/SVColumnIdList.h"
#include "model/tables/delegates/SVDynamicTableDelegatePrefsTags.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/display/SVTagsPickerDlgFactory.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using Column = SVTableTypes::Column;
constexpr char kTagItemWasDeleted[] = "Tag Item Was Deleted";
constexpr char kTagItemWasEdited[] = "Tag Item Was Edited";

void SortIgnoringCase(std::vector<std::string>& names)
{
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return sv::CompareIgnoreCase(a, b) < 0; });
}

} // namespace

// Registers for the two notifications that Notify acts on; the destructor ends the registration.
SVTagsDynamicTableDelegate::SVTagsDynamicTableDelegate()
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    centre.AddObserver(this, kTagItemWasDeleted);
    centre.AddObserver(this, kTagItemWasEdited);
    SetPrefs(std::make_unique<SVDynamicTableDelegatePrefsTags>());
}

// The notification centre was given a pointer to this object, so it must be taken off the list
// before the object is gone, or a later notification would reach a destroyed delegate.
SVTagsDynamicTableDelegate::~SVTagsDynamicTableDelegate()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
}

// Trims before adding the blank, so a name and an id made from it give the same result: "Lamp" and
// "Lamp " both become "Lamp ".
std::string SVTagsDynamicTableDelegate::MakeTagColumnId(const std::string& name)
{
    std::string id = name;
    sv::TrimRight(id, " ");
    return id + " ";
}

// The second blank keeps a category column apart from a tag column of the same name: a tag Props
// has the id "Props " and a category Props the id "Props  ".
std::string SVTagsDynamicTableDelegate::MakeCategoryColumnId(const std::string& name)
{
    std::string id = name;
    sv::TrimRight(id, " ");
    return id + "  ";
}

// Undoes both id forms by dropping all trailing blanks, so the result no longer tells a tag from a
// category; use the id where that matters.
std::string SVTagsDynamicTableDelegate::GetColumnName(const std::string& id)
{
    std::string name = id;
    sv::TrimRight(name, " ");
    return name;
}

std::string SVTagsDynamicTableDelegate::GetColumnTitle(const std::string& id) const { return GetColumnName(id); }

bool SVTagsDynamicTableDelegate::IsTagColumn(const std::string& id) const
{
    return sv::tables::ListHas(mTagColumns, id);
}

bool SVTagsDynamicTableDelegate::IsCategoryColumn(const std::string& id) const
{
    return sv::tables::ListHas(mCategoryColumns, id);
}

// The order here is the order in which GetColumnMenuColumns lists these columns.
const std::vector<std::string>& SVTagsDynamicTableDelegate::GetFixedColumns() const
{
    static const std::vector<std::string> fixed = {kOrderColumn, kColorColumn, kIntro,  kLength,  kLocation,
                                                   kPage,        kSceneNumber, kTime,   kTitle,   kScript,
                                                   kSummary,     kTags,        kTagCategories};
    return fixed;
}

int SVTagsDynamicTableDelegate::GetPresetColumnWidth(const std::string& id) const
{
    static const std::map<std::string, int> widths = {
        {kPage, 48},         {kSceneNumber, 64},   {kIntro, 50}, {kLocation, 260}, {kTime, 90},
        {kLength, 60},       {"Synopsis", 360},    {"Cast Members", 360},          {kTags, 360},
        {kOrderColumn, 66}};
    const auto found = widths.find(id);
    // Ids without a preset here, custom tag and category columns among them, get the base
    // delegate's width.
    return found != widths.end() ? found->second : SVSceneDynamicTableDelegate::GetPresetColumnWidth(id);
}

int SVTagsDynamicTableDelegate::GetColumnAlignment(const std::string& id) const
{
    if (id == kTags)
        return 0;
    // The id is normalised first, so a tag column is recognised by its bare name as well as by its
    // id.
    if (IsTagColumn(MakeTagColumnId(id)))
        return 2;
    return SVSceneDynamicTableDelegate::GetColumnAlignment(id);
}

int SVTagsDynamicTableDelegate::GetColumnKind(const std::string& id) const
{
    if (IsTagColumn(id) || IsCategoryColumn(id) || id == kTags || id == kTagCategories)
        return kReadOnlyWrappingText;
    return SVSceneDynamicTableDelegate::GetColumnKind(id);
}

// The ids kShowTag and kShowCategory are requests to pick a tag or category: the picker supplies
// the name, and the new id is recorded before the column is made. There is no column when no
// picker is set, nothing was picked or the column is already listed. Any other id is passed on and
// is not added to a list.
SVTableTypes::Column SVTagsDynamicTableDelegate::MakeColumn(const std::string& id, int flag)
{
    std::string made = id;
    if (id == kShowTag || id == kShowCategory) {
        const SVTagsPickerDlgFactory::Holder& picker = SVTagsPickerDlgFactory::GetInstance();
        const bool tag = id == kShowTag;
        const std::string name = !picker ? std::string() : tag ? picker->PickTag() : picker->PickCategory();
        if (name.empty())
            return NoColumn();
        made = tag ? MakeTagColumnId(name) : MakeCategoryColumnId(name);
        std::vector<std::string>& list = tag ? mTagColumns : mCategoryColumns;
        // Picking Lamp a second time finds "Lamp " in the list and gives no column, so one tag
        // cannot have two columns from the picker.
        if (sv::tables::ListHas(list, made))
            return NoColumn();
        list.push_back(made);
    }
    return SVDynamicTableDelegate::MakeColumn(made, flag);
}

// Stored names lack the trailing blanks, so the user type alone tells whether the entry is a tag
// or a category. The rebuilt id is listed before MakeColumn is called, so that the checks based on
// the lists already recognise it.
SVTableTypes::Column SVTagsDynamicTableDelegate::ResolveColumn(const SCTableColumnInfo& entry)
{
    if (entry.mUserType == kTagColumnType && !entry.mName.empty()) {
        mTagColumns.push_back(MakeTagColumnId(entry.mName));
        return MakeColumn(mTagColumns.back(), 0);
    }
    if (entry.mUserType == kCategoryColumnType && !entry.mName.empty()) {
        mCategoryColumns.push_back(MakeCategoryColumnId(entry.mName));
        return MakeColumn(mCategoryColumns.back(), 0);
    }
    return SVSceneDynamicTableDelegate::ResolveColumn(entry);
}

std::vector<SVTableTypes::Column> SVTagsDynamicTableDelegate::GetStoredColumns(SVDynamicTable& table, SVScript* script)
{
    mTable = &table;
    // The lists must describe only the columns about to be read; ids left from an earlier read
    // would still be taken for custom columns.
    mTagColumns.clear();
    mCategoryColumns.clear();
    return SVSceneDynamicTableDelegate::GetStoredColumns(table, script);
}

// The counterpart of ResolveColumn: "Lamp " is stored as "Lamp" with kTagColumnType. The type has
// to go along, because the bare name no longer shows what the column was.
bool SVTagsDynamicTableDelegate::InsertColumnAt(SCTableColumnList& list, const SVTableTypes::Column& column)
{
    if (IsTagColumn(column.mName)) {
        list.emplace_back(GetColumnName(column.mName), column.mWidth, kTagColumnType);
        return true;
    }
    if (IsCategoryColumn(column.mName)) {
        list.emplace_back(GetColumnName(column.mName), column.mWidth, kCategoryColumnType);
        return true;
    }
    return SVSceneDynamicTableDelegate::InsertColumnAt(list, column);
}

// Saves the columns in two places, in the script itself and through WriteRecordColumns, both from
// the same list. Without a script nothing is saved, but the table is still remembered.
void SVTagsDynamicTableDelegate::ColumnsChanged(SVDynamicTable& table, SVScript* script,
                                                const std::vector<SVTableTypes::Column>& columns)
{
    mTable = &table;
    if (!script)
        return;
    const SCTableColumnList stored = StoredListOf(columns);
    script->SetTagsTableColumns(stored);
    sv::tables::WriteRecordColumns(table, script, stored);
}

// Forgets the id of a custom column that was taken out. Without this MakeColumn would find it
// still listed and refuse to add the same tag or category again.
void SVTagsDynamicTableDelegate::ColumnRemoved(const std::string& id)
{
    if (IsTagColumn(id))
        sv::tables::ListErase(mTagColumns, id);
    else if (IsCategoryColumn(id))
        sv::tables::ListErase(mCategoryColumns, id);
    else
        SVSceneDynamicTableDelegate::ColumnRemoved(id);
}

SCTableColumnList SVTagsDynamicTableDelegate::GetDefaultColumnSettings() const
{
    SCTableColumnList list;
    // Only the names come from the shared defaults; the widths are this delegate's own presets.
    for (const SCTableColumnInfo& entry : sv::tables::TagsTableDefaultColumns())
        list.emplace_back(entry.mName, GetPresetColumnWidth(entry.mName), std::string());
    return list;
}

// The script is not used, which is why GetAvailableColumns can pass null.
std::vector<SVTableTypes::Column> SVTagsDynamicTableDelegate::GetDefaultColumns(SVScript*)
{
    std::vector<Column> columns;
    for (const SCTableColumnInfo& entry : GetDefaultColumnSettings())
        columns.push_back(MakeColumn(entry.mName, 0));
    return columns;
}

std::vector<SVTableTypes::Column> SVTagsDynamicTableDelegate::GetAvailableColumns(SVDynamicTable&)
{
    return GetDefaultColumns(nullptr);
}

std::vector<SVTableTypes::Column> SVTagsDynamicTableDelegate::GetColumnMenuColumns(SVDynamicTable&)
{
    // The two picker entries are made as plain columns, since MakeColumn would call the picker
    // while the menu is still being built.
    std::vector<Column> columns = {MakePlainColumn(kShowTag), MakePlainColumn(kShowCategory),
                                   SVDynamicTableDelegate::MakeColumn(kSeparatorName, 0)};
    // A copy is sorted, so the member lists keep their own order. Tag and category columns are
    // mixed in one alphabetical block, and the separator after it appears only when there is such
    // a block.
    std::vector<std::string> custom = mTagColumns;
    custom.insert(custom.end(), mCategoryColumns.begin(), mCategoryColumns.end());
    if (!custom.empty()) {
        SortIgnoringCase(custom);
        for (const std::string& id : custom)
            if (id != kTags && id != kTagCategories)
                columns.push_back(MakeColumn(id, 0));
        columns.push_back(SVDynamicTableDelegate::MakeColumn(kSeparatorName, 0));
    }
    for (const std::string& id : GetFixedColumns())
        columns.push_back(MakeColumn(id, 0));
    return columns;
}

// Adds two groups to those of the base: one entry for each distinct tag name and one for each
// distinct category name in the script. Without a tag manager the base groups are returned alone.
SVTableTypes::ColumnGroup SVTagsDynamicTableDelegate::GetColumnGroups(SVDynamicTable& table)
{
    SVTableTypes::ColumnGroup root = SVSceneDynamicTableDelegate::GetColumnGroups(table);
    SVScript* script = table.GetScript();
    const SVTagManager* manager = script ? script->GetTagManager() : nullptr;
    if (!manager)
        return root;
    // Counts the texts in upper case to find those shared by several definitions. Lamp in Props
    // and LAMP in Lighting give a count of 2, so both names get their category added; a single
    // Rope stays bare. AddTagCells takes such a name apart again.
    std::map<std::string, int> counts;
    for (const auto& [id, definition] : manager->GetTagDefinitions()) {
        std::string upper = definition.GetText();
        sv::ToUpper(upper);
        ++counts[upper];
    }
    // The set sorts the names and merges equal ones, such as a repeated text whose definitions
    // have no category to tell them apart.
    std::set<std::string> names;
    for (const auto& [id, definition] : manager->GetTagDefinitions()) {
        std::string upper = definition.GetText();
        sv::ToUpper(upper);
        const SVTagCategory* category = manager->FindTagCategory(definition.GetCategory());
        if (counts[upper] > 1 && category)
            names.insert(definition.GetText() + SVTagsPickerDlgFactory::kTagSuffixSeparator + category->GetName());
        else
            names.insert(definition.GetText());
    }
    SVTableTypes::ColumnGroup tags;
    tags.mName = kTags;
    // The marker type says that this is an offer and not yet a column of the table; the id is not
    // listed until AdjustColumn receives the entry.
    for (const std::string& name : names)
        tags.mColumns.emplace_back(Column(MakeTagColumnId(name), 0, kTagMarker, 0));
    std::set<std::string> categoryNames;
    for (const auto& [id, category] : manager->GetTagCategories())
        categoryNames.insert(category.GetName());
    SVTableTypes::ColumnGroup categories;
    categories.mName = kTagCategories;
    for (const std::string& name : categoryNames)
        categories.mColumns.emplace_back(Column(MakeCategoryColumnId(name), 0, kCategoryMarker, 0));
    root.mColumns.push_back(std::move(tags));
    root.mColumns.push_back(std::move(categories));
    return root;
}

// Turns a marked group entry into a real column and lists its id if it is new. Unlike the picker
// path in MakeColumn, an id already listed still gives a column. Columns without a marker are left
// to the base.
std::unique_ptr<SVTableTypes::Column> SVTagsDynamicTableDelegate::AdjustColumn(SVDynamicTable& table,
                                                                             const SVTableTypes::Column& column)
{
    if (column.mType == kCategoryMarker || column.mType == kTagMarker) {
        const bool tag = column.mType == kTagMarker;
        const std::string id = tag ? MakeTagColumnId(column.mName) : MakeCategoryColumnId(column.mName);
        std::vector<std::string>& list = tag ? mTagColumns : mCategoryColumns;
        if (!sv::tables::ListHas(list, id))
            list.push_back(id);
        return std::make_unique<Column>(MakeColumn(id, 0));
    }
    return SVSceneDynamicTableDelegate::AdjustColumn(table, column);
}

void SVTagsDynamicTableDelegate::PrepareRows(SVDynamicTable& table, SVScript* script)
{
    // A borrowed pointer, also set by GetStoredColumns and ColumnsChanged. Notify is given no
    // table, so it works on the last one seen here.
    mTable = &table;
    SVSceneDynamicTableDelegate::PrepareRows(table, script);
}

void SVTagsDynamicTableDelegate::Notify(const SVNotification& notification)
{
    const std::string name = notification.GetName();
    if (name == kTagItemWasDeleted || name == kTagItemWasEdited)
        RemoveStaleColumns();
}

// Takes out the columns whose tag or category the script no longer has. Nothing happens before a
// table has been seen, or while its script or tag manager is missing.
void SVTagsDynamicTableDelegate::RemoveStaleColumns()
{
    SVScript* script = mTable ? mTable->GetScript() : nullptr;
    const SVTagManager* manager = script ? script->GetTagManager() : nullptr;
    if (!manager)
        return;
    const auto remove = [&](const std::string& id) {
        if (!mTable->HasColumn(id))
            return;
        // The table tells this delegate (ColumnRemoved), which forgets the id.
        mTable->RemoveColumnAndSave(id);
    };
    // Both loops walk a copy, because removing a column leads to ColumnRemoved, which erases from
    // the member list and would invalidate the iteration.
    for (const std::string& id : std::vector<std::string>(mCategoryColumns))
        if (!manager->FindTagCategoryByName(GetColumnName(id), true))
            remove(id);
    for (const std::string& id : std::vector<std::string>(mTagColumns)) {
        std::string name = GetColumnName(id);
        const std::size_t suffix = name.find(SVTagsPickerDlgFactory::kTagSuffixSeparator);
        // Only the tag's text is looked up, without regard to case. A column named Lamp with the
        // category Props is kept as long as some definition has the text Lamp, in whichever
        // category.
        if (suffix != std::string::npos)
            name.resize(suffix);
        const auto& definitions = manager->GetTagDefinitions();
        const bool known = std::any_of(definitions.begin(), definitions.end(), [&](const auto& entry) {
            return sv::EqualsIgnoreCase(entry.second.GetText(), name);
        });
        if (!known)
            remove(id);
    }
}
