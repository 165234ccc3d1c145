#pragma once

#include "core/services/commands/SVCommand.h"

class SVDocument;

// The base of a document's menu commands: a read-only document (or none) disables them. Running
// it does nothing.
class SVDocumentCommand : public SVCommandImp {
public:
    explicit SVDocumentCommand(SVDocument* document) : mDocument(document) {}

    // Does nothing; false.
    bool Execute() override { return false; }
    // Enabled while the document may be changed; true.
    bool Update(SVCommandUIObject& uiObject) override;

    SVDocument* GetDocument() const { return mDocument; }

private:
    SVDocument* mDocument;
};
