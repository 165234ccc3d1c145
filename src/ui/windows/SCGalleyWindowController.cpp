/*
 * Links a window to the document it shows and looks up the window object and undo manager through
 * that document on each call. Entering full screen hides the visible toolbars and records them,
 * and leaving it shows the recorded ones again.
 */
#include "ui/windows/SCGalleyWindowController.h"

#include "platform/documents/SCDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/windows/SCDocumentWindow.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"

#include <QToolBar>

SCGalleyWindowController::SCGalleyWindowController(SCDocument* document, QObject* parent)
    : SCDocumentWindowController(parent), mMacPagieDocument(document) {}

SCGalleyWindowController::~SCGalleyWindowController() { mMacPagieDocument = nullptr; }

SCDocumentWindow* SCGalleyWindowController::GetMacDocumentWindow() const {
    return mMacPagieDocument ? dynamic_cast<SCDocumentWindow*>(mMacPagieDocument->GetDocumentWindow()) : nullptr;
}

SCUndoManager* SCGalleyWindowController::WindowWillReturnUndoManager() const {
    const SCNSDocument* owner = mMacPagieDocument ? mMacPagieDocument->GetNSDocument() : nullptr;
    return owner ? owner->GetUndoManager() : nullptr;
}

void SCGalleyWindowController::WindowWillEnterFullScreen() {
    SCDocumentWindowController::WindowWillEnterFullScreen();
    SCScrivoraDocumentWindow* window = GetMainWindow();
    if (!window)
        return;
    for (QToolBar* toolbar : window->findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        // A toolbar that was already hidden is not recorded, so it stays hidden after full screen.
        // This also keeps a second enter call from recording the same toolbar twice.
        if (!toolbar->isHidden()) {
            mHiddenToolbars.append(toolbar);
            toolbar->hide();
        }
    }
}

void SCGalleyWindowController::WindowWillExitFullScreen() {
    SCDocumentWindowController::WindowWillExitFullScreen();
    // The list is emptied before the loop, so a repeated exit shows nothing; toolbars deleted
    // meanwhile read as null and are skipped.
    for (const QPointer<QToolBar>& toolbar : std::exchange(mHiddenToolbars, {}))
        if (toolbar)
            toolbar->show();
}
