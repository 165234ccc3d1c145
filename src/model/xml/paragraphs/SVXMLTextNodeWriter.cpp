/*
 * Writes a run's font attributes and then its characters, leaving the attributes out when the font
 * equals a reference that defines something.
 */
#include "model/xml/paragraphs/SVXMLTextNodeWriter.h"

#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFontAttributes.h"

void SVXMLTextNodeWriter::Write()
{
    WriteAttributes();
    WriteText();
}

void SVXMLTextNodeWriter::WriteAttributes()
{
    const SVFontDesc format = GetFont();
    const SVFontDesc reference = GetReferenceFont();
    // A reference with nothing valid does not stop the write, even when the format equals it.
    if (reference.HasAnyValid() && format == reference)
        return;
    SVXMLFontAttributes(GetXML()).Write(format, &reference, ShouldWriteTextColor(format),
                                        ShouldWriteBackgroundColor(format));
}

void SVXMLTextNodeWriter::WriteText()
{
    const std::string text = GetText();
    if (!text.empty())
        GetXML().AddText(text);
}

bool SVXMLTextNodeWriter::ShouldWriteTextColor(const SVFontDesc&) const
{
    return true;
}

bool SVXMLTextNodeWriter::ShouldWriteBackgroundColor(const SVFontDesc&) const
{
    return true;
}
