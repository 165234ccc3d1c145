/*
 * Runs the save-as-PDF panel of a script and writes the file. ConfigurePanel adds the accessory
 * and fills it from the print options; Save reads it back, stores the choices and exports with
 * them. The accessory pointer is shared by the two and may be null by the time Save runs.
 */
#include "ui/exchange/SCSaveScriptAsPDFDialog.h"

#include "core/services/documents/SVSaveAsFormat.h"
#include "core/services/prefs/SVPreferences.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/SVSPToPDFExportObject.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/print/SCPrintOptions.h"
#include "ui/exchange/SCIncludeTitlePageViewController.h"
#include "ui/exchange/SCPDFPanelFormats.h"

#include <QFileDialog>

#include <stdexcept>

namespace {

// The script's name without the extension of a document file ("Pilot.svx" proposes "Pilot.pdf").
std::string WithoutDocumentExtension(const std::string& name) {
    // Only an extension that SCNSDocument knows as a document type is cut, so other dots in a
    // title survive. A name that starts with its only dot is kept whole, as cutting it would leave
    // nothing.
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || SCNSDocument::TypeForExtension(name.substr(dot + 1)).empty())
        return name;
    return name.substr(0, dot);
}

} // namespace

SCSaveScriptAsPDFDialog::SCSaveScriptAsPDFDialog(SVSPDocument& document, const std::string& title,
                                                 const std::string& defaultName)
    : SCSaveAsDialogBase(&document, sv::ui::PDFPanelDescriptions(), sv::ui::PDFPanelExtensions(), title,
                         WithoutDocumentExtension(defaultName)),
      mDocument(document) {}

SCIncludeTitlePageViewController* SCSaveScriptAsPDFDialog::GetAccessory() const { return mAccessory; }

void SCSaveScriptAsPDFDialog::ConfigurePanel(QFileDialog& panel) {
    // The panel owns the accessory as its child; when the panel is destroyed, the QPointer turns
    // null by itself.
    mAccessory = new SCIncludeTitlePageViewController(&panel);
    AddAccessory(panel, mAccessory);
    mAccessory->SetIncludeTitlePage(SCPrintOptions().titlePage);
    mAccessory->SetBGandTextCheckboxes();
}

void SCSaveScriptAsPDFDialog::Save(const SVFileSpec& destination) {
    bool includeTitlePage = false;
    bool preserveColors = false;
    if (mAccessory) {
        includeTitlePage = mAccessory->IncludeTitlePage();
        SCPrintOptions options;
        options.titlePage = includeTitlePage;
        // Saved before PreserveBGandTextColors, which loads the options afresh and saves them
        // again; saving this copy afterwards would put the old colour settings back.
        options.Save();
        preserveColors = mAccessory->PreserveBGandTextColors();
        SVPreferences().SetBool(SCIncludeTitlePageViewController::kPreserveColorsInPDFKey, preserveColors);
    }
    // The options are read anew here, so with an accessory the last argument is the value just
    // stored, and without one it is the value from before.
    SVSPToPDFExportObject exporter(includeTitlePage, preserveColors, SCPrintOptions().preserveColors);
    // A format without its name in the string tables writes nothing: the panel must not answer
    // that it saved.
    if (!SVSaveAsFormatImp::Save(exporter, mDocument, destination, false))
        throw std::runtime_error("The PDF format has no description; nothing was written.");
}
