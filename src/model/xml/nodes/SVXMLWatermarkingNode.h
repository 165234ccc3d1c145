#pragma once

#include <cstdint>

class SVWatermarkSettings;
class SVXML;

// "Watermarking": the watermark printed on a document's pages, its opacity and position, its
// text ("DynamicContent", paragraphs that may hold fields), the distribution names and an
// optional image ("WatermarkImage").
class SVXMLWatermarkingNode {
public:
    // The longest watermark text kept from a document, in UTF-16 units (less where the cut would
    // split a surrogate pair or a field): the printed watermark is fitted to the page, which a
    // text of any length would make measure without end.
    static constexpr int kMaxTextLength = 1024;

    SVXMLWatermarkingNode(SVXML& xml, SVWatermarkSettings& watermark) : mXML(xml), mWatermark(watermark) {}
    SVXMLWatermarkingNode(const SVXMLWatermarkingNode&) = delete;
    SVXMLWatermarkingNode& operator=(const SVXMLWatermarkingNode&) = delete;

    // Reads "Watermarking" from the children of the current node; without one nothing changes.
    // An opacity that is no number or lies outside 0 to 100 keeps the current one.
    void Read();
    // Adds "Watermarking" with all its parts under the current node.
    void Write();

private:
    SVXML& mXML;
    SVWatermarkSettings& mWatermark;
};
