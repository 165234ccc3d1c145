/*
 * Reads one text run and puts it at the end of the galley text or of the paragraph its owner
 * holds. ReadAttributes or ReadFont fills the run's own font, ReadValue fetches its characters,
 * and Apply hands both on. Apply has to come last, since it works from what the others left in the
 * reader.
 */
#include "model/xml/paragraphs/SVXMLTextNodeReader.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFontAttributes.h"
#include "model/xml/paragraphs/SVXMLText.h"

void SVXMLTextNodeReader::ReadAttributes()
{
    SVXMLFontAttributes(GetXML()).Read(*mFont);
}

SVFontDesc& SVXMLTextNodeReader::MakeFont(const SVFontSpec* from)
{
    // Without this reset GetFont would go on returning a font shared earlier.
    mSharedFont = nullptr;
    return from ? mFont.emplace(*from) : mFont.emplace();
}

void SVXMLTextNodeReader::ReadFont(SVXMLAttributeList& attributes)
{
    SVXMLFontAttributes(GetXML()).Read(*mFont, attributes);
}

void SVXMLTextNodeReader::ReadValue()
{
    SVXML& xml = GetXML();
    if (xml.GetTextView(mChars))
        return;
    mCopiedChars = xml.GetText();
    mChars = mCopiedChars;
}

void SVXMLTextNodeReader::Apply()
{
    if (mChars.empty())
        return;
    SVXMLText& owner = GetOwner();
    const std::u16string_view chars = owner.ConvertRunText(mChars);
    const SVFontDesc& font = GetFont();
    if (owner.StageRun(chars, font))
        return;
    int end = 0;
    if (owner.HasHeldParagraph()) {
        end = owner.AppendHeldParagraph(chars);
    } else {
        end = mText.GetTextSize();
        if (owner.IsAppendingAtEnd())
            mText.AppendTextAtEnd(std::u16string_view(chars));
        else
            mText.InsertText(std::string(mChars), SVRangeSpec(end), false, false);
    }
    // The sizes before and after bound the run: 10 and then 14 formats 10 to 14, while equal sizes
    // format nothing.
    const int newEnd = mText.GetTextSize();
    if (newEnd > end)
        owner.FormatReadRun(end, newEnd, font);
}
