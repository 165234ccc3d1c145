#include "model/scriptxml/paragraphs/SVXMLSPTextNodeReader.h"

#include "core/services/documents/SVChangeTracker.h"
#include "model/elements/SVElement.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/scriptxml/paragraphs/SVXMLTrackedChangeAttributes.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXMLAttributeList.h"

namespace {

// The font a run of the element read last starts from, when it is not the default description:
// runs carry only what differs from their element's font.
const SVFontSpec* RunBaseFont(const SVElement* element)
{
    if (element && !(*element == SVElement::GetDefault()))
        return &element->GetFontSpec();
    return nullptr;
}

} // namespace

SVXMLSPTextNodeReader::SVXMLSPTextNodeReader(SVSPXMLText& owner, SVXML& xml)
    : SVXMLTextNodeReader(owner, xml, owner.GetScriptText(), FontLater{}), mScriptOwner(owner)
{
}

void SVXMLSPTextNodeReader::ReadAttributes()
{
    // The font and the marks from one taking of the attributes.
    SVXMLAttributeList attributes(GetXML());
    // A run without attributes has the font its element's runs without attributes share: the
    // element's font with every tracked field clear.
    if (attributes.IsEmpty()) {
        if (const SVFontDesc* plain = mScriptOwner.GetPlainRunFont()) {
            ShareFont(*plain);
            mMarked = false;
            return;
        }
    }
    SVFontDesc& font = MakeFont(RunBaseFont(mScriptOwner.GetReadElement()));
    ReadFont(attributes);
    sv::xmltracked::Marks marks;
    if (SVChangeTracker* tracker = mScriptOwner.GetChangeTracker())
        marks = sv::xmltracked::ReadRunMarks(attributes, mScriptOwner.GetMarkups(), tracker->GetWriterManager());
    sv::xmltracked::ApplyMarks(marks, font);
    mMarked = marks.Any();
}

void SVXMLSPTextNodeReader::Apply()
{
    SVXMLTextNodeReader::Apply();
    if (!GetText().empty())
        mScriptOwner.SetLastCharacterMarked(mMarked);
}
