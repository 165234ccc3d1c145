#pragma once

#include "platform/dialogs/SCSaveAsDialogBase.h"

#include <QPointer>

#include <string>

class SCIncludeTitlePageViewController;
class SVSPDocument;

// The script's save-as-PDF panel: the PDF format, and under the panel's controls the
// title-page and colour choices, read from the print options when the panel opens and stored
// there when the writer saves.
class SCSaveScriptAsPDFDialog : public SCSaveAsDialogBase {
public:
    SCSaveScriptAsPDFDialog(SVSPDocument& document, const std::string& title, const std::string& defaultName);

    // The accessory of the panel being shown; null outside a run.
    SCIncludeTitlePageViewController* GetAccessory() const;

protected:
    // Adds the accessory, its title-page box from "Print Title Page" and its colour boxes from
    // the print options.
    void ConfigurePanel(QFileDialog& panel) override;
    // Stores "Print Title Page", the colour options and "Preserve BG and Text Colors in PDF",
    // then writes the script as PDF with those choices.
    void Save(const SVFileSpec& destination) override;

private:
    SVSPDocument& mDocument;
    QPointer<SCIncludeTitlePageViewController> mAccessory;
};
