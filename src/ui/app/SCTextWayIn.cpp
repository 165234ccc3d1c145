/*
 * Turns the bytes of a plain-text file into a new script or text document, as the writer answers.
 * The registered handler leads to OpenTextDocument, which asks first and then either passes on to
 * ImportTextIntoScript or builds the text document itself. Both paths wrap the data in a memory
 * block, place the window, run an importer over a stream and give back the document only if the
 * importer consumed everything.
 */
#include "ui/app/SCTextWayIn.h"

#include "core/graphics/SVGraphicsFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/text/SVITextStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/import/SVScriptOrTextQuestion.h"
#include "model/exchange/import/SVTextCleaner.h"
#include "model/exchange/import/SVTextImportObject.h"
#include "model/scripttext/SVSPText.h"
#include "platform/windows/SCWindow.h"

#include <QWidget>

#include "ui/app/SCRTDocument.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraDocumentFactory.h"

namespace sv::ui {

namespace {

constexpr int kTextCode = 20;

SVMemObject Block(std::string_view data) {
    SVMemObject block;
    if (!data.empty())
        block.Write(data.data(), static_cast<int>(data.size()));
    return block;
}

} // namespace

void PlaceImportedWindow(SCDocument& document) {
    SCWindow* window = document.GetDocumentWindow();
    SVGraphicsFactory* graphics = SVGraphicsFactory::GetInstance().get();
    // Without a window or a graphics service the frame stays as it was.
    if (!window || !graphics)
        return;
    const SVGenericRect<int> desktop = graphics->GetDesktopBounds(true);
    window->SetFrame(SVGenericRect<int>(desktop.x, desktop.y, kImportedWindowWidth, desktop.height));
}

// importMode reaches the importer as a flag that is true for 1 alone; the 0 that OpenTextDocument
// passes gives false. On a null result the partly filled document is destroyed with its
// unique_ptr.
std::unique_ptr<SCDocument> ImportTextIntoScript(SCScrivoraDocumentFactory& factory, SCNSDocument* owner,
                                                 std::string_view data, const std::string& displayName,
                                                 int importMode) {
    auto document = std::make_unique<SCSPDocument>(owner);
    SVSPDocument* core = document->GetSPDocument();
    factory.ApplyDefaultTemplate(*core);
    // The block is declared before the stream and the importer, so it is destroyed after both.
    SVMemObject block = Block(data);
    SVITextStream stream(block);
    PlaceImportedWindow(*document);
    SVSPText* text = core->GetScriptText().get();
    SVTextImportObject import(text, &stream, displayName, importMode == 1);
    SVImportObject::Run(import, true);
    text->SetSelection(SVRangeSpec(0), false);
    if (!import.ConsumedAll())
        return nullptr;
    text->SetSelection(SVRangeSpec(0), false);
    return document;
}

std::unique_ptr<SCDocument> OpenTextDocument(SCScrivoraDocumentFactory& factory, SCNSDocument* owner,
                                             std::string_view data, const std::string& displayName) {
    // The question comes before a document is made, so Cancel leaves nothing to undo.
    switch (sv::exchange::AskScriptOrText(sv::exchange::kTextFileQuestion)) {
    case sv::exchange::OpenAs::kScript:
        return ImportTextIntoScript(factory, owner, data, displayName, 0);
    case sv::exchange::OpenAs::kText:
        break;
    case sv::exchange::OpenAs::kCancel:
        return nullptr;
    }
    auto document = std::make_unique<SCRTDocument>(owner);
    SVMemObject block = Block(data);
    SVIStream stream(block);
    PlaceImportedWindow(*document);
    SVTextCleaner cleaner(document->GetRTDocument()->GetMultiPageText(), &stream, displayName);
    SVImportObject::Run(cleaner, true);
    SVNotificationCenter::GetInstance().PostNotification("Theme changed", nullptr);
    if (!cleaner.ConsumedAll())
        return nullptr;
    return document;
}

// The handler holds the factory by reference, so it may run only while that factory exists.
void RegisterTextWayIn(SCScrivoraDocumentFactory& factory) {
    factory.RegisterWayIn(kTextCode, [&factory](SCNSDocument* owner, std::string_view data, const std::string& name) {
        return OpenTextDocument(factory, owner, data, name);
    });
}

} // namespace sv::ui
