#pragma once

#include "model/pagination/dialogs/SVDocumentCommand.h"

// Page Layout (command id 1205) of a rich-text document: opens the page layout window for the
// document through the platform's factory.
class SVPageLayoutCommand : public SVDocumentCommand {
public:
    static constexpr int kCommandID = 1205;
    static constexpr char kUsageEvent[] = "Page Layout";

    using SVDocumentCommand::SVDocumentCommand;

    // Opens the window (nothing without a paged document or a factory); true.
    bool Execute() override;
};

// Page Layout of a script document: as the plain command, and also disabled while the script is
// the document of the running collaboration session.
class SVScriptPageLayoutCommand : public SVPageLayoutCommand {
public:
    using SVPageLayoutCommand::SVPageLayoutCommand;

    bool Update(SVCommandUIObject& uiObject) override;
};

namespace sv {
// Adds the page layout command (1205: the script form for a script document, the plain form for a
// rich-text document) and the watermark command (1313, every paged document) to the documents'
// command registration.
void RegisterPageLayoutCommands();
} // namespace sv
