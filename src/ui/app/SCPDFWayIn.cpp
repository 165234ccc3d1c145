/*
 * Makes a script document out of the bytes of a PDF in two stages. The conversion first splits
 * them into body text, header, footer and title page lines; the body then goes through the
 * plain-text import, and the other parts are applied to the core document that results. Undo
 * history is cleared last, so that it covers those applied parts too. The factory reaches this
 * path through the function registered under the PDF code.
 */
#include "ui/app/SCPDFWayIn.h"

#include "core/services/undo/SVUndoMgr.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/pdfimport/SVPDFImporterHelper.h"
#include "model/scripttext/SVSPText.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraDocumentFactory.h"
#include "ui/app/SCTextWayIn.h"

namespace sv::ui {

std::unique_ptr<SCDocument> OpenPDFDocument(SCScrivoraDocumentFactory& factory, SCNSDocument* owner,
                                            std::string_view data, const std::string& displayName) {
    std::string header;
    std::string footer;
    std::vector<SVTitlePageLine> titlePage;
    const std::string body = SVPDFImporterHelper::ConvertPDFData(data.data(), static_cast<std::int64_t>(data.size()),
                                                                 header, footer, titlePage);
    std::unique_ptr<SCDocument> document = ImportTextIntoScript(factory, owner, body, displayName, 1);
    auto* script = dynamic_cast<SCSPDocument*>(document.get());
    SVSPDocument* core = script ? script->GetSPDocument() : nullptr;
    // A null import, or a document that is not a script, ends here; the unique_ptr then deletes
    // whatever was made.
    if (!core)
        return nullptr;
    if (!header.empty())
        SVPDFImporterHelper::ApplyHeader(*core, header);
    if (!footer.empty())
        SVPDFImporterHelper::ApplyFooter(*core, footer);
    if (!titlePage.empty())
        SVPDFImporterHelper::ApplyTitlePage(*core, titlePage);
    const std::shared_ptr<SVSPText> text = core->GetScriptText();
    if (SVUndoMgr* undo = text ? text->GetUndoMgr() : nullptr)
        undo->ClearUndoStacks();
    core->ClearUndoStacks();
    return document;
}

void RegisterPDFWayIn(SCScrivoraDocumentFactory& factory) {
    // The registered function keeps a reference to the factory, so the factory must stay at its
    // address for as long as the function can be called.
    factory.RegisterWayIn(kPDFScriptCode, [&factory](SCNSDocument* owner, std::string_view data,
                                                     const std::string& displayName) {
        return OpenPDFDocument(factory, owner, data, displayName);
    });
}

} // namespace sv::ui
