#pragma once

class SVGalleyText;
class SVXML;

// "TextState": the view state of a text kept in the document, its zoom ("Scaling", a percentage
// of the zoom steps), its selection and whether invisible characters are shown.
class SVXMLTextStateNode {
public:
    SVXMLTextStateNode(SVXML& xml, SVGalleyText& text) : mXML(xml), mText(text) {}
    SVXMLTextStateNode(const SVXMLTextStateNode&) = delete;
    SVXMLTextStateNode& operator=(const SVXMLTextStateNode&) = delete;
    virtual ~SVXMLTextStateNode() = default;

    // Adds "TextState" under the current node.
    void Write();
    // Reads "TextState" from the children of the current node; without one the text opens at
    // 100 % with the caret at its start and invisibles hidden. A stored selection is kept inside
    // the text.
    void Read();

    // The zoom steps: the percentage written for a scale in thousandths, the scale set for a
    // percentage read.
    static int PercentageOfScale(int thousandths);
    static int ScaleOfPercentage(int percentage);

private:
    SVXML& mXML;
    SVGalleyText& mText;
};
