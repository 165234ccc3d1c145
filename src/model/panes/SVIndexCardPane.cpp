/*
 * Builds the cards, hit areas, context menu and tab order that a grid of scene cards adds to the
 * general scene pane. The display mode decides much of it: mode 1 takes the summary out of hit
 * testing and tabbing. A click reaches an editable area through CreateAreaAt, while Tab goes
 * through EditNextField or EditPreviousField to the base class's walk, which calls back into
 * EditSummary. Commands come from the factory set in the constructor, which adds one command and
 * leaves the rest to the base factory.
 */
#include "model/panes/SVIndexCardPane.h"

#include "model/panes/SVScenePaneMenus.h"
#include "model/panes/SVSceneFieldKind.h"
#include "model/panes/areas/SVSceneHeadingEditableArea.h"
#include "model/panes/areas/SVSummaryEditableArea.h"
#include "model/panes/commands/SVSendSummaryToSceneCommand.h"
#include "model/panes/items/SVIndexCard.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

namespace {

constexpr int kCardsModeText = 546;
constexpr int kInsertSceneText = 548;
constexpr int kScriptModeText = 549;
constexpr int kCardsModeID = 7103;
constexpr int kScriptModeID = 1703;

} // namespace

using sv::scenepane::MenuEntry;
using sv::scenepane::MenuSeparator;
using sv::scenepane::RectContains;
using sv::scenepane::ScrivoraText;

SVIndexCardPane::SVIndexCardPane(SVScript* script) : SVScenePane(0, script)
{
    SetCommandFactory(std::make_shared<SVIndexCardPaneCommandFactory>());
}

SVContextMenuItem::List SVIndexCardPane::BuildContextMenu()
{
    const bool anySelected = !GetSelectedSceneIndexes().empty();
    SVContextMenuItem::List items;
    // The two mode tests are opposites, so exactly one of these entries gets true as its last
    // argument.
    items.push_back(MenuEntry(ScrivoraText(kCardsModeText), kCardsModeID, true, GetDisplayMode() != 1));
    items.push_back(MenuEntry(ScrivoraText(kScriptModeText), kScriptModeID, true, GetDisplayMode() == 1));
    items.push_back(MenuSeparator(std::string()));
    items.push_back(MenuEntry(ScrivoraText(kInsertSceneText), 1701, true));
    items.push_back(MenuEntry("Insert Non-Speaking Character  ", 1211, MakeCommand(1211).IsAvailable()));
    items.push_back(MenuSeparator(std::string()));
    // Needs a visible summary as well as a selection, so in display mode 1 the entry stays
    // disabled even with cards selected.
    items.push_back(MenuEntry("Send to Script  ", kSendToScriptID, IsSummaryShown() && anySelected));
    items.push_back(MenuSeparator(std::string()));
    AppendSceneColorItems(items);
    return items;
}

std::shared_ptr<SVSceneItemImp> SVIndexCardPane::CreateItem(int index)
{
    const SVSPText* text = GetSceneScript() ? GetSceneScript()->GetText() : nullptr;
    SVIndexCard::Flags flags{HasFocus(), index == GetCurrentSceneIndex(), index == GetFirstSelectedIndex(), false};
    // The second option is also true when there is no script text, as only a text that displays
    // hidden text turns it off.
    SVIndexCard::Options options{GetDisplayMode() == 1, !(text && text->ShouldDisplayHiddenText())};
    return std::make_shared<SVIndexCard>(index, GetCellRect(index), GetSceneScript(), CreateGraphics(), GetFont(),
                                         flags, options);
}

std::unique_ptr<SVSceneItemImp> SVIndexCardPane::CreatePrintItem(const SVGraphics& graphics, int index,
                                                                 const SVGenericDimension<int>& size, bool flag)
{
    const SVSPText* text = GetSceneScript() ? GetSceneScript()->GetText() : nullptr;
    SVIndexCard::Flags flags{HasFocus(), IsSceneSelected(index), index == GetFirstSelectedIndex(), flag};
    SVIndexCard::Options options{GetDisplayMode() == 1, !(text && text->ShouldDisplayHiddenText())};
    // The card is laid out from 0,0 in the given size instead of at its grid cell. The base
    // class's DrawItem comes here too, so RedrawScene uses this path as well as printing.
    return std::make_unique<SVIndexCard>(index, SVGenericRect<int>(0, 0, size.width, size.height), GetSceneScript(),
                                         graphics, GetFont(), flags, options);
}

std::shared_ptr<SVScenePaneArea> SVIndexCardPane::CreateAreaAt(int index, const SVGenericPoint<int>& point)
{
    if (index >= 0 && index < GetSceneCount()) {
        // The summary is tested first and wins where the rectangles overlap. A point on an omitted
        // scene's heading matches neither test and gets the base class's inactive area.
        if (GetDisplayMode() != 1 && RectContains(GetSummaryRect(index), point))
            return std::make_shared<SVSummaryEditableArea>(*this, index, point);
        if (RectContains(GetHeadingRect(index), point) && CanEditHeading(index))
            return std::make_shared<SVSceneHeadingEditableArea>(*this, index, point);
    }
    return SVScenePane::CreateAreaAt(index, point);
}

bool SVIndexCardPane::IsAtLastField() const
{
    if (GetFirstSelectedIndex() != GetSceneCount() - 1)
        return false;
    const int field = GetEditingField();
    return GetDisplayMode() == 1 ? field == sv::scenefield::kHeading : field == sv::scenefield::kSummary;
}

void SVIndexCardPane::EditNextField(int kind, int index)
{
    // The flag tells the base walk whether the summary is a stop. While it is, Tab goes from
    // heading 3 to summary 3 to heading 4; in mode 1 it goes from heading 3 straight to heading 4.
    EditFieldAfter(kind, index, {GetDisplayMode() != 1, [this](int scene) { EditSummary(scene, {0, 0}); }});
}

void SVIndexCardPane::EditPreviousField(int kind, int index)
{
    EditFieldBefore(kind, index, {GetDisplayMode() != 1, [this](int scene) { EditSummary(scene, {0, 0}); }});
}

void SVIndexCardPane::EditSummary(int index, const SVGenericPoint<int>& point)
{
    auto area = std::make_shared<SVSummaryEditableArea>(*this, index, point);
    // The area becomes current before it begins, so IsEditing and GetEditingField already answer
    // for it while BeginEditing runs.
    SetCurrentArea(area);
    area->BeginEditing();
}

void SVIndexCardPane::SetCardColumnCount(int columns)
{
    // Without a script text the count is not stored, but the grid is still laid out with it.
    if (SVSPText* text = GetSceneScript() ? GetSceneScript()->GetText() : nullptr)
        text->GetCardSettings().cardsAcross = columns;
    SetColumnCount(columns);
    MarkModified();
}

SVCommand SVIndexCardPaneCommandFactory::CreateCommand(int commandID, SVScenePane* pane)
{
    if (commandID == SVIndexCardPane::kSendToScriptID && pane && !pane->IsReadOnly())
        return SVCommand(std::make_shared<SVSendSummaryToSceneCommand>(dynamic_cast<SVIndexCardPane*>(pane)));
    return SVScenePaneCommandFactory::CreateCommand(commandID, pane);
}
