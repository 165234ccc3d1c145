/*
 * Finds the window of a document and cancels a sheet when that window goes away. A program-made
 * hide or the window's destruction leads to EndAsCancel, which runs the cancel callback at most
 * once. IsDocumentThere reads the same closed flag.
 */
#include "ui/printing/SCDocumentSheet.h"

#include "core/services/display/SVDisplayMgr.h"
#include "ui/windows/SCDisplayMgr.h"
#include "ui/windows/SCDocumentWindow.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"

#include <QDialog>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace {

SCDocumentWindow* WindowObjectFor(const SVDocument* document)
{
    // The cast gives null for another kind of display manager, which then counts as no window.
    auto* display = dynamic_cast<SCDisplayMgr*>(SVDisplayMgr::GetInstance().get());
    return display && document ? display->FindWindowForDocument(document) : nullptr;
}

} // namespace

QWidget* SCDocumentSheet::FindWindowFor(const SVDocument* document)
{
    SCDocumentWindow* window = WindowObjectFor(document);
    return window ? window->GetMainWindow() : nullptr;
}

SCDocumentSheet::SCDocumentSheet(QDialog& dialog, const SVDocument* document, std::function<void()> cancel)
    : QObject(&dialog), mCancel(std::move(cancel))
{
    if (SCDocumentWindow* window = WindowObjectFor(document)) {
        mWindow = window->GetMainWindow();
        mLifetime = window->GetLifetime();
    }
    if (mWindow) {
        mWindow->installEventFilter(this);
        connect(mWindow, &QObject::destroyed, this, &SCDocumentSheet::EndAsCancel);
    }
}

SCDocumentSheet::~SCDocumentSheet()
{
    if (mWindow)
        mWindow->removeEventFilter(this);
}

bool SCDocumentSheet::IsDocumentThere() const
{
    return !mClosed && mWindow && !mLifetime.expired();
}

bool SCDocumentSheet::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mWindow && event->type() == QEvent::Hide && !event->spontaneous())
        EndAsCancel();
    // The event is only observed; false lets the window handle it as usual.
    return false;
}

void SCDocumentSheet::EndAsCancel()
{
    if (mClosed)
        return;
    // Set before the callback, so a hide followed by destruction, or a callback that leads back
    // here, cancels only once.
    mClosed = true;
    if (mCancel)
        mCancel();
}
