/*
 * Ties the lifetime of a core document to its platform document: SetDocument attaches, the
 * destructor detaches, and CanClose and RunSaveCommand forward to the document when there is one.
 */
#include "core/services/documents/SVPlatformDocument.h"

#include "core/files/SVFileSpec.h"
#include "core/services/display/SVWindow.h"
#include "core/services/documents/SVDocument.h"

#include <utility>

SVPlatformDocument::SVPlatformDocument() = default;

SVPlatformDocument::SVPlatformDocument(std::unique_ptr<SVDocument> document) { SetDocument(std::move(document)); }

SVPlatformDocument::~SVPlatformDocument() {
    if (mDocument) {
        // The closing mark is set while the document is still attached. Detaching is needed
        // because holders of GetDocumentShared can outlive this object.
        mDocument->SetClosing(true);
        mDocument->DetachFrom(this);
    }
    mDocument.reset();
}

void SVPlatformDocument::SetDocument(std::unique_ptr<SVDocument> document) {
    if (mDocument)
        mDocument->DetachFrom(this);
    // The shared pointer must own the document before Attach, so that shared-from-this already
    // works there. A document that already refers here is not attached twice.
    mDocument = std::move(document);
    if (mDocument && mDocument->GetPlatformDocument() != this)
        mDocument->Attach(this);
}

bool SVPlatformDocument::CanClose() const {
    if (!mDocument)
        return true;
    return mDocument->CanClose() && !SVDocument::IsClosePrevented(mDocument.get());
}

void SVPlatformDocument::RunSaveCommand() {
    if (mDocument)
        mDocument->CreateCommand(SVDocument::kSaveCommand).Execute();
}

SVNullPlatformDocument::SVNullPlatformDocument() : mWindow(std::make_shared<SVNullWindow>()) {}

SVNullPlatformDocument::SVNullPlatformDocument(std::unique_ptr<SVDocument> document)
    : SVPlatformDocument(std::move(document)), mWindow(std::make_shared<SVNullWindow>()) {}

SVNullPlatformDocument::~SVNullPlatformDocument() = default;

SVWindow* SVNullPlatformDocument::GetWindow() const { return mWindow.get(); }

SVFileSpec SVNullPlatformDocument::GetFileSpec() const { return SVFileSpec(); }
