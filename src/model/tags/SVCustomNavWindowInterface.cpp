/*
 * Gives the tag model a plain pointer to the installed navigator window.
 */
#include "model/tags/SVCustomNavWindowInterface.h"

SVCustomNavWindowInterface* GetNavigatorWindowInterface()
{
    return SVCustomNavWindowInterface::GetInstance().get();
}
