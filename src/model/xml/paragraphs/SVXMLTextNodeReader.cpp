#include "model/xml/paragraphs/SVXMLTextNodeReader.h"

#include "core/text/formats/SVStyleSheetID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/base/GalleyTextStrings.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVTextAppendedFormats.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLFontAttributes.h"
#include "model/xml/paragraphs/SVXMLText.h"

void SVXMLTextNodeReader::ReadAttributes()
{
    SVXMLFontAttributes(GetXML()).Read(mFont);
}

void SVXMLTextNodeReader::ReadFont(SVXMLAttributeList& attributes)
{
    SVXMLFontAttributes(GetXML()).Read(mFont, attributes);
}

void SVXMLTextNodeReader::ReadValue()
{
    mChars = GetXML().GetText();
}

void SVXMLTextNodeReader::Apply()
{
    if (mChars.empty())
        return;
    SVXMLText& owner = GetOwner();
    int end = mText.GetTextSize();
    if (owner.HasHeldParagraph())
        end = owner.AppendHeldParagraph(StringToGalleyText(mChars));
    else if (owner.IsAppendingAtEnd())
        mText.AppendTextAtEnd(mChars);
    else
        mText.InsertText(mChars, SVRangeSpec(end), false, false);
    const int newEnd = mText.GetTextSize();
    if (newEnd <= end)
        return;
    // The first characters of a text come in with the typing format, whose character style sheet
    // the first paragraph's sheet did not set (an empty paragraph has no characters to take it).
    if (end == 0 && owner.FirstCharactersTakeSheet()) {
        const SVStyleSheetID sheet = mText.GetStyleSheetID(SVRangeSpec(0));
        if (sheet.GetParagraphStyleID() != 0 && sheet.GetStyleID() != sheet.GetParagraphStyleID())
            mText.SetStyleSheetID(SVStyleSheetID(sheet.GetParagraphStyleID(), 0, true), SVRangeSpec(0, newEnd));
    }
    // Text appended at the end takes the format of the character before it: when that is what
    // the last run was given with the same format, the run already has its format.
    if (owner.IsRunFormatApplied(mFont, end, newEnd))
        return;
    const auto format = [this, end, newEnd] { mText.SetFontDesc(mFont, SVRangeSpec(end, newEnd), false); };
    if (SVTextAppendedFormats* formats = owner.GetAppendedFormats())
        formats->FormatRun(end, mFont, format);
    else
        format();
    owner.NoteRunFormatApplied(mFont, newEnd - 1);
}
