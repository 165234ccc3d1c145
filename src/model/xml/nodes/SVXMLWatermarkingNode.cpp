/*
 * Transfers the watermark settings to and from the file, part by part. In reading, each part that
 * is missing keeps its present value, while a part that is there replaces the old one. The text is
 * loaded whole by the paragraph reader and shortened afterwards, since only then are its length
 * and the places of its fields known.
 */
#include "model/xml/nodes/SVXMLWatermarkingNode.h"

#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/pagination/headers/SVWatermarkSettings.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/collections/SVXMLStringVectorCollectionReader.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <string>
#include <vector>

namespace {

// Where a text longer than the watermark keeps is cut: at the longest length, or before the
// character or field that the cut would split (a lead surrogate would lose its trail, a field
// would keep part of its characters).
int CutOffset(const SVGalleyText& text) {
    // The caller must pass a text longer than this limit, so that a character exists on both sides
    // of the cut.
    int cut = SVXMLWatermarkingNode::kMaxTextLength;
    if (sv::IsHighSurrogate(text.GetCharacterAt(cut - 1)))
        return cut - 1;
    // Looks at the first character to be removed. If the one before it belongs to the same field,
    // the cut moves back to the field's start: a field over 1020 to 1030 gives 1020. A field that
    // starts exactly at the cut leaves it at 1024, and one that reaches back to the start of the
    // text gives 0.
    if (const memory_ref field = text.GetEmbedRecordAt(cut)) {
        while (cut > 0 && text.GetEmbedRecordAt(cut - 1) == field)
            --cut;
    }
    return cut;
}

} // namespace

void SVXMLWatermarkingNode::Read() {
    SVXMLReadNode node(mXML, "Watermarking");
    if (!node.Exists())
        return;
    if (mXML.HasAttribute("Opacity")) {
        const std::int32_t opacity = SVXMLReadIntOr(node.GetAttribute("Opacity"));
        if (opacity >= 0 && opacity <= 100)
            mWatermark.SetOpacity(opacity);
    }
    if (mXML.HasAttribute("Position"))
        mWatermark.SetPosition(node.GetAttribute("Position"));

    {
        const SVXMLReadNode content(mXML, "DynamicContent");
        if (content.Exists()) {
            SVGalleyText& text = *mWatermark.GetText();
            // Emptied only now that new content is known to be there; without "DynamicContent" the
            // old text stays.
            if (const int size = text.GetTextSize(); size > 0)
                text.DeleteText(SVRangeSpec(0, size), 0);
            SVXMLText(mXML, text, nullptr).ReadCurrent();
            // The size is taken again, as the read has changed it. A text of exactly
            // kMaxTextLength units is left whole.
            if (const int size = text.GetTextSize(); size > kMaxTextLength)
                text.DeleteText(SVRangeSpec(CutOffset(text), size), 0);
        }
    }
    {
        const SVXMLReadNode distribution(mXML, "Distribution");
        if (distribution.Exists()) {
            SVXMLStringVectorCollectionReader names(mXML);
            names.ReadCollection("Name");
            // Replaces the whole list, so names set earlier do not remain beside those from the
            // file.
            mWatermark.SetDistribution(names.GetStrings());
        }
    }
    SVXMLReadNode image(mXML, "WatermarkImage");
    if (image.Exists()) {
        mWatermark.SetImageHeight(SVXMLReadIntOr(image.GetAttribute("Height")));
        mWatermark.SetImageName(image.GetText());
    }
}

void SVXMLWatermarkingNode::Write() {
    SVXMLNewNode node(mXML, "Watermarking");
    node.SetAttribute("Opacity", mWatermark.GetOpacity());
    node.SetAttribute("Position", mWatermark.GetPosition());
    SVXMLText(mXML, *mWatermark.GetText(), nullptr).Write("DynamicContent", {});
    {
        // Closed at the end of the block, so that "WatermarkImage" becomes its sibling and not its
        // child.
        SVXMLNewNode distribution(mXML, "Distribution");
        for (const std::string& name : mWatermark.GetDistribution()) {
            SVXMLNewNode item(mXML, "Name");
            item.AddText(name);
        }
    }
    // Written without testing for an image name, so the element also carries the state of having
    // none and a read can replace an earlier image.
    SVXMLNewNode image(mXML, "WatermarkImage");
    image.SetAttribute("Height", mWatermark.GetImageHeight());
    image.AddText(mWatermark.GetImageName());
}
