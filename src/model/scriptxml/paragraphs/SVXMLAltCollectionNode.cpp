/*
 * Saves and loads the texts of the alternates manager as XML, one element per alternate. Writing
 * walks the manager's ids and hands each text to the paragraph writer; reading builds a fresh text
 * per element and gives it to the manager under the id read with it.
 */
#include "model/scriptxml/paragraphs/SVXMLAltCollectionNode.h"

#include "core/kernel/SVDerivedUUID.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVAltManager.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/SVXMLReadNode.h"
#include "model/xml/paragraphs/SVXMLText.h"

#include <cstdint>
#include <memory>
#include <string>

void SVXMLAltCollectionNode::Write()
{
    SVXMLNewNode collection(mXML, "AltCollection");
    for (const std::int32_t id : mAlternates.GetAltIds()) {
        SVGalleyText* text = mAlternates.GetAltText(id);
        if (!text)
            continue;
        SVXMLNewNode alt(mXML, "Alt");
        alt.SetAttribute("Id", id);
        // An alternate's paragraphs without identifiers get made ones, the same at every save.
        static const SVUUID kAlternates("6e2f4a90-d1c3-4b7e-8a55-0c9b3d7f2e61");
        SVXMLText writer(mXML, *text, nullptr);
        // The id is part of the base: alternates 3 and 4 start from "Alt 3" and "Alt 4", which
        // keeps their made identifiers apart.
        writer.SetMadeIDBase(SVDerivedUUID(kAlternates, "Alt " + std::to_string(id)));
        writer.SaveParagraphs();
    }
}

void SVXMLAltCollectionNode::Read(SVChangeTracker* tracker)
{
    const SVXMLReadNode collection(mXML, "AltCollection");
    if (!collection.Exists())
        return;
    if (!mXML.MoveToChild("Alt"))
        return;
    do {
        auto text = std::make_shared<SVGalleyText>();
        if (tracker)
            text->SetChangeTracker(tracker);
        const std::int32_t id = SVXMLReadIntOr(mXML.GetAttribute("Id"));
        SVXMLText(mXML, *text, nullptr).ReadCurrent();
        // kLastId itself is accepted. Here continue still evaluates the loop condition, so the
        // cursor goes on to the next sibling.
        if (id < 0 || id > SVAltManager::kLastId)
            continue;
        mAlternates.SetAltText(id, text);
        mAlternates.RaiseLastId(id);
    } while (mXML.MoveToNextSibling("Alt"));
    mXML.MoveToParent();
}
