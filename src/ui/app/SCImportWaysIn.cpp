/*
 * Builds documents from converter-format and RTF data and registers both readers with the document
 * factory. Each path makes a platform document, finds its text, places the window, empties the
 * text and runs an import object over a stream on the caller's bytes. A document is handed back
 * only when the import has read all its input; on an early return the owning pointer destroys the
 * half-made one. The RTF path first asks whether to make a script or a text document.
 */
#include "ui/app/SCImportWaysIn.h"

#include "core/kernel/SVException.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/SVByteViewStreamIMP.h"
#include "core/streams/SVIStream.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElementList.h"
#include "model/exchange/import/SVFileConverterImportObject.h"
#include "model/exchange/import/SVRTFImportObject.h"
#include "model/exchange/import/SVScriptOrTextQuestion.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "ui/app/SCRTDocument.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraDocumentFactory.h"
#include "ui/app/SCTextWayIn.h"

namespace sv::ui {

namespace {

// Each link may be missing, so callers check a single pointer. The text belongs to the document
// and is valid only while that lives.
SVSPText* ScriptTextOf(SCSPDocument& document) {
    SVSPDocument* core = document.GetSPDocument();
    SVScript* script = core ? core->GetScript() : nullptr;
    return script ? script->GetText() : nullptr;
}

void ShowCannotOpen() {
    ShowAlert(sv::LoadString(SVStringID(sv::strings::kScrivoraSet, SCScrivoraDocumentFactory::kCannotOpenMessage)),
              std::string(), 0);
}

} // namespace

std::unique_ptr<SCDocument> OpenConvertedDocument(SCScrivoraDocumentFactory& factory, SCNSDocument* owner,
                                                  std::string_view data, const std::string& displayName) {
    auto document = std::make_unique<SCSPDocument>(owner);
    // The template goes in before the text is emptied: its words are removed below, while the rest
    // of what it set up is left for the import to work on.
    if (SVSPDocument* core = document->GetSPDocument())
        factory.ApplyDefaultTemplate(*core);
    SVSPText* text = ScriptTextOf(*document);
    if (!text)
        return nullptr;
    SVByteViewStreamIMP bytes(data.data(), static_cast<int>(data.size()));
    SVIStream input(&bytes);
    PlaceImportedWindow(*document);
    // The template's own text gives way to the file's.
    text->SetText(std::string(), SVRangeSpec(0, text->GetTextSize()), false, false);
    SVFileConverterImportObject import(text, &input, displayName);
    try {
        SVImportObject::Run(import, true);
    } catch (const SVException&) {
        ShowCannotOpen();
        return nullptr;
    }
    // An import that ends without an exception can still leave input unread; that also counts as a
    // failure, here without an alert.
    if (!import.ConsumedAll())
        return nullptr;
    text->SetSelection(SVRangeSpec(0, 0), false);
    return document;
}

std::unique_ptr<SCDocument> OpenRTFDocument(SCScrivoraDocumentFactory& factory, SCNSDocument* owner,
                                            std::string_view data, const std::string& displayName) {
    // Asked before anything is built, so Cancel leaves no document to undo.
    const sv::exchange::OpenAs answer = sv::exchange::AskScriptOrText(sv::exchange::kRTFFileQuestion);
    if (answer == sv::exchange::OpenAs::kCancel)
        return nullptr;
    std::unique_ptr<SCGalleyDocument> document;
    SVGalleyText* text = nullptr;
    SVRTFTextApplier::Options options;
    if (answer == sv::exchange::OpenAs::kScript) {
        auto script = std::make_unique<SCSPDocument>(owner);
        if (SVSPDocument* core = script->GetSPDocument())
            factory.ApplyDefaultTemplate(*core);
        SVSPText* scriptText = ScriptTextOf(*script);
        if (!scriptText)
            return nullptr;
        // Set before the import object is made, since it receives the options in its constructor.
        // The text-document branch leaves them at their defaults.
        options.defaultElement = scriptText->GetElementList().GetActionElement();
        options.rightIndentsInScript = true;
        text = scriptText;
        // Moving the pointer does not move the document, so the raw text pointer taken above stays
        // valid.
        document = std::move(script);
    } else {
        auto rich = std::make_unique<SCRTDocument>(owner);
        SVRTDocument* core = rich->GetRTDocument();
        // A rich-text core whose text is not a galley text ends the open here, just as a missing
        // core does.
        text = core ? dynamic_cast<SVGalleyText*>(&core->GetText()) : nullptr;
        if (!text)
            return nullptr;
        document = std::move(rich);
    }
    PlaceImportedWindow(*document);
    // The range from 0 to the text's size covers everything, so the import starts from an empty
    // text in both branches.
    text->SetText(std::string(), SVRangeSpec(0, text->GetTextSize()), false, false);
    SVByteViewStreamIMP bytes(data.data(), static_cast<int>(data.size()));
    SVIStream input(&bytes);
    SVRTFImportObject import(text, &input, displayName, options);
    SVImportObject::Run(import, true);
    // A refused file and one not read to its end both give null, before the selection is set or
    // any observer is told.
    if (import.WasRefused() || !import.ConsumedAll())
        return nullptr;
    text->SetSelection(SVRangeSpec(0, 0), false);
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    // Sent only for a finished import, so observers do not meet a text that is about to be
    // destroyed.
    center.PostNotification("Text Changed", text);
    center.PostNotification("Theme changed", nullptr);
    return document;
}

void RegisterConvertedAndRTFWaysIn(SCScrivoraDocumentFactory& factory) {
    // A way in is called without the factory, yet both openers need it for the default template,
    // so the lambda captures it. It is held by reference: the lambda must not outlive the factory.
    factory.RegisterWayIn(kConvertedFileCode, [&factory](SCNSDocument* owner, std::string_view data,
                                                         const std::string& displayName) {
        return OpenConvertedDocument(factory, owner, data, displayName);
    });
    factory.RegisterWayIn(kRTFFileCode, [&factory](SCNSDocument* owner, std::string_view data,
                                                   const std::string& displayName) {
        return OpenRTFDocument(factory, owner, data, displayName);
    });
}

} // namespace sv::ui
