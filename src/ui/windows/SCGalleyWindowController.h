#pragma once

#include "ui/windows/SCDocumentWindowController.h"

#include <QList>
#include <QPointer>

class QToolBar;
class SCDocument;
class SCUndoManager;

// The controller of every window that shows a text-engine document (script and rich-text
// windows): it knows the platform document the window shows (not owned), answers that
// document's window object and undo manager, and hides the window's toolbars while it is full
// screen (they come back as they were when it leaves full screen).
class SCGalleyWindowController : public SCDocumentWindowController {
    Q_OBJECT
public:
    explicit SCGalleyWindowController(SCDocument* document = nullptr, QObject* parent = nullptr);
    ~SCGalleyWindowController() override;

    void ResetMacDocument(SCDocument* document) { mMacPagieDocument = document; }
    SCDocument* GetMacPagieDocument() const { return mMacPagieDocument; }

    // The document's window object; null without document or when it is of another kind.
    SCDocumentWindow* GetMacDocumentWindow() const override;
    // The document object's undo manager, so that the window's Undo and Redo reach the document
    // whatever view has the focus; null without one.
    SCUndoManager* WindowWillReturnUndoManager() const;

protected:
    void WindowWillEnterFullScreen() override;
    void WindowWillExitFullScreen() override;

private:
    SCDocument* mMacPagieDocument;
    QList<QPointer<QToolBar>> mHiddenToolbars;
};
