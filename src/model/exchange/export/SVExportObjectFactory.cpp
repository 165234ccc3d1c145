/*
 * Turns a type identifier into the export object that handles it. Both CreateExportObject
 * overloads wrap their destination in a new SVOTextStream and pass it to Make, which compares the
 * identifier and moves the stream into the chosen object. They differ in the block pointer: null
 * for a file, the destination itself for memory, which is how ExportToBuffer later finds the
 * bytes.
 */
#include "model/exchange/export/SVExportObjectFactory.h"

#include "core/services/documents/SVDocument.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/text/SVOTextStream.h"
#include "model/exchange/export/SVExportTypes.h"
#include "model/exchange/export/SVFileConverterExportObject.h"
#include "model/exchange/export/SVHTMLTextExportObject.h"
#include "model/exchange/export/SVLayoutTextExportObject.h"
#include "model/exchange/export/SVRTFExportObject.h"
#include "model/exchange/export/SVSchedExportObject.h"
#include "model/exchange/export/SVTabDelimitedExportObject.h"
#include "model/exchange/export/SVTextExportObject.h"

namespace {

// Every branch returns, so the stream is moved into exactly one object and the result is never
// null. The comparison is exact and case-sensitive: "public.RTF" does not match "public.rtf" and
// ends at the last line.
std::unique_ptr<SVCoreExportObject> Make(const std::string& type, SVDocument& document, const std::string& name,
                                         std::unique_ptr<SVOTextStream> stream, const SVMemObject* block) {
    namespace types = sv::exporttypes;
    // Handed on as the plain interface; SVExportObject narrows it to a multi-page text and keeps
    // null when the text is of another kind.
    SVTextInterface* text = document.GetTextInterface();
    // One class serves this type and the next; only the fifth argument, 0 here and 1 there, tells
    // them apart.
    if (type == types::kLayoutText)
        return std::make_unique<SVLayoutTextExportObject>(&document, text, std::move(stream), name, 0, block);
    if (type == types::kScriptBasedEditing)
        return std::make_unique<SVLayoutTextExportObject>(&document, text, std::move(stream), name, 1, block);
    if (type == types::kHTML)
        return std::make_unique<SVHTMLTextExportObject>(&document, text, std::move(stream), name, block);
    if (type == types::kFileConverter)
        return std::make_unique<SVFileConverterExportObject>(&document, text, std::move(stream), name, block);
    if (type == types::kRichText)
        return std::make_unique<SVRTFExportObject>(&document, text, std::move(stream), name, block);
    if (type == types::kTabDelimited)
        return std::make_unique<SVTabDelimitedExportObject>(&document, text, std::move(stream), name, block);
    if (type == types::kScheduling)
        return std::make_unique<SVSchedExportObject>(&document, text, std::move(stream), name, block);
    // The plain-text identifier has no test of its own, so a mistyped identifier produces a text
    // export rather than an error.
    return std::make_unique<SVTextExportObject>(&document, text, std::move(stream), name, block);
}

} // namespace

std::unique_ptr<SVCoreExportObjectFactory> SVCoreExportObjectFactory::CreateInstance() {
    return std::make_unique<SVExportObjectFactory>();
}

std::unique_ptr<SVCoreExportObject> SVExportObjectFactory::CreateExportObject(const std::string& type,
                                                                              SVDocument& document,
                                                                              const std::string& name,
                                                                              SVFileStream& destination) {
    // With a null block, ExportToBuffer on this object still runs the whole export into the file,
    // then answers null and 0.
    return Make(type, document, name, std::make_unique<SVOTextStream>(destination), nullptr);
}

std::unique_ptr<SVCoreExportObject> SVExportObjectFactory::CreateExportObject(const std::string& type,
                                                                              SVDocument& document,
                                                                              const std::string& name,
                                                                              SVMemObject& destination) {
    // The destination goes in twice, as the stream's target and as the block to read back. The
    // object keeps a bare pointer to it and does not own it.
    return Make(type, document, name, std::make_unique<SVOTextStream>(destination), &destination);
}
