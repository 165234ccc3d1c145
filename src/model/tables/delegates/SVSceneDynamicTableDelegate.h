#pragma once

#include "model/tables/SVDynamicTableDelegate.h"
#include "model/tables/SVDynamicTableDelegatePrefs.h"
#include "model/tables/SVTableFilterText.h"
#include "model/elements/SVElement.h"
#include "model/keys/SVSceneDynamicSceneHeading.h"
#include "model/tables/delegates/SVNavDynamicTableDelegateData.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SVDynamicTableExporter;
class SVListItem;
class SVScene;

// The delegate of the navigator's scenes table: one row per scene heading, act element and (while
// hidden text is shown) outline paragraph of level 2 or more; eleven fixed columns plus one per
// chosen character (its speaking state in each scene) and per chosen character arc. It keeps the
// layout and the sort in the document, filters rows on the visible columns' texts, sorts with
// "Order" breaking every tie, moves script text when rows are dragged and writes edited cells
// back into the script with undo. The tags table's delegate builds on it. Main thread only.
class SVSceneDynamicTableDelegate : public SVDynamicTableDelegate {
public:
    using Data = SVNavDynamicTableDelegateData::Data;
    using DataList = SVNavDynamicTableDelegateData::DataList;

    static constexpr char kPage[] = "Page";
    static constexpr char kScript[] = "Script";
    static constexpr char kTitle[] = "Title";
    static constexpr char kIntro[] = "Intro";
    static constexpr char kLocation[] = "Location";
    static constexpr char kTime[] = "Time";
    static constexpr char kSceneNumber[] = "Scene #";
    static constexpr char kLength[] = "Length";
    static constexpr char kSummary[] = "Summary";
    static constexpr char kShowCharacter[] = "Show Character...";
    static constexpr char kShowCharacterArc[] = "Show Character Arc...";
    static constexpr char kArcSuffix[] = "'S ARC";
    static constexpr char kCharacterColumnType[] = "CharacterColumnType";
    static constexpr char kArcColumnType[] = "CharacterArcColumnType";
    // The chooser's markers of a character and of an arc choice (in the place of the kind).
    static constexpr int kCharacterMarker = 100;
    static constexpr int kArcMarker = 101;
    // The character cells' values.
    static constexpr float kNotInScene = -1.0f;
    static constexpr float kSpeaking = 9.0f;
    static constexpr float kNonSpeaking = 10.0f;
    // Undo action codes of the cell edits.
    static constexpr int kHeadingAction = 17;
    static constexpr int kTitleAction = 1017;
    static constexpr int kSceneColorAction = 1019;
    static constexpr int kParagraphColorAction = 1020;

    // The document-kept sort: the table's record, and the script's "NavDynScenes" settings.
    class DynamicTablePrefs : public SVDynamicTableDelegateXMLPrefs {
    public:
        void SaveSort(SVDynamicTable& table, SVScript* script, const std::string& column, bool ascending) override;
        std::string GetStoredSortColumn(SVDynamicTable& table, SVScript* script) override;
        bool GetStoredSortAscending(SVDynamicTable& table, SVScript* script) override;
    };

    SVSceneDynamicTableDelegate();
    ~SVSceneDynamicTableDelegate() override;

    // ---- columns ----
    std::vector<std::string> GetObservedNotifications() const override;
    int GetPresetColumnWidth(const std::string& id) const override;
    int GetColumnAlignment(const std::string& id) const override;
    int GetColumnKind(const std::string& id) const override;
    // "Show Character..." and "Show Character Arc..." ask the character picker for a name.
    SVTableTypes::Column MakeColumn(const std::string& id, int flag) override;
    void ColumnRemoved(const std::string& id) override;
    std::vector<SVTableTypes::Column> GetStoredColumns(SVDynamicTable& table, SVScript* script) override;
    SVTableTypes::Column ResolveColumn(const SCTableColumnInfo& entry) override;
    void ColumnsChanged(SVDynamicTable& table, SVScript* script,
                        const std::vector<SVTableTypes::Column>& columns) override;
    bool InsertColumnAt(SCTableColumnList& list, const SVTableTypes::Column& column) override;
    std::vector<SVTableTypes::Column> GetAvailableColumns(SVDynamicTable& table) override;
    SVTableTypes::ColumnGroup GetColumnGroups(SVDynamicTable& table) override;
    std::unique_ptr<SVTableTypes::Column> AdjustColumn(SVDynamicTable& table,
                                                       const SVTableTypes::Column& column) override;
    std::vector<SVTableTypes::Column> GetColumnMenuColumns(SVDynamicTable& table) override;
    std::vector<SVTableTypes::Column> GetDefaultColumns(SVScript* script) override;
    // 1 for "Color", 2 for "Length", 0 otherwise.
    int GetColumnValueKind(const std::string& id) const;
    // The fixed columns: "Order", "Color", then the others alphabetically.
    virtual const std::vector<std::string>& GetFixedColumns() const;
    bool IsCharacterColumn(const std::string& id) const;
    bool IsArcColumn(const std::string& id) const;
    const std::vector<std::string>& GetCharacterColumns() const { return mCharacterColumns; }
    const std::vector<std::string>& GetArcColumns() const { return mArcColumns; }
    // The character of an arc column: the text before the last "'S ARC" (empty without one).
    static std::string ArcCharacterName(const std::string& id);

    // ---- rows ----
    void InvalidateCache() override;
    bool FiltersRows(SVScript* script) override;
    SVDynamicTableRows GetFilteredRows(SVDynamicTable& table, SVScript* script) override;
    void PrepareRows(SVDynamicTable& table, SVScript* script) override;
    int UpdateRowsForNotification(const std::string& name, SVDynamicTableRows& rows, const std::string& info,
                                  SVScript* script, SVDynamicTable& table) override;
    bool IsRowGreater(const SVTableTypes::Row& a, const SVTableTypes::Row& b, const std::string& column) override;
    // IsRowGreater's order with each row's keys read (and texts folded) once.
    void SortRows(SVDynamicTableRows& rows, const std::string& column) override;
    int GetRowCount(SVScript* script) override;
    SVTableTypes::Row GetRow(int index, SVScript* script, SVDynamicTable& table, bool forExport) override;
    SVDynamicTableRows::RowPtr GetSharedRow(int index, SVScript* script, SVDynamicTable& table) override;
    // The row of an entry, without "Order" and key; empty when the filter leaves it out.
    virtual SVTableTypes::Row BuildRowForEntry(const Data& entry, SVScript* script, SVDynamicTable& table,
                                               bool forExport);
    virtual bool MatchesFilter(const std::vector<std::string>& words, SVScript* script, const SVScene& scene,
                               SVDynamicTable& table);
    virtual bool MatchesFilter(const std::vector<std::string>& words, SVScript* script, const SVListItem& item,
                               SVDynamicTable& table);
    virtual bool MatchesFilter(const std::vector<std::string>& words, SVScript* script,
                               const SVGenericRange<int>& range, SVDynamicTable& table);
    int GetRowKind(int row) const override;
    int GetSceneIndexOfRow(int row) const override;
    int FindRowForPosition(SVDynamicTable& table, const SVDynamicTableRows& rows, int position) override;
    int GetRowForSelection(SVDynamicTable& table, const SVNotification& notification,
                           SVScriptPaneInterface* pane) override;
    const DataList* GetRowModel() const { return mRowModel.get(); }
    // The row model entry a table row shows (through its "Order" cell); -1 when none.
    int EntryOfRow(const SVTableTypes::Row& row) const;
    bool IsRowCacheComplete(const SVScript& script) const;
    // Whether the entry's row passes the table's filter words.
    bool PassesFilter(const Data& entry, SVScript* script, SVDynamicTable& table);
    // The same for a row cached for the entry, from the texts of its cells.
    virtual bool CachedRowPassesFilter(const SVTableTypes::Row& cached, const Data& entry, SVScript* script,
                                       SVDynamicTable& table);
    void ClearRowCache();
    // A scene's length in pages as the export writes it: rounded up to the next eighth, three
    // decimals, never the process locale ("1.250").
    static std::string FormatExportLength(double pages);

    // ---- moves, clicks, edits ----
    bool CanMoveRows() const override { return true; }
    std::pair<int, int> GetRowGroupRange(SVDynamicTable& table, int row) override;
    // From and to are display rows of the table; the display row at the moved text's new place.
    int MoveRow(SVDynamicTable& table, int from, int to, bool wholeElement) override;
    void CellDoubleClicked(SVDynamicTable& table, const SVTableTypes::Row& row,
                           const SVTableTypes::Column& column) override;
    void CellClicked(SVDynamicTable& table, const SVTableTypes::Row& row, const SVTableTypes::Column& column) override;
    bool ApplyCellEdit(SVDynamicTable& table, SVScript* script, const SVTableTypes::Cell& cell) override;
    std::string GetToolTip(SVDynamicTable& table, const SVTableTypes::Cell& cell) override;
    std::vector<SVAttributedString> GetCellChoices(SVScript* script, const std::string& id) override;
    int GetCellStyleFlags(SVDynamicTable& table, int row, int column) override;

protected:
    // The table's shown columns; read once while the rows are refiltered from the cache.
    const std::vector<SVTableTypes::Column>& ShownColumns(SVDynamicTable& table);
    std::vector<SVTableTypes::Column> mShownColumns;
    bool mHoldsShownColumns = false;
    // Whether the escaped words all match the text; the words are folded once per filter.
    bool MatchesWords(const std::vector<std::string>& words, const std::string& text);
    // The row model of the table's script, made when missing.
    void RefreshRowData(SVScript& script, SVDynamicTable& table, const SVGenericRange<int>& range, int& sceneCounter,
                        int& paragraphCounter, int mode);
    // The stored entries of the columns: custom ones as the delegate stores them, others plain.
    SCTableColumnList StoredListOf(const std::vector<SVTableTypes::Column>& columns);
    // The base's column for the id, with this delegate's alignment, kind and width.
    SVTableTypes::Column MakePlainColumn(const std::string& id) const;
    std::vector<std::string> mCharacterColumns;
    std::vector<std::string> mArcColumns;

private:
    // The entry's row with its "Order" cell and key; empty when the filter leaves it out.
    SVTableTypes::Row BuildKeyedRow(int index, SVScript* script, SVDynamicTable& table, bool forExport);
    SVTableTypes::Row RowForEntryIndex(int index, SVScript* script, SVDynamicTable& table, bool forExport);
    // A row's export form: "Length" in decimal pages; a scene's character cells "Speaking",
    // "Non-Speaking" or empty.
    void ApplyExportForm(SVTableTypes::Row& row, int index, SVScript& script) const;
    void Navigate(SVDynamicTable& table, const SVTableTypes::Row& row, const SVTableTypes::Column& column,
                  bool select);
    bool EditSceneCell(SVScript& script, const SVScene& scene, const SVTableTypes::Cell& cell);
    bool EditParagraphCell(SVScript& script, const Data& entry, const SVTableTypes::Cell& cell);
    bool EditHeadingPart(SVScript& script, const SVScene& scene, const SVTableTypes::Cell& cell);
    std::vector<std::string> CustomColumnsSorted() const;
    // The kind of entry a paragraph makes; -1 for none.
    static int EntryKindOf(SVElement::ClassType effective, const SVElement& element, bool hiddenShown);
    // After an edit inside one entry's paragraphs that left every entry in place: the entries
    // after it move with the text, and the entry's row alone is built again. The stored index of
    // the refreshed row, -2 when rows moved in the table, -1 when the edit changed more.
    int RefreshEditedEntry(SVScript& script, SVDynamicTable& table, SVDynamicTableRows& rows, int entry);
    void RefreshEnclosingAct(SVScript& script, SVDynamicTable& table, SVDynamicTableRows& rows, int entry);

    std::shared_ptr<SVDynamicTableExporter> mExporter;
    std::shared_ptr<DataList> mRowModel;
    const SVScript* mRowModelScript = nullptr;
    int mIndentBase = 4;
    std::vector<std::string> mMatcherWords;
    std::unique_ptr<sv::tables::SVFilterWords> mMatcher;
    // The heading parts of the scene, split by the script text's separators and lists as they
    // were read when the rows began to be built.
    SVSceneDynamicSceneHeading HeadingOf(const SVScene& scene, const SVScript& script);
    // Read once per build: the lists are copied for every split otherwise.
    std::optional<SVSceneDynamicSceneHeading::Sources> mHeadingSources;
    // The text's size when the row model was last brought up to date.
    int mModelTextSize = 0;
};
