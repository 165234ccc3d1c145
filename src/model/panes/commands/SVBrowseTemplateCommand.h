#pragma once

#include "core/files/SVFileSpec.h"
#include "core/services/commands/SVCommand.h"

// The new-document dialog's template button: the writer chooses a template or document file;
// unless the choice is for the current document, the application opens it. The caller reads the
// chosen file after a run that answered true.
class SVBrowseTemplateCommand : public SVCommandImp {
public:
    static constexpr char kTitle[] = "Choose Template";
    static constexpr char kPrompt[] = "Open";

    explicit SVBrowseTemplateCommand(bool applyToCurrentDocument) : mApplyToCurrentDocument(applyToCurrentDocument) {}

    // True when the writer chose a file.
    bool Execute() override;
    bool Update(SVCommandUIObject& /*uiObject*/) override { return false; }

    const SVFileSpec& GetTemplateFile() const { return mTemplateFile; }

private:
    SVFileSpec mTemplateFile;
    bool mApplyToCurrentDocument;
};
