// Arbitrary bytes opened as a rich-text document file: the factory's checks on the one parsed
// tree, then the whole load (document reference, page layout, paragraphs with their runs, tab
// stops and user data, text state, document user data) into a fresh rich-text document. A
// document that loads is laid out, saved to text, and that text must open again and load to the
// same characters. The same bytes are also read as the stream form of a user-data collection
// (the paragraph user data of the script clipboard), which a failed read must leave empty.
#include "core/kernel/SVException.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVTextXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/xml/collections/SVXMLUserDataCollection.h"

#include "fuzz_model_target.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

namespace {

std::string AllText(SVRTDocument& document)
{
    SVRTText& text = document.GetRichText();
    return text.ImpGetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
}

void LoadDocument(std::string_view bytes)
{
    std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(bytes);
    if (!xml || xml->GetDocumentType() != "Text")
        return;
    SVRTDocument document;
    // A file the reader refuses midway raises; its half-read document is dropped.
    try {
        document.LoadXMLDocument(*xml, "fuzz");
    } catch (const SVException&) {
        return;
    }
    document.CountPages();
    const std::string saved = SVTextXMLDocument(document).SaveToString();
    std::unique_ptr<SVXMLDocument> again = SVXMLDocumentFactory::GetInstance()->CreateFromString(saved);
    if (!again)
        std::abort();
    SVRTDocument second;
    second.LoadXMLDocument(*again, "fuzz again");
    if (AllText(second) != AllText(document))
        std::abort();
}

void ReadUserData(const std::uint8_t* data, std::size_t size)
{
    SVXMLUserDataCollection collection;
    if (!fuzz_read_stream(fuzz_bytes(data, size), [&collection](SVIStream& in) { collection.Read(in); }) &&
        !collection.IsEmpty())
        std::abort();
}

} // namespace

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    LoadDocument(std::string_view(reinterpret_cast<const char*>(data), size));
    ReadUserData(data, size);
}
