// Arbitrary bytes parsed as an XML tree, then walked with the cursor the node readers use: every
// node's name, value and text, the attributes through the shared readers (integers, pairs,
// colours, styles, Roman numerals, paragraph and character formats, collections), a clone of
// each element, and the tree written and parsed again, which must succeed. The same bytes are
// also read as the document header that starts the data-stream form of documents.
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "model/xml/SVDocumentHeader.h"
#include "model/xml/SVRomanNumeral.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLFactory.h"
#include "model/xml/SVXMLFontAttributes.h"
#include "model/xml/SVXMLParagraphAttributes.h"
#include "model/xml/collections/SVXMLStringVectorCollectionReader.h"

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

namespace {

void ReadEveryAttribute(SVXML& xml) {
    static const char* const names[] = {"Type", "Version", "Alignment", "Spacing", "SpaceBefore", "Leading",
                                        "LeftIndent", "OutlineLevel", "CanHide", "Font", "Size", "Style",
                                        "Color", "Background", "RevisionID", "AdornmentStyle", "TagNumber",
                                        "ScrollOrigin", "Template", "id", "a"};
    for (const char* name : names) {
        const std::string value = xml.GetAttribute(name);
        xml.GetAttribute(name, true);
        xml.GetAttributeInt(name);
        xml.GetAttributeLong(name);
        SVXMLStringToPair(value);
        SVXMLStringToColor(value);
        SVXMLStringToStyle(value);
        SVXMLStringToBool(value, false);
        ParseRomanNumeral(value);
        SVXMLSplitList(value, [](const std::string&) {});
    }
    SVParagraphDesc paragraph;
    SVXMLParagraphAttributes(xml, xml.GetAttribute("Type")).Read(paragraph);
    SVXMLParagraphAttributes(xml).Write(paragraph);
    SVFontDesc font;
    SVXMLFontAttributes(xml).Read(font);
    SVXMLReadFontSpec(xml, font);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (1u << 20))
        return 0;
    const auto& factory = SVAbstractSingleton<SVXMLFactory>::GetInstance();
    std::unique_ptr<SVXML> xml = factory->CreateXML();
    SVMemObject block;
    block.Write(data, static_cast<int>(size));
    try {
        SVIStream header(block);
        SVDocumentHeader record;
        record.Read(header);
        record.Accepts(SVDocumentHeader::kScriptKind);
    } catch (const std::exception&) {
        // A short or inconsistent record is a corrupt file, reported as such.
    }
    if (!xml->Parse(block))
        return 0;

    SVXMLGetDocumentVersion(*xml);
    xml->CountElements();
    int visited = 0;
    xml->SetCurrentNode(xml->GetRootNode());
    do {
        xml->GetNodeName();
        xml->GetNodeValue();
        xml->GetText();
        xml->GetNodeType();
        if (xml->GetNodeType() == SVXML::kElementNode) {
            ReadEveryAttribute(*xml);
            SVXMLStringVectorCollectionReader words(*xml);
            words.ReadCollection("Word");
            if (visited < 32)
                xml->CloneCurrent();
        }
        ++visited;
    } while (xml->MoveToNext() && visited < 100000);

    SVMemObject written;
    {
        SVOStream out(written);
        xml->Write(out);
    }
    std::unique_ptr<SVXML> again = factory->CreateXML();
    if (!again->Parse(written))
        std::abort();
    return 0;
}
