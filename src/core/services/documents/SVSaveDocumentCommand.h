#pragma once

#include "core/services/commands/SVCommand.h"

class SVDocument;

// The Save command of a document (command id 5): menus and toolbars run and validate it. It is
// enabled for a document that is not read-only and either modified or not yet saved to a file
// that exists.
class SVSaveDocumentCommand : public SVCommandImp {
public:
    // The document may be null: then running does nothing and answers true, and the command is
    // disabled.
    explicit SVSaveDocumentCommand(SVDocument* document) : mDocument(document) {}

    // The platform document's save; its answer (false without a platform document).
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

private:
    SVDocument* mDocument;
};

// The Save As command of a document (command id 6): enabled unless the document is read-only.
class SVSaveDocumentAsCommand : public SVCommandImp {
public:
    explicit SVSaveDocumentAsCommand(SVDocument* document) : mDocument(document) {}

    // Runs the platform's save-as for the document; answers true.
    bool Execute() override;
    bool Update(SVCommandUIObject& uiObject) override;

private:
    SVDocument* mDocument;
};
