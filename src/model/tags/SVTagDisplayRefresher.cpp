/*
 * Forwards a refresh request to the installed refresher, if one exists.
 */
#include "model/tags/SVTagDisplayRefresher.h"

void SVTagDisplayRefresher::RefreshInstalled()
{
    if (SVTagDisplayRefresher* refresher = GetExisting())
        refresher->RefreshTagDisplay();
}
