/*
 * Moves the window focus to a view, and passes reads and writes of the view mode on to the view's
 * pane.
 */
#include "model/textpanes/SVView.h"

#include "core/services/display/SVDisplayPane.h"
#include "core/services/notify/SVNotificationCenter.h"

bool SVView::Focus()
{
    if (IsFocused())
        return true;
    if (!TakeFocus())
        return false;
    // Reached only when the focus really moved: a view that already had it has returned above
    // without posting.
    SVNotificationCenter::GetInstance().PostNotification(kPaneActivated, GetPane());
    return true;
}

int SVView::GetPaneViewMode() const
{
    const SVDisplayPane* pane = GetPane();
    return pane ? pane->GetDisplayMode() : -1;
}

void SVView::SetPaneViewMode(int mode)
{
    if (SVDisplayPane* pane = GetPane())
        pane->SetDisplayMode(mode);
}
