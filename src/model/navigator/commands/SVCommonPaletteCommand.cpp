#include "model/navigator/commands/SVCommonPaletteCommand.h"

#include "model/navigator/SVNavigatorPalette.h"

bool SVCommonPaletteCommand::Execute()
{
    ReportChange();
    return true;
}

SVNavigatorPalette* SVCommonPaletteCommand::NavigatorPalette()
{
    return SVNavigatorPalette::GetInstance().get();
}
