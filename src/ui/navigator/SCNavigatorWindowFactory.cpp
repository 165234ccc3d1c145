/*
 * Hands callers the shared custom navigator window through its base type.
 */
#include "ui/navigator/SCNavigatorWindowFactory.h"

#include "model/navigator/SVCustomNavWindow.h"

SVNavigatorWindow* SCNavigatorWindowFactory::GetNavigatorWindow()
{
    return SVCustomNavWindow::Get();
}
