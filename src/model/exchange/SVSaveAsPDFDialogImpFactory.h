#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>
#include <string>

class SVRTDocument;
class SVSaveAsDialogImp;
class SVSPDocument;

// Makes the platform's save-as-PDF panels. The user interface installs its factory at an
// interactive launch; without one (the command-line conversion, headless tests) no panel is
// made and nothing is written.
class SVSaveAsPDFDialogImpFactory : public SVAbstractSingleton<SVSaveAsPDFDialogImpFactory> {
public:
    // The panel that writes the script as PDF, with the panel title and the proposed name.
    virtual std::shared_ptr<SVSaveAsDialogImp> NewSaveScriptAsPDFDialog(SVSPDocument& document,
                                                                        const std::string& title,
                                                                        const std::string& defaultName) = 0;
    // The panel that writes the rich text as PDF, likewise.
    virtual std::shared_ptr<SVSaveAsDialogImp> NewSaveTextAsPDFDialog(SVRTDocument& document,
                                                                      const std::string& title,
                                                                      const std::string& defaultName) = 0;
};
