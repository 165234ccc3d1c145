#include "model/scriptxml/paragraphs/SVXMLSPTextNodeReader.h"

#include "core/services/documents/SVChangeTracker.h"
#include "model/elements/SVElement.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/scriptxml/paragraphs/SVXMLTrackedChangeAttributes.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXMLAttributeList.h"

SVXMLSPTextNodeReader::SVXMLSPTextNodeReader(SVSPXMLText& owner, SVXML& xml)
    : SVXMLTextNodeReader(owner, xml, owner.GetScriptText()), mScriptOwner(owner)
{
}

void SVXMLSPTextNodeReader::ReadAttributes()
{
    // Runs carry only what differs from their element's font.
    const SVElement* element = mScriptOwner.GetReadElement();
    if (element && !(*element == SVElement::GetDefault()))
        mFont = SVFontDesc(element->GetFontSpec());
    // The font and the marks from one taking of the attributes.
    SVXMLAttributeList attributes(GetXML());
    ReadFont(attributes);
    sv::xmltracked::Marks marks;
    if (SVChangeTracker* tracker = mScriptOwner.GetChangeTracker())
        marks = sv::xmltracked::ReadRunMarks(attributes, mScriptOwner.GetMarkups(), tracker->GetWriterManager());
    sv::xmltracked::ApplyMarks(marks, mFont);
    mMarked = marks.Any();
}

void SVXMLSPTextNodeReader::Apply()
{
    SVXMLTextNodeReader::Apply();
    if (!GetText().empty())
        mScriptOwner.SetLastCharacterMarked(mMarked);
}
