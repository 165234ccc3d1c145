/*
 * Appends a header field to the text for each label whose type is known, then gives the new
 * characters the label's font. The base walk fills the type name and font first; only then is the
 * kind looked up.
 */
#include "model/xml/paragraphs/SVXMLDynamicLabelNodeReader.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/embeds/SVEmbeddedHeaderObject.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFontAttributes.h"

int SVXMLDynamicLabelNodeReader::KindOfTypeName(const std::string& typeName) {
    for (int kind = SVEmbeddedHeaderObject::kPageNumber; kind <= SVEmbeddedHeaderObject::kWatermarkImage; ++kind) {
        if (SVEmbeddedHeaderObject::GetFieldLabel(kind) == typeName)
            return kind;
    }
    return 0;
}

void SVXMLDynamicLabelNodeReader::ReadAttributes() {
    mTypeName = GetXML().GetAttribute("Type");
    // The rename must come before ReadNode looks up the kind, since the lookup compares whole
    // labels.
    if (mTypeName == "Last Revised")
        mTypeName = "Collated Revisions";
    SVXMLFontAttributes(GetXML()).Read(mFont);
}

void SVXMLDynamicLabelNodeReader::ReadNode() {
    SVNullXMLNodeReader::ReadNode();
    const int kind = KindOfTypeName(mTypeName);
    if (kind == 0)
        return;
    // Taken before the insertion, so that the range from here to the new text size covers just the
    // object.
    const int end = mText.GetTextSize();
    if (!mText.InsertEmbeddedRef(SVEmbeddedHeaderObject(mTypeName, kind), SVPositionSpec(end), false))
        return;
    // The object's characters take the label's font as one run.
    mText.SetFontDesc(mFont, SVRangeSpec(end, mText.GetTextSize()), false);
}
