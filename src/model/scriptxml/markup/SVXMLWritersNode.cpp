/*
 * Saves the writers that the script's markups refer to and adds them back to the document's list
 * on load. Write collects the writer ids from the markup table, then filters the document's list
 * against them; a collaboration session bypasses that filter.
 */
#include "model/scriptxml/markup/SVXMLWritersNode.h"

#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/text/colors/SVColor.h"
#include "model/revisions/SVTrackChangeMarkups.h"
#include "model/script/SVScript.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"

#include <set>
#include <string>

void SVXMLWritersNode::Write()
{
    // Opened before the early returns, so the element exists even when empty.
    SVXMLNewNode node(mXML, "Writers");
    const SVWriterManager& writers = mDocument.GetWriterManager();
    const std::size_t count = writers.GetWriterCount();
    if (count == 0)
        return;
    // A set, because several markups can name the same writer.
    std::set<std::string> named;
    if (mScript) {
        for (const auto& entry : mScript->GetTrackChangeMarkups().GetMap())
            named.insert(entry.second.writerID);
    }
    const bool everyWriter = mScript && mDocument.IsInCollabSession();
    if (named.empty() && !everyWriter)
        return;
    for (std::size_t i = 0; i < count; ++i) {
        const SVWriter& writer = writers.GetWriterAt(i);
        // With writers A, B, C and markups naming C and then A, the output is A, C.
        if (!everyWriter && named.count(writer.GetID()) == 0)
            continue;
        SVXMLNewNode child(mXML, "Writer");
        child.SetAttribute("Name", writer.GetName());
        child.SetAttribute("Color", SVXMLColorToString(writer.GetColor()));
        child.SetAttribute("Id", writer.GetID());
    }
}

void SVXMLWritersNode::Read()
{
    const SVXMLReadNode node(mXML, "Writers");
    if (!node.Exists() || !mXML.MoveToChild("Writer"))
        return;
    SVWriterManager& writers = mDocument.GetWriterManager();
    do {
        writers.AddWriter(SVWriter(mXML.GetAttribute("Name"), SVColor::FromHexString(mXML.GetAttribute("Color")),
                                   mXML.GetAttribute("Id")));
    } while (mXML.MoveToNextSibling("Writer"));
    mXML.MoveToParent();
}
