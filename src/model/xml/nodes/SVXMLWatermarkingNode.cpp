#include "model/xml/nodes/SVXMLWatermarkingNode.h"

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
            if (const int size = text.GetTextSize(); size > 0)
                text.DeleteText(SVRangeSpec(0, size), 0);
            SVXMLText(mXML, text, nullptr).ReadCurrent();
            if (const int size = text.GetTextSize(); size > kMaxTextLength)
                text.DeleteText(SVRangeSpec(kMaxTextLength, size), 0);
        }
    }
    {
        const SVXMLReadNode distribution(mXML, "Distribution");
        if (distribution.Exists()) {
            SVXMLStringVectorCollectionReader names(mXML);
            names.ReadCollection("Name");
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
        SVXMLNewNode distribution(mXML, "Distribution");
        for (const std::string& name : mWatermark.GetDistribution()) {
            SVXMLNewNode item(mXML, "Name");
            item.AddText(name);
        }
    }
    SVXMLNewNode image(mXML, "WatermarkImage");
    image.SetAttribute("Height", mWatermark.GetImageHeight());
    image.AddText(mWatermark.GetImageName());
}
