/*
 * Gives the save-as-PDF panels their format descriptions and extensions by handing the platform's
 * list helpers a maker of script export objects with every option off.
 */
#include "ui/exchange/SCPDFPanelFormats.h"

#include "model/exchange/SVSPToPDFExportObject.h"
#include "platform/views/SCPDFSavePanelLists.h"

#include <memory>

namespace {

std::unique_ptr<SVSaveAsFormatImp> NewScriptExport() {
    return std::make_unique<SVSPToPDFExportObject>(false, false, false);
}

} // namespace

std::vector<std::string> sv::ui::PDFPanelDescriptions() { return sv::platform::PDFSavePanelDescriptions(NewScriptExport); }

std::vector<std::string> sv::ui::PDFPanelExtensions() { return sv::platform::PDFSavePanelExtensions(NewScriptExport); }
