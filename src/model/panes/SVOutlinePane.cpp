/*
 * Supplies the rows, hit areas, menu wording and tab order of the outline form of the scene pane.
 * Three switches, read from the script's card settings at construction, decide which lines a row
 * has, and with them the row height, the menu titles and whether the title is a tab stop. The row
 * height is cached, and each row's position is its index times that height, so whatever changes a
 * switch or the font has to drop the cached value first. The factory at the end turns the switch
 * command IDs into commands and passes other IDs to the base class.
 */
#include "model/panes/SVOutlinePane.h"

#include "model/panes/SVSceneFieldKind.h"
#include "model/panes/SVScenePaneMenus.h"
#include "model/panes/areas/SVSceneHeadingEditableArea.h"
#include "model/panes/areas/SVSceneTitleEditableArea.h"
#include "model/panes/commands/SVHideShowOutlineFieldCommand.h"
#include "model/panes/items/SVOutlineRow.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <array>

namespace {

// The hidden and the shown wording of each switch: title, summary, action.
constexpr int kFirstFieldTitle = 42840;

} // namespace

SVOutlinePane::SVOutlinePane(SVScript* script) : SVScenePane(0, script)
{
    // Without a script or its text the switches keep their defaults, with the three lines shown.
    if (const SVSPText* text = script ? script->GetText() : nullptr) {
        const SVSPText::CardSettings& settings = text->GetCardSettings();
        mShowTitle = settings.showSceneTitle;
        mShowSummary = settings.showSummary;
        mShowAction = settings.showAction;
    }
    SetCommandFactory(std::make_shared<SVOutlinePaneCommandFactory>());
}

std::string SVOutlinePane::GetFieldMenuTitle(int field) const
{
    // Filled on the first call and shared by all outline panes from then on. Each switch owns two
    // neighbouring entries, hidden wording first: a shown summary picks entry 3, which is text
    // 42843.
    static const std::array<std::string, 6> titles = [] {
        std::array<std::string, 6> texts;
        for (int i = 0; i < 6; ++i)
            texts[static_cast<std::size_t>(i)] = sv::scenepane::ScrivoraText(kFirstFieldTitle + i);
        return texts;
    }();
    switch (field) {
    case kTitleSwitch:
        return titles[mShowTitle ? 1 : 0];
    case kSummarySwitch:
        return titles[mShowSummary ? 3 : 2];
    case kActionSwitch:
        return titles[mShowAction ? 5 : 4];
    default:
        return {};
    }
}

SVContextMenuItem::List SVOutlinePane::BuildContextMenu()
{
    using sv::scenepane::MenuEntry;
    SVContextMenuItem::List items;
    // Each entry's availability is asked of a freshly made command, so the menu follows the pane's
    // state at the moment it opens.
    items.push_back(MenuEntry(GetFieldMenuTitle(kActionSwitch), kShowActionID, MakeCommand(kShowActionID).IsAvailable()));
    items.push_back(MenuEntry(GetFieldMenuTitle(kTitleSwitch), kShowTitleID, MakeCommand(kShowTitleID).IsAvailable()));
    items.push_back(
        MenuEntry(GetFieldMenuTitle(kSummarySwitch), kShowSummaryID, MakeCommand(kShowSummaryID).IsAvailable()));
    items.push_back(sv::scenepane::MenuSeparator(SVContextMenuItem::kSeparatorName));
    items.push_back(MenuEntry("Insert New Scene  ", 1701, MakeCommand(1701).IsAvailable()));
    items.push_back(MenuEntry("Insert Non-Speaking Character  ", 1211, MakeCommand(1211).IsAvailable()));
    items.push_back(sv::scenepane::MenuSeparator(std::string()));
    AppendSceneColorItems(items);
    return items;
}

int SVOutlinePane::GetRowHeight()
{
    // Measures a throwaway row for scene 0 with the present switches and font. The one result
    // serves every row, which is what lets CreateItem place rows by multiplication.
    if (!mRowHeight)
        mRowHeight = SVOutlineRow(0, 0, GetSceneScript(), CreateGraphics(), GetFont(), {HasFocus(), false, false, false},
                                  {mShowTitle, mShowSummary, mShowAction}, 0, 0)
                         .GetRowHeight();
    return *mRowHeight;
}

std::shared_ptr<SVSceneItemImp> SVOutlinePane::CreateItem(int index)
{
    const SVSceneItemImp::Flags flags{HasFocus(), IsSceneSelected(index), index == GetFirstSelectedIndex(), false};
    // The row's top is its index times the common height: with a height of 40, row 3 starts at
    // 120.
    return std::make_shared<SVOutlineRow>(index, GetCellRect(index).width, GetSceneScript(), CreateGraphics(), GetFont(),
                                          flags, SVOutlineRow::Lines{mShowTitle, mShowSummary, mShowAction},
                                          index * GetRowHeight(), 0);
}

std::unique_ptr<SVSceneItemImp> SVOutlinePane::CreatePrintItem(const SVGraphics& graphics, int index,
                                                               const SVGenericDimension<int>& size, bool /*flag*/)
{
    const SVSceneItemImp::Flags flags{HasFocus(), IsSceneSelected(index), index == GetFirstSelectedIndex(), false};
    // A row drawn by itself starts at 0 whatever its index, and takes its width from the caller
    // instead of from the grid cell.
    return std::make_unique<SVOutlineRow>(index, size.width, GetSceneScript(), graphics, GetFont(), flags,
                                          SVOutlineRow::Lines{mShowTitle, mShowSummary, mShowAction}, 0, 0);
}

std::shared_ptr<SVScenePaneArea> SVOutlinePane::CreateAreaAt(int index, const SVGenericPoint<int>& point)
{
    if (index >= 0 && index < GetSceneCount()) {
        // Only the heading and the title can be edited in place here. The heading of an omitted
        // scene is passed over, so a point on it goes on to the title test and then to the base
        // class.
        if (sv::scenepane::RectContains(GetHeadingRect(index), point) && CanEditHeading(index))
            return std::make_shared<SVSceneHeadingEditableArea>(*this, index, point);
        if (sv::scenepane::RectContains(GetTitleRect(index), point))
            return std::make_shared<SVSceneTitleEditableArea>(*this, index, point);
    }
    return SVScenePane::CreateAreaAt(index, point);
}

bool SVOutlinePane::IsAtLastField() const
{
    if (GetFirstSelectedIndex() != GetSceneCount() - 1)
        return false;
    // The last stop depends on the title switch: with titles hidden, the last scene's heading
    // already ends the walk.
    return GetEditingField() == (mShowTitle ? sv::scenefield::kTitle : sv::scenefield::kHeading);
}

void SVOutlinePane::EditNextField(int kind, int index)
{
    // The title is this pane's second field; while it is hidden, the base walk steps from heading
    // to heading.
    EditFieldAfter(kind, index, {mShowTitle, [this](int scene) { EditSceneTitle(scene, {0, 0}); }});
}

void SVOutlinePane::EditPreviousField(int kind, int index)
{
    EditFieldBefore(kind, index, {mShowTitle, [this](int scene) { EditSceneTitle(scene, {0, 0}); }});
}

void SVOutlinePane::EditSceneTitle(int index, const SVGenericPoint<int>& point)
{
    auto area = std::make_shared<SVSceneTitleEditableArea>(*this, index, point);
    SetCurrentArea(area);
    area->BeginEditing();
}

void SVOutlinePane::OnFieldVisibilityChanged()
{
    // The reset has to come before GetRowHeight, which would otherwise return the height measured
    // with the old switches. The setters below therefore change their flag first and call this
    // afterwards.
    mRowHeight.reset();
    SetRowHeight(GetRowHeight());
}

void SVOutlinePane::SetTitleShown(bool shown)
{
    mShowTitle = shown;
    OnFieldVisibilityChanged();
}

void SVOutlinePane::SetSummaryShown(bool shown)
{
    mShowSummary = shown;
    OnFieldVisibilityChanged();
}

void SVOutlinePane::SetActionShown(bool shown)
{
    mShowAction = shown;
    OnFieldVisibilityChanged();
}

void SVOutlinePane::SetFont(const SVFontSpec& font)
{
    // The cached height is dropped before the base class stores the font and refreshes, so rows
    // built during that refresh are measured with the new font.
    mRowHeight.reset();
    SVScenePane::SetFont(font);
}

SVCommand SVOutlinePaneCommandFactory::CreateCommand(int commandID, SVScenePane* pane)
{
    auto* outline = dynamic_cast<SVOutlinePane*>(pane);
    // Zero stands for an ID that is no switch, which is why the switch constants start at 1.
    int field = 0;
    if (commandID == SVOutlinePane::kShowTitleID)
        field = SVOutlinePane::kTitleSwitch;
    else if (commandID == SVOutlinePane::kShowSummaryID)
        field = SVOutlinePane::kSummarySwitch;
    else if (commandID == SVOutlinePane::kShowActionID)
        field = SVOutlinePane::kActionSwitch;
    // On a read-only pane a switch ID gets no command of its own and goes on to the base factory
    // like other IDs.
    if (field != 0 && !(pane && pane->IsReadOnly()))
        return SVCommand(std::make_shared<SVHideShowOutlineFieldCommand>(outline, field));
    return SVScenePaneCommandFactory::CreateCommand(commandID, pane);
}
