/*
 * Converts a board's RTF either to a script scrap, by running the RTF import on a scratch script
 * document, or straight to plain text through the reader. The scrap route borrows the front
 * script's elements, checks that the import consumed its input, and rewrites the board last. Both
 * conversions are registered for the edit commands.
 */
#include "model/exchange/import/SVRichTextClipboard.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/app/SVApp.h"
#include "core/services/display/SVClipboard.h"
#include "core/streams/SVByteViewStreamIMP.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/commands/SVClipboardConversions.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElementList.h"
#include "model/exchange/import/SVRTFImportObject.h"
#include "model/exchange/rtf/SVRTFReader.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include <memory>
#include <mutex>

namespace sv::exchange {

namespace {

constexpr int kRichTextScrapOrigin = 6;

// The element list of the front script document; null when the front document is none.
const SVElementList* FrontElementList() {
    // Any missing link, from the application to the script, gives null, and the scratch script
    // then keeps its own elements.
    SVApp* app = SVApp::GetInstance();
    auto* document = app ? dynamic_cast<SVSPDocument*>(app->GetActiveDocument()) : nullptr;
    SVScript* script = document ? document->GetScript() : nullptr;
    return script ? &script->GetElementList() : nullptr;
}

// The size is passed explicitly, so zero bytes inside the block do not cut the string short.
std::string BlockBytes(const SVMemObject& block) {
    return {reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize())};
}

} // namespace

bool RichTextToScrap(int board, bool useDefaultElement) {
    if (SVClipboard::HasData(sv::pasteboard::kScrap, board))
        return false;
    const std::unique_ptr<SVMemObject> rtf = SVClipboard::GetData(sv::pasteboard::kRichText, board);
    if (!rtf)
        return false;
    SVSPDocument scratch;
    SVScript* script = scratch.GetScript();
    SVSPText* text = script ? script->GetText() : nullptr;
    if (!text)
        return false;
    const SVElementList* front = FrontElementList();
    // Must come before the import object is made, because its constructor passes this text's
    // element list to the reader.
    if (front)
        text->ReplaceElementList(*front, false);
    SVRTFTextApplier::Options options;
    // The default comes from the scratch text's own list, after the replacement above. Without a
    // front script the flag has no effect.
    if (useDefaultElement && front)
        options.defaultElement = text->GetElementList().GetSummaryElement();
    SVByteViewStreamIMP bytes(rtf->GetData(), rtf->GetSize());
    SVIStream input(&bytes);
    SVRTFImportObject import(text, &input, std::string(), options);
    SVImportObject::Run(import, false);
    // Run's result is not needed: this test fails for a cancelled run and for input left partly
    // unread.
    if (!import.ConsumedAll())
        return false;
    std::unique_ptr<SVGalleyScrapText> scrap;
    {
        // The lock covers only the copying and is released before the board is used.
        std::scoped_lock lock(text->GetMutex());
        text->CopyRangeToScrap(scrap, SVRangeSpec(0, text->GetTextSize()), 1);
    }
    if (!scrap || !scrap->GetText())
        return false;
    scrap->SetOrigin(kRichTextScrapOrigin);
    // Each false return lies above this point, so a failed conversion leaves the board as it was.
    // The RTF is written again together with the scrap.
    SVClipboard::Clear(board);
    SVClipboard::PutData(sv::pasteboard::kRichText, *rtf, board);
    SVClipboard::PutStreamObject(sv::pasteboard::kScrap, *scrap, board);
    return true;
}

std::string RichTextToPlainText(int board) {
    const std::unique_ptr<SVMemObject> rtf = SVClipboard::GetData(sv::pasteboard::kRichText, board);
    return rtf ? SVRTFReader::PlainText(BlockBytes(*rtf)) : std::string();
}

void InstallRichTextConversions() {
    SVClipboardConversions::Conversions& conversions = SVClipboardConversions::Get();
    // The lambda fixes the flag at its default, since a conversion receives only the board. The
    // plain-text function already has that form and is assigned directly.
    conversions.richTextToScrap = [](int board) { return RichTextToScrap(board); };
    conversions.richTextToPlainText = RichTextToPlainText;
}

} // namespace sv::exchange
