/*
 * Writes the font attributes and tracked-change marks of one text run, measured against the font
 * of its paragraph's element.
 */
#include "model/scriptxml/paragraphs/SVXMLSPTextNodeWriter.h"

#include "model/elements/SVElement.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/scriptxml/paragraphs/SVXMLTrackedChangeAttributes.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXMLFontAttributes.h"

SVXMLSPTextNodeWriter::SVXMLSPTextNodeWriter(SVSPXMLText& owner, const SVGenericRange<int>& range,
                                             const SVElement& element)
    : SVXMLGalleyTextNodeWriter(owner.GetScriptText(), range, owner.GetXML()), mOwner(owner), mElement(element)
{
}

SVFontDesc SVXMLSPTextNodeWriter::GetReferenceFont() const
{
    // The default element offers no font to compare with; the text reader likewise starts such
    // runs without a base font.
    if (mElement == SVElement::GetDefault())
        return SVFontDesc();
    return SVFontDesc(mElement.GetFontSpec());
}

void SVXMLSPTextNodeWriter::WriteAttributes()
{
    const SVFontDesc format = GetFont();
    const SVFontDesc reference = GetReferenceFont();
    // An empty reference never counts as a match, so a run of the default element always goes on
    // to the full write below.
    if (reference.HasAnyValid() && format == reference)
        return;
    SVXMLFontAttributes(GetXML()).Write(format, &reference, ShouldWriteTextColor(format),
                                        ShouldWriteBackgroundColor(format));
    const SVChangeTracker* tracker = mOwner.GetChangeTracker();
    if (tracker && !GetRange().IsEmpty())
        sv::xmltracked::WriteMarks(GetXML(), format, mOwner.GetMarkups(), *tracker);
}
