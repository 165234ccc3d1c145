#include "model/xml/paragraphs/SVXMLTextNodeReader.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFontAttributes.h"

void SVXMLTextNodeReader::ReadAttributes()
{
    SVXMLFontAttributes(GetXML()).Read(mFont);
}

void SVXMLTextNodeReader::ReadValue()
{
    mChars = GetXML().GetText();
}

void SVXMLTextNodeReader::Apply()
{
    if (mChars.empty())
        return;
    const int end = mText.GetTextSize();
    mText.InsertText(mChars, SVRangeSpec(end), false, false);
    const int newEnd = mText.GetTextSize();
    if (newEnd > end)
        mText.SetFontDesc(mFont, SVRangeSpec(end, newEnd), false);
}
