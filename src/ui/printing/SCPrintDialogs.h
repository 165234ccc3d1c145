#pragma once

class SVDocument;

namespace sv::ui {

// Installs the print dialogs of the program: the script's print dialog in the common-dialog
// factory (which must be the platform's, installed first), the script print job's setup steps
// and the pre-scan prompt of the Format Assistant factory (the factory the program has, or a new
// one). Part of the interactive launch.
void InstallPrintDialogs();

// File → Print for the document: a text-engine document prints through its print manager (its
// dialog first); any other document prints nothing. The document action's one entry.
void PrintDocument(SVDocument& document);

} // namespace sv::ui
