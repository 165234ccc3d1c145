#include "model/navigator/SVNavigatorWindowFactory.h"

#include "model/navigator/SVNavigatorWindow.h"

SVNavigatorWindow* SVNavigatorWindowFactory::GetNavigatorWindow()
{
    return dynamic_cast<SVNavigatorWindow*>(SVNavigatorPalette::GetInstance().get());
}
