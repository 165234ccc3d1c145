/*
 * Opens the page layout window for a document and registers the page layout and watermark
 * commands. The registered makers choose the command object by the type of the document. For a
 * script document Update decides whether the command is enabled, and Execute hands the document to
 * the platform's sheet factory.
 */
#include "model/pagination/dialogs/SVPageLayoutCommand.h"

#include "core/services/app/SVCollabFactory.h"
#include "model/documents/SVDocumentCommandMakers.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/pagination/dialogs/SVPageLayoutSheet.h"
#include "model/pagination/dialogs/SVWatermarkCommand.h"

#include <memory>

bool SVPageLayoutCommand::Execute() {
    auto* document = dynamic_cast<SVGalleyDocument*>(GetDocument());
    const SVPageLayoutSheetFactory::Holder& sheets = SVPageLayoutSheetFactory::GetInstance();
    if (document && sheets)
        sheets->RunSheet(*document);
    return true;
}

bool SVScriptPageLayoutCommand::Update(SVCommandUIObject& uiObject) {
    const SVDocument* document = GetDocument();
    // This test comes first so that the collaboration query below is made only with a document
    // that can be edited.
    if (!document || document->IsReadOnly()) {
        uiObject.SetEnabled(false);
        return true;
    }
    const SVCollabFactory::Holder& collaboration = SVCollabFactory::GetInstance();
    // Without a collaboration factory the document counts as outside any session and the command
    // is enabled.
    uiObject.SetEnabled(!(collaboration && collaboration->IsSessionDocument(document)));
    return true;
}

void sv::RegisterPageLayoutCommands() {
    const SVDocumentCommandMakers::Holder& makers = SVDocumentCommandMakers::GetInstance();
    // Without a registry nothing is added and no later attempt is made here, so the registry has
    // to be available when this runs.
    if (!makers)
        return;
    makers->Add(SVPageLayoutCommand::kCommandID, [](SVGalleyDocument& document) {
        if (dynamic_cast<SVSPDocument*>(&document))
            return SVCommand(std::make_shared<SVScriptPageLayoutCommand>(&document));
        if (dynamic_cast<SVRTDocument*>(&document))
            return SVCommand(std::make_shared<SVPageLayoutCommand>(&document));
        // A document of any other kind gets an empty command.
        return SVCommand();
    });
    makers->Add(SVWatermarkCommand::kCommandID, [](SVGalleyDocument& document) {
        return SVCommand(std::make_shared<SVWatermarkCommand>(&document));
    });
}
