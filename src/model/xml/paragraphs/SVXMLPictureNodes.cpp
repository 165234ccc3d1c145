/*
 * Reads and writes the "Picture" node of a paragraph. On reading, ReadAttributes fills the
 * identity and size that ReadValue then turns into an embedded picture in the text, so the
 * attributes must come first. On writing, Write copies the same three values out of the picture it
 * owns. Both directions join their paragraph lists through factories that Register installs.
 */
#include "model/xml/paragraphs/SVXMLPictureNodes.h"

#include "core/geometry/SVGenericDimension.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedImage.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/paragraphs/SVXMLParagraphNodeWriter.h"
#include "model/xml/paragraphs/SVXMLText.h"
#include "model/xml/paragraphs/SVXMLWrittenPictureIds.h"

#include <cstdlib>
#include <string>

namespace {

// The text's leading decimal integer; -1 when it holds none.
std::int32_t PictureDimension(const std::string& text) {
    if (text.empty())
        return -1;
    char* end = nullptr;
    // Parsing stops at the first character that is no digit, so "120px" gives 120 while "px" gives
    // -1.
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || value < INT32_MIN || value > INT32_MAX)
        return -1;
    return static_cast<std::int32_t>(value);
}

} // namespace

void SVXMLPictureReader::ReadAttributes() {
    SVXML& xml = GetXML();
    mWidth = PictureDimension(xml.GetAttribute("Width"));
    mHeight = PictureDimension(xml.GetAttribute("Height"));
    const std::string id = xml.GetAttribute("Id");
    mID = SVUUID::Nil();
    if (!id.empty() && !SVUUID::FromString(id, mID))
        mID = SVUUID::Generate();
}

void SVXMLPictureReader::ReadValue() {
    const SVEmbeddedImage picture(mID, SVGenericDimension<int>(mWidth, mHeight));
    mText.InsertEmbeddedRefAt(picture, SVPositionSpec(mText.GetSelectionRange().start), false);
}

void SVXMLPictureReader::Register() {
    SVXMLText::RegisterReader("Picture", [](SVXMLText& owner, SVXML& xml) -> std::unique_ptr<SVXMLNodeReader> {
        // The held paragraph break and the staged runs go into the text first; otherwise the
        // picture would be inserted ahead of them.
        owner.FlushHeldParagraph();
        return std::make_unique<SVXMLPictureReader>(owner, xml, owner.GetText());
    });
}

void SVXMLPictureReader::Unregister() {
    // The name stays in the map with an empty maker, which CreateRegisteredReader treats like an
    // unknown name.
    SVXMLText::RegisterReader("Picture", nullptr);
}

SVXMLPictureWriter::SVXMLPictureWriter(SVXML& xml, const SVEmbeddedImage& picture)
    : SVXMLNodeWriter(xml, "Picture"), mPicture(std::make_unique<SVEmbeddedImage>(picture)) {}

// Defined here because destroying mPicture needs the complete SVEmbeddedImage, which the header
// only declares.
SVXMLPictureWriter::~SVXMLPictureWriter() = default;

void SVXMLPictureWriter::Write() {
    const SVGenericDimension<int>& size = mPicture->GetDisplaySize();
    mNode->SetAttribute("Id", mPicture->GetDataId().ToString());
    mNode->SetAttribute("Width", size.width);
    mNode->SetAttribute("Height", size.height);
    sv::xml::AddWrittenPictureId(mPicture->GetDataId());
}

void SVXMLPictureWriter::Register() {
    SVXMLParagraphNodeWriter::RegisterEmbeddedWriter(
        kEmbeddedImage,
        [](SVXMLParagraphNodeWriter& paragraph, const SVGenericRange<int>&, memory_ref record)
            -> std::unique_ptr<SVXMLNodeWriter> {
            // The picture built from the record is a temporary, so the writer keeps its own copy.
            return std::make_unique<SVXMLPictureWriter>(paragraph.GetXML(), SVEmbeddedImage(record));
        });
}

void SVXMLPictureWriter::Unregister() {
    SVXMLParagraphNodeWriter::RegisterEmbeddedWriter(kEmbeddedImage, nullptr);
}
