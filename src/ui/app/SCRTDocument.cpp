/*
 * Joins a rich-text core document to its platform side. The core document is set first, so it is
 * already in place when the window maker receives this object; without an owner no window is made.
 */
#include "ui/app/SCRTDocument.h"

#include "model/documents/SVRTDocument.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/windows/SCWindow.h"

#include <QWidget>
#include "ui/app/SCDocumentWindows.h"

SCRTDocument::SCRTDocument(SCNSDocument* owner) : SCGalleyDocument(owner) {
    SetDocument(std::make_unique<SVRTDocument>(this));
    if (!owner)
        return;
    if (SCDocumentWindows* windows = SCDocumentWindows::GetInstance().get())
        SetDocumentWindow(windows->MakeTextWindow(*this, *owner));
}

SCRTDocument::~SCRTDocument() = default;

SVRTDocument* SCRTDocument::GetRTDocument() const { return dynamic_cast<SVRTDocument*>(GetDocument()); }
