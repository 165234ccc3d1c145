/*
 * Saves the links of a script paragraph run and reads them back. The run holds two kinds: links to
 * list items of the script, and stored pairs of type and id for links that matched no item when
 * read. The writer puts out both; the link reader decides which kind each one becomes.
 */
#include "model/scriptxml/paragraphs/SVXMLLinksNode.h"

#include "core/services/notify/SVNotificationScope.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/scriptxml/paragraphs/SVSPXMLText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"

#include <set>
#include <string>

void SVXMLLinksNodeWriter::Write()
{
    SVXML& xml = GetXML();
    std::set<std::string> written;
    mRun.ForEachLink([&](SVSPParagraphRun::Link& link) {
        if (!link.Resolve())
            return;
        const std::string id = link.GetID().ToString();
        SVXMLNewNode node(xml, "Link");
        node.SetAttribute("Type", "ListItem");
        node.SetAttribute("Id", id);
        written.insert(id);
    });
    for (const SVSPStoredLink& link : mRun.GetStoredLinks()) {
        // An id written above is not repeated, whatever the stored link's type. Unresolved links
        // never enter the set, so a stored link with the same id is still written.
        if (written.count(link.id) != 0)
            continue;
        SVXMLNewNode node(xml, "Link");
        node.SetAttribute("Type", link.type);
        node.SetAttribute("Id", link.id);
    }
}

SVXMLLinksNodeReader::SVXMLLinksNodeReader(SVSPXMLText& owner, SVXML& xml) : SVXMLNodeReader(owner, xml) {}

SVXMLLinkNodeReader::SVXMLLinkNodeReader(SVSPXMLText& owner, SVXML& xml)
    : SVXMLNodeReader(owner, xml), mScriptOwner(owner)
{
}

void SVXMLLinkNodeReader::ReadAttributes()
{
    const SVNotificationScope quiet;
    SVSPParagraphRun* run = mScriptOwner.GetOrCreateReadParagraphRun();
    if (!run)
        return;
    SVXML& xml = GetXML();
    const std::string type = xml.GetAttribute("Type");
    const std::string text = xml.GetAttribute("Id");
    // The list items are read before the text: a link to one of them is a link of the run.
    SVUUID id;
    SVListItemType itemType = SVListItemType::None;
    // FromString has to come before GetListItem, which looks up the id it fills. Another type, a
    // malformed id or an item the script lacks ends in the stored links.
    if (type == "ListItem" && SVUUID::FromString(text, id) && mScriptOwner.GetScript().GetListItem(id, itemType)) {
        run->AddLink(id, mScriptOwner.GetScriptText().GetWeakOwner(), 0);
        return;
    }
    run->AddStoredLink(SVSPStoredLink{type, text});
}
