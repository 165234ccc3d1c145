/*
 * Forwards both save commands to the document's platform document and sets their enabled state.
 * The enabling rules live only in Update; Execute checks just for null pointers.
 */
#include "core/services/documents/SVSaveDocumentCommand.h"

#include "core/files/SVFileSpec.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVPlatformDocument.h"

bool SVSaveDocumentCommand::Execute() {
    if (!mDocument)
        return true;
    SVPlatformDocument* platform = mDocument->GetPlatformDocument();
    return platform && platform->Save();
}

bool SVSaveDocumentCommand::Update(SVCommandUIObject& uiObject) {
    // The file is looked up only for an unmodified document, so a new, untouched document can
    // still be saved when its file does not exist.
    const bool enabled = mDocument && !mDocument->IsReadOnly() &&
                         (mDocument->IsModified() || !mDocument->GetFileSpec().Exists());
    uiObject.SetEnabled(enabled);
    return true;
}

bool SVSaveDocumentAsCommand::Execute() {
    if (mDocument) {
        if (SVPlatformDocument* platform = mDocument->GetPlatformDocument())
            platform->SaveAs();
    }
    return true;
}

bool SVSaveDocumentAsCommand::Update(SVCommandUIObject& uiObject) {
    uiObject.SetEnabled(mDocument && !mDocument->IsReadOnly());
    return true;
}
