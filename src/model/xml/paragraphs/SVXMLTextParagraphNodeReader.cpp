#include "model/xml/paragraphs/SVXMLTextParagraphNodeReader.h"

#include "core/kernel/SVUUID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLAttributeList.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <memory>

void SVXMLTextParagraphNodeReader::ReadAttributes(SVXMLAttributeList& attributes)
{
    mID = attributes.Get("id");
    SVXMLParagraphNodeReader::ReadAttributes(attributes);
}

void SVXMLTextParagraphNodeReader::ApplyParagraphFormat()
{
    ApplyParagraphID();
    SVXMLParagraphNodeReader::ApplyParagraphFormat();
}

void SVXMLTextParagraphNodeReader::ApplyParagraphID()
{
    SVUUID id = SVUUID::Nil();
    if (mID.empty() || !SVUUID::FromString(mID, id) || id.is_nil()) {
        id = SVUUID::Generate();
        GetOwner().mIDsAssigned = true;
    }
    // The identifier goes in with the paragraph's other fields, in one format change: applied
    // alone it would make a format that the fields then leave unused, and each unused format
    // removed costs the engine a pass over all the text's formats.
    mDesc.SetIdentifier(id);
    mText.RegisterParagraphID(id);
}

void SVXMLTextParagraphNodeReader::CreateParagraphRun()
{
    if (const std::shared_ptr<SVAbstractParagraphDataMgr> manager = mText.GetParagraphDataMgr())
        manager->NewParagraphRunAt(GetParagraphStart());
}
