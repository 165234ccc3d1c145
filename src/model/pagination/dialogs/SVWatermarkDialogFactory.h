#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>

class SVGalleyDocument;
class SVWatermarkDialog;

// Makes the watermark dialogs of documents. The singleton is made on first use by the maker the
// platform's dialogs install (SetCreator); until then there is none, and no dialog is shown.
class SVWatermarkDialogFactory : public SVAbstractSingleton<SVWatermarkDialogFactory> {
public:
    // A new watermark dialog of the document, not shown yet; null when none can be shown.
    virtual std::shared_ptr<SVWatermarkDialog> CreateWatermarkDialog(SVGalleyDocument& document) = 0;

    // The watermark command's step: asks the factory (made on first use) for a new dialog of the
    // document and runs it, a sheet on the document's window. False when there is no factory or
    // no dialog.
    static bool RunWatermarkDialog(SVGalleyDocument& document);
};
