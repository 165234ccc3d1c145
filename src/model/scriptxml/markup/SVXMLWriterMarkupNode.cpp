/*
 * Saves and restores the change tracking state and the script's markup table, which share one
 * "WriterMarkup" element. The state belongs to the document, reached through its SVChangeTracker
 * base, and the markups to the script. Each reading step finds the element by itself, so the two
 * can run at separate points of a load.
 */
#include "model/scriptxml/markup/SVXMLWriterMarkupNode.h"

#include "core/kernel/SVUUID.h"
#include "core/services/documents/SVDocument.h"
#include "core/services/documents/SVWriterManager.h"
#include "model/revisions/SVTrackChangeMarkups.h"
#include "model/script/SVScript.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"

#include <cstdint>
#include <string>

namespace {

// A state outside the three gives an empty name, which MarkupStateFromName turns into off.
std::string MarkupStateName(std::uint8_t state)
{
    switch (state) {
    case SVChangeTracker::kTrackingOff:
        return "Off";
    case SVChangeTracker::kTrackingOn:
        return "On";
    case SVChangeTracker::kTrackingSuspended:
        return "Paused";
    default:
        return {};
    }
}

std::uint8_t MarkupStateFromName(const std::string& name)
{
    if (name == "On")
        return SVChangeTracker::kTrackingOn;
    if (name == "Paused")
        return SVChangeTracker::kTrackingSuspended;
    // "Off", a missing attribute and unknown text all end here; the comparison is case-sensitive.
    return SVChangeTracker::kTrackingOff;
}

} // namespace

void SVXMLWriterMarkupNode::Write()
{
    SVXMLNewNode node(mXML, "WriterMarkup");
    node.SetAttribute("State", MarkupStateName(static_cast<const SVChangeTracker&>(mDocument).GetState()));
    // The state is already written, so a document without a script still keeps it.
    if (!mScript)
        return;
    for (const auto& [id, markup] : mScript->GetTrackChangeMarkups().GetMap()) {
        SVXMLNewNode child(mXML, "Markup");
        child.SetAttribute("Id", id.ToString());
        child.SetAttribute("Type", markup.type);
        child.SetAttribute("WriterId", markup.writerID);
    }
}

void SVXMLWriterMarkupNode::ReadMarkups()
{
    const SVXMLReadNode node(mXML, "WriterMarkup");
    if (!node.Exists() || !mScript || !mXML.MoveToChild("Markup"))
        return;
    SVTrackChangeMarkups& markups = mScript->GetTrackChangeMarkups();
    do {
        SVUUID id = SVUUID::Generate();
        SVUUID::FromString(mXML.GetAttribute("Id"), id);
        markups.SetMarkup(id, mXML.GetAttribute("Type"), mXML.GetAttribute("WriterId"));
    } while (mXML.MoveToNextSibling("Markup"));
    // The loop ends on the last "Markup", so this returns to the "WriterMarkup" element.
    mXML.MoveToParent();
}

void SVXMLWriterMarkupNode::ReadState()
{
    const SVXMLReadNode node(mXML, "WriterMarkup");
    if (!node.Exists())
        return;
    // Set first, so the state is in place when the writer list takes the document as its source.
    static_cast<SVChangeTracker&>(mDocument).SetState(MarkupStateFromName(mXML.GetAttribute("State")));
    SVWriterManager& writers = mDocument.GetWriterManager();
    writers.ReplaceWithCurrentWriter(0);
    writers.SetChangeTracker(&mDocument);
}
