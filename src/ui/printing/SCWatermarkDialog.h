#pragma once

#include "model/pagination/dialogs/SVWatermarkDialog.h"
#include "model/pagination/dialogs/SVWatermarkDialogFactory.h"

// The watermark dialog of this platform: Run opens its sheet (SCWatermarkDialogController) on the
// document's window and returns at once; the sheet keeps the dialog until it ends. Without a
// window for the document nothing is shown.
class SCWatermarkDialog : public SVWatermarkDialog {
public:
    using SVWatermarkDialog::SVWatermarkDialog;
    void Run() override;
};

// Makes SCWatermarkDialog for a document.
class SCWatermarkDialogFactory : public SVWatermarkDialogFactory {
public:
    std::shared_ptr<SVWatermarkDialog> CreateWatermarkDialog(SVGalleyDocument& document) override;
};

namespace sv::ui {
// Installs SCWatermarkDialogFactory as the maker of the watermark dialog factory, made on first
// use (also after a reset).
void InstallWatermarkDialogFactory();
} // namespace sv::ui
