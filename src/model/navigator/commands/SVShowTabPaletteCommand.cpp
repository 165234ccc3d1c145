/*
 * Opens the navigator on a chosen tab. A tab index is turned into a command object, which shows
 * the window, selects its tab by name and refreshes the table there; the window is then brought
 * forward if it can be seen.
 */
#include "model/navigator/commands/SVShowTabPaletteCommand.h"

#include "model/navigator/SVCustomNavWindow.h"
#include "model/navigator/SVNavigatorWindow.h"
#include "model/navigator/commands/SVHideShowPaletteCommand.h"
#include "model/tables/SVDynamic.h"

bool SVShowTabPaletteCommand::Execute()
{
    SVNavigatorWindow* window = GetPalette();
    if (!window)
        return false;
    if (!window->IsVisible())
        window->Show();
    // The tab is selected before the table is fetched, so the refresh reaches the new tab's table
    // and not the previous one's.
    window->SelectTab(mTab);
    if (SVDynamic* dynamic = window->GetCurrentDynamic())
        dynamic->Refresh();
    ReportChange();
    return true;
}

std::unique_ptr<SVCommandImp> SVShowTabPaletteCommand::MakeForTabIndex(int index)
{
    switch (index) {
    case 0:
        return std::make_unique<SVShowSceneNavigatorCommand>();
    case 1:
        return std::make_unique<SVShowNoteNavigatorCommand>();
    case 2:
        return std::make_unique<SVShowCharacterNavigatorCommand>();
    case 3:
        return std::make_unique<SVShowTagsNavigatorCommand>();
    default:
        return std::make_unique<SVShowHideNavigatorCommand>();
    }
}

bool SVShowTabPaletteCommand::RunForTabIndex(int index)
{
    // The temporary command lives until this statement ends, so only its result is kept; index 2
    // runs the "Characters" command.
    const bool result = MakeForTabIndex(index)->Execute();
    SVCustomNavWindow* window = SVCustomNavWindow::Get();
    if (window && window->IsVisible() && window->IsVisibleAndUnoccluded())
        window->OrderFront();
    return result;
}

SVNavigatorWindow* SVShowTabNavigatorCommand::GetPalette() const
{
    // The cast gives null when the palette is absent or is no navigator window, and Execute then
    // returns false.
    return dynamic_cast<SVNavigatorWindow*>(NavigatorPalette());
}
