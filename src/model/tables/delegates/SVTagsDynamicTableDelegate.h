#pragma once

#include "core/services/notify/SVObserver.h"
#include "model/tables/delegates/SVSceneDynamicTableDelegate.h"

#include <string>
#include <vector>

class SVTagManager;

// The delegate of the navigator's tags table (which also serves its scenes tab): the scenes
// table's rows and columns, plus "Tags" (every tag used in a scene, each in its category's
// style), "Tag Categories", one column per chosen tag (how many separate stretches of the scene
// carry it) and one per chosen category (the names of its tags used in the scene). A tag
// column's id is the tag's display name and one blank, a category column's the name and two.
// When a tag or category is deleted or edited, the columns of this delegate's own table that
// name none any more go. Main thread only.
class SVTagsDynamicTableDelegate : public SVSceneDynamicTableDelegate, public SVObserver {
public:
    static constexpr char kTags[] = "Tags";
    static constexpr char kTagCategories[] = "Tag Categories";
    static constexpr char kShowTag[] = "Show Tag...";
    static constexpr char kShowCategory[] = "Show Category...";
    static constexpr char kTagColumnType[] = "TagColumnType";
    static constexpr char kCategoryColumnType[] = "CategoryColumnType";
    static constexpr char kSeparator[] = " \xE2\x80\xA2 ";
    static constexpr int kTagMarker = 200;
    static constexpr int kCategoryMarker = 201;

    SVTagsDynamicTableDelegate();
    ~SVTagsDynamicTableDelegate() override;

    int GetPresetColumnWidth(const std::string& id) const override;
    int GetColumnAlignment(const std::string& id) const override;
    int GetColumnKind(const std::string& id) const override;
    // "Show Tag..." and "Show Category..." ask the tags picker.
    SVTableTypes::Column MakeColumn(const std::string& id, int flag) override;
    std::string GetColumnTitle(const std::string& id) const override;
    std::vector<SVTableTypes::Column> GetStoredColumns(SVDynamicTable& table, SVScript* script) override;
    SVTableTypes::Column ResolveColumn(const SCTableColumnInfo& entry) override;
    void ColumnsChanged(SVDynamicTable& table, SVScript* script,
                        const std::vector<SVTableTypes::Column>& columns) override;
    bool InsertColumnAt(SCTableColumnList& list, const SVTableTypes::Column& column) override;
    void ColumnRemoved(const std::string& id) override;
    std::vector<SVTableTypes::Column> GetAvailableColumns(SVDynamicTable& table) override;
    SVTableTypes::ColumnGroup GetColumnGroups(SVDynamicTable& table) override;
    std::unique_ptr<SVTableTypes::Column> AdjustColumn(SVDynamicTable& table,
                                                       const SVTableTypes::Column& column) override;
    std::vector<SVTableTypes::Column> GetColumnMenuColumns(SVDynamicTable& table) override;
    std::vector<SVTableTypes::Column> GetDefaultColumns(SVScript* script) override;
    const std::vector<std::string>& GetFixedColumns() const override;
    void PrepareRows(SVDynamicTable& table, SVScript* script) override;
    SVTableTypes::Row BuildRowForEntry(const Data& entry, SVScript* script, SVDynamicTable& table,
                                       bool forExport) override;
    using SVSceneDynamicTableDelegate::MatchesFilter;
    bool MatchesFilter(const std::vector<std::string>& words, SVScript* script, const SVScene& scene,
                       SVDynamicTable& table) override;
    bool CachedRowPassesFilter(const SVTableTypes::Row& cached, const Data& entry, SVScript* script,
                               SVDynamicTable& table) override;
    void Notify(const SVNotification& notification) override;

    static std::string MakeTagColumnId(const std::string& name);
    static std::string MakeCategoryColumnId(const std::string& name);
    static std::string GetColumnName(const std::string& id);
    // Every tag of the scene joined by the separator, each in its category's style.
    static SVAttributedString GetTagsText(const SVScene& scene, SVScript& script, const std::string& separator);
    // Every category of the scene in the categories' order, each in its own style.
    static SVAttributedString GetTagCategoriesText(const SVScene& scene, SVScript& script,
                                                   const std::string& separator);
    // The stored layout a document without tags-table settings gets.
    SCTableColumnList GetDefaultColumnSettings() const;
    std::vector<std::string> GetKnownColumnIds() const { return GetFixedColumns(); }
    const std::vector<std::string>& GetTagColumnIds() const { return mTagColumns; }
    const std::vector<std::string>& GetCategoryColumnIds() const { return mCategoryColumns; }
    // Takes the columns of this delegate's table whose tag or category is gone out of it.
    void RemoveStaleColumns();

private:
    bool IsTagColumn(const std::string& id) const;
    bool IsCategoryColumn(const std::string& id) const;
    // The tag and category cells of a scene, from one walk over its style runs.
    void AddTagCells(SVTableTypes::Row& row, const SVScene& scene, SVScript& script) const;

    std::vector<std::string> mTagColumns;
    std::vector<std::string> mCategoryColumns;
    // The table that owns this delegate (it lives as long as the delegate), once it has asked.
    SVDynamicTable* mTable = nullptr;
};
