/*
 * Enables a document's command only while there is a document that is not read-only.
 */
#include "model/pagination/dialogs/SVDocumentCommand.h"

#include "core/services/documents/SVDocument.h"

bool SVDocumentCommand::Update(SVCommandUIObject& uiObject) {
    uiObject.SetEnabled(mDocument && !mDocument->IsReadOnly());
    return true;
}
