#include "model/xml/paragraphs/SVXMLTextParagraphNodeReader.h"

#include "core/kernel/SVUUID.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVAbstractParagraphDataMgr.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/xml/SVXML.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <memory>

void SVXMLTextParagraphNodeReader::ReadAttributes()
{
    mID = GetXML().GetAttribute("id");
    SVXMLParagraphNodeReader::ReadAttributes();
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
    mText.SetParagraphDesc(SVParagraphDesc::OnlyIdentifier(id), SVRangeSpec(mText.GetTextSize()));
    mText.RegisterParagraphID(id);
}

void SVXMLTextParagraphNodeReader::CreateParagraphRun()
{
    if (const std::shared_ptr<SVAbstractParagraphDataMgr> manager = mText.GetParagraphDataMgr())
        manager->NewParagraphRun(SVPositionSpec(GetParagraphStart()));
}
