/*
 * Connects the export classes to the rest of the program and offers an export straight into
 * memory. InstallExports stores makers in the save-as slots and a conversion function in the
 * clipboard hook; the work behind them starts when a caller later invokes one. ExportToMemory does
 * its work at once: it has the factory make an export object over a local memory block, runs it
 * and copies the bytes out before the block goes.
 */
#include "model/exchange/export/SVExchangeExports.h"

#include "core/services/documents/SVSaveAsFormatMakers.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/commands/SVClipboardConversions.h"
#include "model/documents/SVSPDocument.h"
#include "model/exchange/SVSPToPDFExportObject.h"
#include "model/exchange/SVTextToPDFExportObject.h"
#include "model/exchange/export/SVCoreExportObject.h"
#include "model/exchange/export/SVExportFormat.h"
#include "model/exchange/export/SVExportObjectFactory.h"
#include "model/exchange/rtf/SVRTFWriter.h"
#include "model/galleytext/scrap/SVGalleyScrapText.h"
#include "model/scripttext/SVSPText.h"

#include <exception>
#include <memory>

namespace {

// The lambda ignores the document and makes a new format object on every call, so nothing is
// shared between two lists of formats.
template <class Format>
SVSaveAsFormatMakers::Maker MakerOf() {
    return [](const SVDocument&) { return std::make_shared<Format>(); };
}

std::shared_ptr<SVSaveAsFormatImp> PDFFormatOf(const SVDocument& document) {
    if (dynamic_cast<const SVSPDocument*>(&document))
        return std::make_shared<SVSPToPDFExportObject>(true, false, false);
    return std::make_shared<SVTextToPDFExportObject>();
}

// Gives null when the scrap holds no text, so a caller has to test the result before using the
// block.
std::unique_ptr<SVMemObject> ScrapToRichText(const SVGalleyScrapText& scrap, SVGalleyText& source) {
    const SVGalleyText* copied = scrap.GetText();
    if (!copied)
        return nullptr;
    // The element list comes from the source text, not from the copied one, and only when the
    // source is a script text that has a script. Otherwise the writer gets null in its place.
    const auto* script = dynamic_cast<const SVSPText*>(&source);
    const SVGenericRect<int> page = source.GetPageRect();
    const SVRTFWriter writer(*copied, script && script->GetScript() ? &script->GetElementList() : nullptr, page.width,
                             page.height);
    const std::string rtf = writer.Write(SVGenericRange<int>(0, copied->GetTextSize()));
    auto block = std::make_unique<SVMemObject>(static_cast<int>(rtf.size()));
    block->Write(rtf.data(), static_cast<int>(rtf.size()));
    return block;
}

} // namespace

void sv::exchange::InstallExports() {
    SVSaveAsFormatMakers* makers = SVSaveAsFormatMakers::GetInstance().get();
    if (makers) {
        using Slot = SVSaveAsFormatMakers::Slot;
        makers->Set(Slot::kRichText, MakerOf<SVRichTextFormat>());
        makers->Set(Slot::kTextOnly, MakerOf<SVTextOnlyFormat>());
        makers->Set(Slot::kTextWithLayout, MakerOf<SVTextOnlyWithLayoutFormat>());
        makers->Set(Slot::kHTML, MakerOf<SVHTMLDocumentFormat>());
        makers->Set(Slot::kScheduling, MakerOf<SVSchedExportFormat>());
        makers->Set(Slot::kScriptBasedEditing, MakerOf<SVAvidScriptBasedEditingFormat>());
        makers->Set(Slot::kFileConverter, MakerOf<SVFileConverterFormat>());
        makers->Set(Slot::kPDF, PDFFormatOf);
        makers->Set(Slot::kTabDelimited, MakerOf<SVTabDelimitBasedEditingFormat>());
    }
    // Set outside the test above, so copied text gets its rich text even when there is no makers
    // instance.
    SVClipboardConversions::Get().scrapToRichText = ScrapToRichText;
}

std::optional<std::string> sv::exchange::ExportToMemory(const std::string& type, SVDocument& document,
                                                       const std::string& name) {
    SVCoreExportObjectFactory* factory = SVCoreExportObjectFactory::GetInstance().get();
    if (!factory)
        return std::nullopt;
    try {
        // Declared before the exporter and therefore destroyed after it; the exporter's stream
        // writes into this block.
        SVMemObject block;
        const std::unique_ptr<SVCoreExportObject> exporter = factory->CreateExportObject(type, document, name, block);
        const unsigned char* data = nullptr;
        const std::size_t count = exporter->ExportToBuffer(data);
        // Copied because the pointer belongs to the block, which ends with this scope. Null data
        // gives an empty string, which still counts as success, unlike nullopt.
        return data ? std::string(reinterpret_cast<const char*>(data), count) : std::string();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}
