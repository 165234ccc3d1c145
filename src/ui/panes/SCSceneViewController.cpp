/*
 * Makes the grid for a scene panel and watches its key presses through an event filter. An Escape
 * on the grid leads to CancelOperation, which looks for the script window's controller and runs
 * the command that leaves focus mode.
 */
#include "ui/panes/SCSceneViewController.h"

#include "platform/commands/SCResponder.h"
#include "ui/panes/SCCollectionView.h"
#include "ui/windows/SCExitFocusModeCommand.h"
#include "ui/windows/SCScriptWindowController.h"

#include <QKeyEvent>

SCSceneViewController::SCSceneViewController(SVScript* /*script*/) : mCollectionView(new SCCollectionView)
{
    mCollectionView->installEventFilter(this);
}

SCSceneViewController::~SCSceneViewController()
{
    if (mCollectionView)
        mCollectionView->removeEventFilter(this);
}

void SCSceneViewController::SetDisplayPane(SVScenePane* pane)
{
    if (mCollectionView)
        mCollectionView->SetScenePane(pane);
}

bool SCSceneViewController::CancelOperation()
{
    if (!mCollectionView)
        return false;
    // The window's controller comes after the window in its responder chain.
    int steps = 0;
    // The limit of 64 steps ends the walk even if the responders form a loop.
    for (SCResponder* responder = dynamic_cast<SCResponder*>(mCollectionView->window()); responder && steps < 64;
         responder = responder->GetNextResponder(), ++steps) {
        if (auto* controller = dynamic_cast<SCScriptWindowController*>(responder))
            return SCExitFocusModeCommand(controller->GetDisplayModeOwner(), controller).Execute();
    }
    return false;
}

bool SCSceneViewController::eventFilter(QObject* watched, QEvent* event)
{
    // CancelOperation runs last, only for an Escape press on the grid. When it returns false the
    // key goes on to the grid as usual.
    if (watched == mCollectionView && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && CancelOperation())
        return true;
    return QObject::eventFilter(watched, event);
}
