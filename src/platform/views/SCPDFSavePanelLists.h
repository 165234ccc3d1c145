#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SVSaveAsFormatImp;

// The two lists of the PDF save panel, each of one entry taken from a freshly made script-to-PDF
// export (the maker makes it with its default settings): its description, and its file extension.
// A maker that makes nothing gives empty lists.
namespace sv::platform {
using PDFExportMaker = std::function<std::unique_ptr<SVSaveAsFormatImp>()>;
std::vector<std::string> PDFSavePanelDescriptions(const PDFExportMaker& makeExport);
std::vector<std::string> PDFSavePanelExtensions(const PDFExportMaker& makeExport);
} // namespace sv::platform
