#pragma once

#include "model/documents/SVHighlightCharactersDlg.h"

class SCHighlightCharactersDlgController;

// The Highlight Characters sheet of a script document. Its controller owns it: once the sheet has
// ended, the controller goes and the dialog with it.
class SCHighlightCharactersDlg : public SVHighlightCharactersDlg {
public:
    static constexpr char kTitle[] = "Highlight Characters";

    // The sheet for the document, on the front document window (the document's own window when
    // there is no front one), not shown yet; its controller owns it.
    static SCHighlightCharactersDlg& Make(SVSPDocument& document);

    SCHighlightCharactersDlgController& GetController() const { return *mController; }
    // Opens the sheet window-modal on the front document window (the document's own window when
    // there is no front one); returns at once.
    void Show();

private:
    explicit SCHighlightCharactersDlg(SVSPDocument& document) : SVHighlightCharactersDlg(document) {}

    SCHighlightCharactersDlgController* mController = nullptr;
};

// The platform's maker of the sheet.
class SCHighlightCharactersDlgFactory : public SVHighlightCharactersDlgFactory {
public:
    void RunDialog(SVSPDocument& document) override;
};

namespace sv::ui {
// Installs SCHighlightCharactersDlgFactory as the sheet's factory, now and after a reset.
void InstallHighlightCharactersDlgFactory();
} // namespace sv::ui
