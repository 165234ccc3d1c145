#pragma once

#include "core/services/commands/SVCommand.h"

#include <string>

class SVDocument;

// Reverting a document to its saved revision: enabled only for a document with a file and
// unsaved changes; executing asks first, then has the document reopen itself from its file.
class SVRevertCommand : public SVCommandImp {
public:
    static constexpr char kQuestion[] = "Do you want to revert to the most recently saved revision of the document";
    static constexpr char kInformative[] = "Your current changes will be lost.";
    static constexpr char kRevertButton[] = "Revert";

    // The document is not owned; it may be null.
    explicit SVRevertCommand(SVDocument* document) : mDocument(document) {}

    // The question for the document's name: the question, a blank, the name in double quotes and
    // a question mark.
    static std::string MakeQuestion(const std::string& name);

    // Asks (OK and Cancel, "Revert" first, on the document's window); on "Revert" the document
    // reverts. Nothing without a document. Answers true.
    bool Execute() override;
    // Enabled exactly when there is a document with a file and unsaved changes; answers true.
    bool Update(SVCommandUIObject& uiObject) override;

private:
    SVDocument* mDocument;
};
