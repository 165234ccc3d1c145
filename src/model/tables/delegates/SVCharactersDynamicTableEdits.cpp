/*
 * Turns user actions on the characters table into changes to the script, and supplies the menus
 * and cell choices that lead to those actions. A cell edit enters through ApplyCellEdit, which
 * picks by column between the voice record, the highlight list, the character's name and the trait
 * values. Header menu commands work in two steps: building the menu remembers the clicked column,
 * and running a command reads it back. Removing a silent character recounts the script before it
 * touches anything. The row lookups at the end tell the table which row to select after an edit or
 * a rename.
 */
#include "model/tables/delegates/SVCharactersDynamicTableDelegate.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVTextMessages.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVNumberFormat.h"
#include "core/strings/SVTextUtilities.h"
#include "core/text/colors/SVColor.h"
#include "model/cast/SVCharacterHighlightList.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/script/SVScript.h"
#include "model/script/castlist/SVCastListUtils.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVAssignVoicesCommand.h"
#include "model/tables/SVDynamicTable.h"
#include "model/tables/delegates/SVCharactersTableSupport.h"
#include "model/tables/SVTableContextMenu.h"

#include <set>


namespace ct = sv::tables::characters;

// Voice choices come from the script text's actors, highlight colours from the base delegate's
// colour column, and trait choices from values already in use. Any other column, or a missing
// script, text or trait set, gives an empty list.
std::vector<SVAttributedString> SVCharactersDynamicTableDelegate::GetCellChoices(SVScript* script,
                                                                                 const std::string& id)
{
    std::vector<SVAttributedString> choices;
    if (id == kVoice) {
        const SVSPText* text = script ? script->GetText() : nullptr;
        if (!text)
            return choices;
        // The no-voice entry comes first and the configure entry last. ApplyCellEdit and EditVoice
        // recognise both by their exact text, so the same constants must be used there.
        choices.emplace_back(std::string(kNoVoice));
        for (const SVActor& actor : text->GetTextData().GetActors())
            choices.emplace_back(actor.GetName());
        choices.emplace_back(std::string(kConfigureVoices));
        return choices;
    }
    if (id == kHighlightColor)
        return SVDynamicTableDelegate::GetCellChoices(script, kColorColumn);
    const SVCharacterTraits* traits = script ? script->GetCharacterTraits() : nullptr;
    if (!IsTraitColumn(id) || !traits)
        return choices;
    // The values the characters hold, distinct, in byte order.
    const std::string trait = GetColumnTitle(id);
    // The set does the sorting and drops repeats: characters holding "tall", "old" and "tall"
    // yield "old", "tall".
    std::set<std::string> values;
    for (const auto& [character, held] : traits->GetHolders()) {
        std::string value = traits->GetCharacterValue(character, trait);
        if (!value.empty())
            values.insert(std::move(value));
    }
    for (const std::string& value : values)
        choices.emplace_back(value);
    return choices;
}

// Voice is the one column with something to configure; for other ids this does nothing.
void SVCharactersDynamicTableDelegate::ConfigureColumn(SVDynamicTable&, const std::string& id)
{
    if (id == kVoice)
        SVAssignVoicesCommand().Execute();
}

// Stores the actor name on the character's voice record, making the record when there is none. The
// no-voice choice is stored as an empty actor name, which BuildRow then shows as an empty cell.
// Returns false only when there is no script text.
bool SVCharactersDynamicTableDelegate::EditVoice(SVScript* script, const std::string& character,
                                                 const std::string& value)
{
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return false;
    std::vector<SVCharacter>& records = text->GetCuewiseLists().Characters();
    // The record the row shows: the first named so ignoring case.
    auto record = std::find_if(records.begin(), records.end(), [&](const SVCharacter& candidate) {
        return sv::EqualsIgnoreCase(candidate.GetName(), character);
    });
    if (record == records.end()) {
        records.emplace_back(character);
        // Appending can reallocate the vector and invalidate the old iterator, so the record is
        // looked up again from the new end.
        record = std::prev(records.end());
    }
    record->SetActor(value == kNoVoice ? std::string() : value);
    return true;
}

// Serves both highlight columns: the colour column reads the cell's text, the dialogue column its
// number. The character must already have an entry in the list, which BuildRow sees to when it
// builds the row; without one the edit is refused.
bool SVCharactersDynamicTableDelegate::EditHighlight(SVScript* script, const SVTableTypes::Cell& cell,
                                                     const std::string& character)
{
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return false;
    const bool colour = cell.mColumnIdentifier == kHighlightColor;
    // An empty colour text skips the parsing below and leaves this value, so clearing the cell
    // clears the colour instead of being refused.
    SVColor chosen = SVColor::NoColor();
    if (colour && !cell.mText.GetText().empty()) {
        // A palette name or hex text; a text that is neither is refused.
        chosen = SVColor::FromName(ct::Trimmed(cell.mText.GetText()));
        if (!chosen.IsValid())
            return false;
    }
    const SVCharacterHighlightList& list = text->GetCharacterHighlightList();
    const CharacterHighlightInfo* found = list.Find(character);
    if (!found)
        return false;
    // The list is rebuilt with the one entry changed (its setters would switch the entry on).
    SVCharacterHighlightList changed;
    for (const CharacterHighlightInfo& entry : list.GetEntries()) {
        // The entry is recognised by address, not by name, so the list must stay untouched until
        // the loop is done. The other entries are copied unchanged and in their order.
        if (&entry != found) {
            changed.Append(entry.name, entry.visible, entry.colour);
            continue;
        }
        // Each column changes its own half of the entry. A colour edit keeps the visibility; a
        // dialogue edit keeps the colour and switches on for values above zero, so 1 is on while 0
        // and -1 are off.
        changed.Append(entry.name, colour ? entry.visible : cell.mValue > 0.0f, colour ? chosen : entry.colour);
    }
    text->SetCharacterHighlightList(changed);
    text->InvalidateView();
    return true;
}

// Returns true when the edit was carried out and false when it was refused or changed no cell. The
// checks on script, table and row identifier come first, so the column handlers below run only for
// an editable table and a named character.
bool SVCharactersDynamicTableDelegate::ApplyCellEdit(SVDynamicTable& table, SVScript* script,
                                                     const SVTableTypes::Cell& cell)
{
    // A read-only script, and a table disabled for a collaboration session, take no edit.
    if (ct::RefusesEdits(script) || !table.IsEnabled())
        return false;
    const std::string& character = cell.mRowIdentifier;
    const std::string& id = cell.mColumnIdentifier;
    if (character.empty())
        return false;
    if (id == kVoice) {
        // The configure entry is a command among the voice choices. It runs the voice command and
        // returns false, so its text is never stored as an actor name.
        if (cell.mText.GetText() == kConfigureVoices) {
            ConfigureColumn(table, id);
            return false;
        }
        return EditVoice(script, character, cell.mText.GetText());
    }
    if (id == kHighlightColor || id == kHighlightDialogues)
        return EditHighlight(script, cell, character);
    if (id == kCharacter)
        return RenameCharacter(*script, character, cell.mText.GetText());
    if (!IsTraitColumn(id))
        return false;
    SVCharacterTraits* traits = script->GetCharacterTraits();
    return traits && traits->SetCharacterValue(ct::Trimmed(cell.mText.GetText()), GetColumnTitle(id), character);
}

// Gives the key a row will have after the edit. Only an edit of the name column moves the key:
// typing " Anna " there yields "ANNA", while an edit elsewhere keeps the current identifier.
std::string SVCharactersDynamicTableDelegate::GetCellRowKey(const SVTableTypes::Cell& cell) const
{
    if (cell.mColumnIdentifier != kCharacter)
        return cell.mRowIdentifier;
    // Rows are keyed by the upper-cased names the script's tally gives.
    return ct::Upper(ct::Trimmed(cell.mText.GetText()));
}

// Finds the row whose edited column now holds the typed text and keeps its shown position for
// TakePendingSelectionRow. The first match wins, and -1 remains when there is no script, no row or
// no match.
void SVCharactersDynamicTableDelegate::LocateEditedRow(SVDynamicTable& table, const SVTableTypes::Cell& cell)
{
    mTrackedRow = -1;
    const SVDynamicTableRows& rows = table.GetRows();
    if (!table.GetScript() || rows.IsEmpty())
        return;
    const std::string wanted = ct::Trimmed(cell.mText.GetText());
    for (int stored = 0; stored < rows.Size(); ++stored)
        if (sv::EqualsIgnoreCase(GetCellString(rows.At(stored), cell.mColumnIdentifier), wanted)) {
            // Stored positions count in ascending order, so a descending table shows them
            // mirrored: with 10 rows, stored row 2 is shown at 10 - 2 - 1 = 7.
            mTrackedRow = table.IsSortAscending() ? stored : rows.Size() - stored - 1;
            return;
        }
}

// Hands the position out once. The reset makes a second call return -1, so an old edit cannot move
// the selection again.
int SVCharactersDynamicTableDelegate::TakePendingSelectionRow()
{
    const int row = mTrackedRow;
    mTrackedRow = -1;
    return row;
}

std::vector<SVTableMenuEntry> SVCharactersDynamicTableDelegate::GetColumnHeaderMenu(int column, SVDynamicTable* table)
{
    std::vector<SVTableMenuEntry> entries;
    // Remembered before the null check because RunColumnCommand has no other source for the
    // clicked column.
    mHeaderMenuColumn = column;
    if (!table)
        return entries;
    const SVTableTypes::Column clicked = table->GetColumn(column);
    // Hide, rename and delete need a trait to act on, so they appear only when the click landed on
    // a trait column. Adding a trait, the traits submenu and the fixed columns are offered
    // wherever the click was.
    if (!IsNoColumn(clicked) && IsTraitColumn(clicked.mName)) {
        entries.push_back({kHideTrait, SVTableMenuEntry::kCommand, kHideTraitCommand});
        entries.push_back({kRenameTrait, SVTableMenuEntry::kCommand, kRenameTraitCommand});
        entries.push_back({kDeleteTrait, SVTableMenuEntry::kCommand, kDeleteTraitCommand});
        entries.push_back({kSeparatorName, SVTableMenuEntry::kSeparator, 0});
    }
    entries.push_back({kAddTrait, SVTableMenuEntry::kCommand, kAddTraitCommand});
    entries.push_back({kSeparatorName, SVTableMenuEntry::kSeparator, 0});
    entries.push_back({kShowHideTraits, SVTableMenuEntry::kSubMenu, kTraitsSubMenu});
    entries.push_back({kSeparatorName, SVTableMenuEntry::kSeparator, 0});
    for (const std::string& id : GetFixedColumns())
        entries.push_back({id, SVTableMenuEntry::kColumn, 0});
    return entries;
}

std::unique_ptr<SVContextMenuItem::List> SVCharactersDynamicTableDelegate::BuildHeaderMenu(int column,
                                                                                          SVDynamicTable& table)
{
    SVTableContextMenu menu(&table);
    return std::make_unique<SVContextMenuItem::List>(menu.BuildItems(GetColumnHeaderMenu(column, &table)));
}

// Fills the traits submenu: trait columns the table shows come first in table order, then a
// separator, then the script's remaining traits. Any other group index gives an empty list.
std::vector<SVTableTypes::Column> SVCharactersDynamicTableDelegate::GetColumnsOfGroup(int index, SVDynamicTable& table)
{
    std::vector<SVTableTypes::Column> entries;
    const SVCharacterTraits* traits = GetCurrentTraits();
    if (index != kTraitsSubMenu || !traits)
        return entries;
    std::set<std::string> shown;
    // The insert result is true only for a new name, so a column listed twice enters the menu
    // once, and the set then keeps shown traits out of the second part.
    for (const SVTableTypes::Column& column : table.GetColumns(false))
        if (IsTraitColumn(column.mName) && shown.insert(column.mName).second)
            entries.push_back(MakeColumn(column.mName, 0));
    if (!entries.empty() && !traits->GetTraits().empty())
        entries.push_back(MakeColumn(kSeparatorName, 0));
    for (const auto& [name, id] : traits->GetTraits())
        if (!shown.contains(TraitColumnId(name)))
            entries.push_back(MakeColumn(TraitColumnId(name), 0));
    return entries;
}

SVTableTypes::Column SVCharactersDynamicTableDelegate::RunColumnCommand(const SVContextMenuItem& item,
                                                                        SVDynamicTable& table, int, bool& reactivate)
{
    // Passes the column stored by GetColumnHeaderMenu rather than the unnamed int argument, so the
    // menu must have been built before a command runs.
    return HandleHeaderMenuItem(item, table, mHeaderMenuColumn, reactivate);
}

// Commands are told apart by the item's title, which must equal the constants used in
// GetColumnHeaderMenu. The result names the column to add to the table: the new trait's after a
// successful add, otherwise the no-column marker. The added flag is true in that first case alone.
SVTableTypes::Column SVCharactersDynamicTableDelegate::HandleHeaderMenuItem(const SVContextMenuItem& item,
                                                                            SVDynamicTable& table, int column,
                                                                            bool& added)
{
    added = false;
    const std::string title = item.GetTitle().GetText();
    // Hiding removes a column from the table and leaves the traits alone, so it is the one command
    // that does not ask for the traits in order to change them.
    const bool changesTraits = title != kHideTrait;
    SVCharacterTraits* traits = GetCurrentTraits(changesTraits);
    if (item.HasChildren() || !traits)
        return MakeColumn(kNoColumnName, 0);
    SVScript* script = table.GetScript();
    const SVTableTypes::Column clicked = table.GetColumn(column);
    const std::string id = IsNoColumn(clicked) ? std::string() : clicked.mName;
    std::string toAdd;
    if (title == kAddTrait) {
        const std::string name = RunNewTraitDialog(*traits);
        if (!name.empty() && traits->AddTrait(name)) {
            added = true;
            toAdd = TraitColumnId(name);
            if (script)
                script->PostDocModified();
        }
    } else if (title == kHideTrait) {
        if (!id.empty()) {
            table.RemoveColumnAndSave(id);
            if (script)
                script->PostDocModified();
        }
    } else if (title == kRenameTrait) {
        if (RenameTraitWithDialog(table, id)) {
            SVNotificationCenter::GetInstance().PostNotification(kTraitRenamed);
            if (script)
                script->PostDocModified();
        }
    } else if (title == kDeleteTrait) {
        if (ConfirmAndDeleteTrait(table, id)) {
            SVNotificationCenter::GetInstance().PostNotification(kTraitDeleted);
            if (script)
                script->PostDocModified();
        }
    }
    return MakeColumn(toAdd.empty() ? std::string(kNoColumnName) : toAdd, 0);
}

SVContextMenuItem::List SVCharactersDynamicTableDelegate::GetContextMenuItems(int, int row, SVDynamicTable& table,
                                                                              const SVGenericPoint<int>&)
{
    if (row < 0 || row >= table.GetRowCountShown())
        return {};
    const SVTableTypes::Row shown = table.GetRow(row);
    // A character counts as silent with no speaking scene and at least one non-speaking scene: 0
    // and 3 qualify, 0 and 0 do not, since there is no scene to be removed from.
    const bool silent = sv::ParseInt(GetCellString(shown, kSpeakingScenes)) == 0 &&
                        sv::ParseInt(GetCellString(shown, kNonSpeakingScenes)) > 0;
    return {std::make_shared<SVContextMenuItem>(std::string(kRemoveNonSpeaking), kRemoveNonSpeakingCommand, silent,
                                                false, std::string(), std::string())};
}

bool SVCharactersDynamicTableDelegate::RunContextMenuCommand(int command, SVDynamicTable& table, int, int row)
{
    SVScript* script = ct::FrontScript();
    if (command != kRemoveNonSpeakingCommand || !script || row == -1 || row < 0 || row >= table.GetRowCountShown())
        return false;
    if (ct::RefusesEdits(script))
        return false;
    if (table.IsEditing())
        table.DeselectAll();
    // The name is read before the recount because the row number refers to the rows as they stand
    // now and may point at another character afterwards.
    const std::string name = GetCellString(table.GetRow(row), kCharacter);
    // The menu was built from the counts of the last gather: they are counted again first, and a
    // character who speaks by now keeps the place in the cast lists.
    InvalidateCache();
    // PrepareRows tallies only when no data is kept for the script, which is why the cache is
    // dropped just before. It also points mData at the new records searched below.
    PrepareRows(table, script);
    const auto record = std::find_if(mData->begin(), mData->end(), [&](const SVCharacterData& data) {
        return sv::EqualsIgnoreCase(data.name, name);
    });
    // The checks run left to right, so the removal is not attempted unless the fresh record
    // exists, has no speaking scenes and is present in at least one.
    const bool removed = record != mData->end() && record->speakingScenes.empty() && !record->presentScenes.empty() &&
                         SVCastListUtils(script).RemoveNonSpeakingCharacterFromScript(name);
    // The recount filled the cache again, possibly with the character just removed, so it is
    // dropped once more before the table updates.
    InvalidateCache();
    table.Update();
    return removed;
}

void SVCharactersDynamicTableDelegate::CellClicked(SVDynamicTable&, const SVTableTypes::Row& row,
                                                   const SVTableTypes::Column&)
{
    SVNotificationCenter::GetInstance().PostNotificationWithInfo(kSelectedCharacter, GetCellString(row, kCharacter));
}

// Returns -2 when there is no script or no shown row. An existing selection is kept; with none, a
// cast list change that carries a rename selects the row bearing the new name.
int SVCharactersDynamicTableDelegate::GetRowForSelection(SVDynamicTable& table, const SVNotification& notification,
                                                         SVScriptPaneInterface*)
{
    if (!table.GetScript() || table.GetRowCountShown() == 0)
        return -2;
    const int selected = table.GetSelectedRow();
    if (selected >= 0 || notification.GetName() != "Cast List Changed")
        return selected;
    // The cast gives null for a notification without a message or with one of another type, and
    // the selection is then left as it was.
    const auto* renamed = dynamic_cast<const SVCharacterNameChangeMessage*>(notification.GetMessage());
    if (!renamed)
        return selected;
    for (int row = 0; row < table.GetRowCountShown(); ++row)
        if (sv::EqualsIgnoreCase(GetCellString(table.GetRowRef(row), kCharacter), renamed->GetSecondText()))
            return row;
    return selected;
}
