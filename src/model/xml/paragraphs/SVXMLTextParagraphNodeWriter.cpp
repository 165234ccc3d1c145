/*
 * Adds the identifier and the tab stops to what the base paragraph writer produces, and finds the
 * paragraph's run through the text's data manager.
 */
#include "model/xml/paragraphs/SVXMLTextParagraphNodeWriter.h"

#include "core/kernel/SVUUID.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/xml/SVXML.h"
#include "model/xml/paragraphs/SVXMLTabStopsNode.h"

#include <memory>
#include <vector>

void SVXMLTextParagraphNodeWriter::WriteAttributes()
{
    SVXMLParagraphNodeWriter::WriteAttributes();
    const SVParagraphDesc desc = GetParagraphDesc();
    // A nil made identifier counts as none given, so writing such a paragraph twice gives two
    // different ids.
    const SVUUID id = desc.IsIdentifierValid() ? desc.GetIdentifier()
                                               : (mMadeID.is_nil() ? SVUUID::Generate() : mMadeID);
    GetXML().SetAttribute("id", id.ToString());
}

void SVXMLTextParagraphNodeWriter::WriteContent()
{
    SVXMLParagraphNodeWriter::WriteContent();
    const std::vector<SVTabStop> stops = mText.GetTabStops(SVRangeSpec(GetRange().start, GetRange().end));
    if (!stops.empty())
        SVXMLTabStopsNodeWriter(GetXML(), stops).Write();
}

SVAbstractParagraphRun* SVXMLTextParagraphNodeWriter::GetParagraphRun()
{
    const std::shared_ptr<SVAbstractParagraphDataMgr> manager = mText.GetParagraphDataMgr();
    // The lookup goes by the paragraph's start; a text without a data manager gives null.
    return manager ? manager->FindParagraphRunAt(GetRange().start) : nullptr;
}
