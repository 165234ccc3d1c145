/*
 * Taking the focus posts the activation of the stored scene pane before the base class handles the
 * event.
 */
#include "ui/panes/SCCollectionView.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/panes/SVScenePane.h"
#include "model/textpanes/SVView.h"

SCCollectionView::SCCollectionView(QWidget* parent) : KWCollectionView(parent) {}

void SCCollectionView::focusInEvent(QFocusEvent* event)
{
    SVNotificationCenter::GetInstance().PostNotification(SVView::kPaneActivated, mScenePane);
    KWCollectionView::focusInEvent(event);
}
