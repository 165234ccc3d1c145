#pragma once

#include "model/reports/SVCastReportDataGathered.h"
#include "model/tables/SVDynamicTableDelegate.h"
#include "model/tables/SVDynamicTableDelegatePrefs.h"
#include "model/tables/SVTableMenuEntry.h"

#include <memory>
#include <string>
#include <vector>

class SVCharacterDynamicExporter;
class SVCharacterTraits;
class SVScript;

// The delegate of the navigator's characters table: one row per character of the script with
// its dialogues, scenes, speaking and non-speaking scenes (counted by the script text's
// character tally), its dialogue highlighting, its voice and one column per shown character
// trait (a trait column's id is the trait's name and one blank). It keeps the layout and sort in
// the document ("NavDynCharacters"), builds its own header menu (the traits commands and the
// "Show/Hide Traits" sub-menu), adds, renames and deletes traits through validated input dialogs,
// and renames a character everywhere in the script when its name cell is edited. A read-only
// script takes no edit, trait change or rename; while the front document is shared in a
// collaboration session the table is disabled. The counts and rows are kept per script and
// delegate until the cache is cleared. Main thread only.
class SVCharactersDynamicTableDelegate : public SVDynamicTableDelegate {
public:
    static constexpr char kTableKey[] = "NavDynCharacters";
    static constexpr char kCharacter[] = "Character";
    static constexpr char kDialogues[] = "Dialogues";
    static constexpr char kScenes[] = "Scenes";
    static constexpr char kSpeakingScenes[] = "Speaking Scenes";
    static constexpr char kNonSpeakingScenes[] = "Non-Speaking Scenes";
    static constexpr char kHighlightColor[] = "Highlight Color";
    static constexpr char kHighlightDialogues[] = "Highlight Dialogues";
    static constexpr char kVoice[] = "Voice";
    static constexpr char kTraits[] = "Traits";
    static constexpr char kTraitColumnType[] = "TraitColumnType";
    // The chooser's marker of a trait entry (in the place of the kind).
    static constexpr int kTraitMarker = 300;
    // Header-menu commands and the traits sub-menu.
    static constexpr char kAddTrait[] = "Add Trait...";
    static constexpr char kHideTrait[] = "Hide this Trait";
    static constexpr char kRenameTrait[] = "Rename this Trait...";
    static constexpr char kDeleteTrait[] = "Delete this Trait";
    static constexpr char kShowHideTraits[] = "Show/Hide Traits";
    static constexpr int kAddTraitCommand = 10;
    static constexpr int kHideTraitCommand = 20;
    static constexpr int kRenameTraitCommand = 30;
    static constexpr int kDeleteTraitCommand = 40;
    static constexpr int kTraitsSubMenu = 5;
    // The row menu's command.
    static constexpr char kRemoveNonSpeaking[] = "Remove Non-Speaking Character";
    static constexpr int kRemoveNonSpeakingCommand = 1711;
    // Notifications.
    static constexpr char kSelectedCharacter[] = "Navigator Selected Character";
    static constexpr char kTraitRenamed[] = "Character Trait Renamed";
    static constexpr char kTraitDeleted[] = "Character Trait Deleted";
    static constexpr char kSessionStarted[] = "collab session started";
    // Voice choices.
    static constexpr char kNoVoice[] = "None";
    static constexpr char kConfigureVoices[] = "Configure...";
    // Trait names.
    static constexpr char kNewTraitBase[] = "New Trait";

    using DataList = std::vector<SVCharacterData>;

    // The document-kept sort: the table's record, and the script's "NavDynCharacters" settings.
    class DynamicTablePrefs : public SVDynamicTableDelegateXMLPrefs {
    public:
        void SaveSort(SVDynamicTable& table, SVScript* script, const std::string& column, bool ascending) override;
        std::string GetStoredSortColumn(SVDynamicTable& table, SVScript* script) override;
        bool GetStoredSortAscending(SVDynamicTable& table, SVScript* script) override;
    };

    SVCharactersDynamicTableDelegate();
    ~SVCharactersDynamicTableDelegate() override;

    // ---- columns (SVCharactersDynamicTableColumns.cpp) ----
    std::vector<std::string> GetObservedNotifications() const override;
    std::string GetDefaultSortColumn() const override { return kCharacter; }
    std::string GetOutlineColumn() const override { return kCharacter; }
    int GetPresetColumnWidth(const std::string& id) const override;
    int GetColumnAlignment(const std::string& id) const override;
    int GetColumnKind(const std::string& id) const override;
    // The header-menu commands make the no-column value.
    SVTableTypes::Column MakeColumn(const std::string& id, int flag) override;
    // The id without trailing blanks.
    std::string GetColumnTitle(const std::string& id) const override;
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
    void ColumnRemoved(const std::string& id) override;
    // The fixed columns, alphabetically.
    static const std::vector<std::string>& GetFixedColumns();
    static bool IsTraitColumn(const std::string& id) { return !id.empty() && id.back() == ' '; }
    // The trait's column id: the name without trailing blanks and one blank.
    static std::string TraitColumnId(const std::string& traitName);
    const std::vector<std::string>& GetTraitColumns() const { return mTraitColumns; }

    // ---- rows (SVCharactersDynamicTableRows.cpp) ----
    // Takes the counts kept for the script and this delegate, or counts them; announces them
    // ("Cast Report Data Gathered"); disables the table while the front document is shared.
    void PrepareRows(SVDynamicTable& table, SVScript* script) override;
    int GetRowCount(SVScript* script) override;
    SVTableTypes::Row GetRow(int index, SVScript* script, SVDynamicTable& table, bool forExport) override;
    SVDynamicTableRows::RowPtr GetSharedRow(int index, SVScript* script, SVDynamicTable& table) override;
    bool MatchesFilter(const std::vector<std::string>& words, SVScript* script, SVDynamicTable& table,
                       const SVCharacterData& data);
    bool IsRowGreater(const SVTableTypes::Row& a, const SVTableTypes::Row& b, const std::string& column) override;
    // Empties the counts and rows this delegate keeps for every script.
    void InvalidateCache() override;
    // The same for every characters table (the navigator's full refresh).
    static void ClearRowCaches();
    bool FiltersRows(SVScript* script) override;
    SVDynamicTableRows GetFilteredRows(SVDynamicTable& table, SVScript* script) override;
    const std::shared_ptr<DataList>& GetData() const { return mData; }
    bool HandlesPostUpdateNavigation() const override { return true; }
    bool RedisplaysChangedRowsOnly() const override { return false; }
    int GetSelectedRowGrowth(SVDynamicTable&) override { return 0; }
    int GetCellStyleFlags(SVDynamicTable&, int, int) override { return 0; }
    bool PadsRowHeight(SVDynamicTable&) override { return true; }

    // ---- traits and renaming (SVCharactersDynamicTableTraits.cpp) ----
    // The traits of the front script; null without one, or when it refuses edits and the caller
    // changes something.
    static SVCharacterTraits* GetCurrentTraits(bool forChange = false);
    // "Add New Trait": the trimmed name typed; empty when cancelled or blank.
    static std::string RunNewTraitDialog(SVCharacterTraits& traits);
    // "Rename Trait" for the trait column; true when the trait and its column were renamed.
    bool RenameTraitWithDialog(SVDynamicTable& table, const std::string& id);
    // The delete question for the trait column; true when the trait and its column went.
    bool ConfirmAndDeleteTrait(SVDynamicTable& table, const std::string& id);
    // The chooser's add: "New Trait", else "New Trait 1", "New Trait 2"...; the name added.
    std::string AddCustomColumn(SVDynamicTable& table, const SVTableTypes::ColumnGroup& group,
                                const std::string& name) override;
    void RenameCustomColumn(SVDynamicTable& table, const std::string& oldId, const std::string& newId) override;
    void RemoveCustomColumn(SVDynamicTable& table, const SVTableTypes::Column& column) override;
    // The duplicate-name warning, then the "Rename Character" question, then the rename through
    // the script; true when the script renamed the character.
    static bool RenameCharacter(SVScript& script, const std::string& oldName, const std::string& newName);

    // ---- cells and menus (SVCharactersDynamicTableEdits.cpp) ----
    std::vector<SVAttributedString> GetCellChoices(SVScript* script, const std::string& id) override;
    // "Voice": the voices dialog (the assign-voices command).
    void ConfigureColumn(SVDynamicTable& table, const std::string& id) override;
    bool ApplyCellEdit(SVDynamicTable& table, SVScript* script, const SVTableTypes::Cell& cell) override;
    // The new name after a "Character" edit, the row's key otherwise.
    std::string GetCellRowKey(const SVTableTypes::Cell& cell) const override;
    bool CanEditColumnOnClick(const std::string& id) const override { return id != kCharacter; }
    void LocateEditedRow(SVDynamicTable& table, const SVTableTypes::Cell& cell) override;
    int TakePendingSelectionRow() override;
    // The header menu's description for the column (display index); empty without a table.
    std::vector<SVTableMenuEntry> GetColumnHeaderMenu(int column, SVDynamicTable* table);
    std::unique_ptr<SVContextMenuItem::List> BuildHeaderMenu(int column, SVDynamicTable& table) override;
    // Sub-menu 5: the shown trait columns, a separator, the traits not shown.
    std::vector<SVTableTypes::Column> GetColumnsOfGroup(int index, SVDynamicTable& table) override;
    // A header command for the column (display index) of the menu built last.
    SVTableTypes::Column RunColumnCommand(const SVContextMenuItem& item, SVDynamicTable& table, int row,
                                          bool& reactivate) override;
    SVTableTypes::Column HandleHeaderMenuItem(const SVContextMenuItem& item, SVDynamicTable& table, int column,
                                              bool& added);
    SVContextMenuItem::List GetContextMenuItems(int column, int row, SVDynamicTable& table,
                                                const SVGenericPoint<int>& point) override;
    bool RunContextMenuCommand(int command, SVDynamicTable& table, int column, int row) override;
    // Posts "Navigator Selected Character" with the row's name.
    void CellClicked(SVDynamicTable& table, const SVTableTypes::Row& row, const SVTableTypes::Column& column) override;
    int GetRowForSelection(SVDynamicTable& table, const SVNotification& notification,
                           SVScriptPaneInterface* pane) override;

private:
    // The row of the record, built anew.
    SVTableTypes::Row BuildRow(const SVCharacterData& data, SVScript* script);
    // The edit of a trait value, the voice and the highlighting.
    static bool EditVoice(SVScript* script, const std::string& character, const std::string& value);
    static bool EditHighlight(SVScript* script, const SVTableTypes::Cell& cell, const std::string& character);

    std::vector<std::string> mTraitColumns;
    std::shared_ptr<DataList> mData;
    // The display row to select after a rename; -1 none.
    int mTrackedRow = -1;
    // The column whose header menu was built last (display index).
    int mHeaderMenuColumn = -1;
    // The table's exporter; the base holds it weakly.
    std::shared_ptr<SVCharacterDynamicExporter> mExporter;
};
