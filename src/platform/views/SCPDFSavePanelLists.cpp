/*
 * Each call runs the maker afresh, reads one string from the export it gives and destroys the
 * export on return. An empty maker is tested first, because calling an empty std::function throws.
 */
#include "platform/views/SCPDFSavePanelLists.h"

#include "core/services/documents/SVSaveAsFormat.h"

std::vector<std::string> sv::platform::PDFSavePanelDescriptions(const PDFExportMaker& makeExport) {
    const std::unique_ptr<SVSaveAsFormatImp> format = makeExport ? makeExport() : nullptr;
    return format ? std::vector<std::string>{format->GetDescription()} : std::vector<std::string>{};
}

std::vector<std::string> sv::platform::PDFSavePanelExtensions(const PDFExportMaker& makeExport) {
    const std::unique_ptr<SVSaveAsFormatImp> format = makeExport ? makeExport() : nullptr;
    return format ? std::vector<std::string>{format->GetExtension()} : std::vector<std::string>{};
}
