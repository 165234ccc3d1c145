#pragma once

class SVFontDesc;
class SVFontSpec;
class SVXML;
class SVXMLAttributeList;

// The character-format attributes of the current element ("Text" runs, "FontSpec"): "Font",
// "Size", "Style", "Color", "Background", "RevisionID", "AdornmentStyle", "TagNumber", in that
// order. Lives for one read or write.
class SVXMLFontAttributes {
public:
    explicit SVXMLFontAttributes(SVXML& xml) : mXML(xml) {}

    // Writes each field the description defines, unless the reference defines it with the same
    // value; the two colours only when their flag asks for them. A tag number of 0 is never
    // written.
    void Write(const SVFontDesc& desc, const SVFontDesc* reference, bool writeTextColor, bool writeBackground);
    // Reads the attributes into the target through its setters (a descriptor's setters define
    // each field they set). Values that do not parse, and colours that are no valid colour, are
    // left out.
    void Read(SVFontSpec& target);
    // The same from the element's attributes taken already (a reader that reads more of them).
    void Read(SVFontSpec& target, SVXMLAttributeList& attributes);
    // The same into a descriptor, known to be one.
    void Read(SVFontDesc& target, SVXMLAttributeList& attributes);

private:
    SVXML& mXML;
};

// Reads the "FontSpec" child of the current element, when there is one, into the target.
void SVXMLReadFontSpec(SVXML& xml, SVFontDesc& target);
// Adds a "FontSpec" child with the whole spec; a colour equal to the page colour of its kind is
// left out.
void SVXMLWriteFontSpec(SVXML& xml, const SVFontSpec& spec);
// The same with every colour the spec holds, one equal to the page colour too: for readers that
// lay the spec over another (a template's), where a colour left out keeps the other's.
void SVXMLWriteFontSpecWithColors(SVXML& xml, const SVFontSpec& spec);
// Copies the defined fields of the description onto the spec through its setters, the style
// masked by the defined styles; the tracked-change fields are not copied.
void SVXMLApplyFontDesc(SVFontSpec& target, const SVFontDesc& desc);
