#include "model/xml/nodes/SVXMLDocumentRefNode.h"

#include "core/kernel/SVScopeGuard.h"
#include "core/kernel/SVUTCTimestamp.h"
#include "core/kernel/SVUUID.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"

#include <chrono>
#include <optional>
#include <string>

namespace {

using XMLDocumentRefClock = std::chrono::system_clock;

std::int64_t XMLDocumentRefNow()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(XMLDocumentRefClock::now().time_since_epoch()).count();
}

std::string XMLDocumentRefTimeText(std::int64_t microseconds)
{
    return FormatUTCTimestamp(XMLDocumentRefClock::time_point(std::chrono::microseconds(microseconds)));
}

void WriteXMLDocumentRefEntry(SVXML& xml, const SVDocumentReference& entry)
{
    xml.SetAttribute("id", entry.uuid.ToString());
    xml.SetAttribute("DateTime", XMLDocumentRefTimeText(entry.time));
}

// The entry of the current element; none for an empty "id" unless an own reference is read.
std::optional<SVDocumentReference> ReadXMLDocumentRefEntry(SVXML& xml, bool own)
{
    const std::string idText = xml.GetAttribute("id");
    if (idText.empty() && !own)
        return std::nullopt;
    SVUUID id = SVUUID::Nil();
    if (idText.empty() || !SVUUID::FromString(idText, id))
        id = SVUUID::Generate();
    const std::optional<XMLDocumentRefClock::time_point> time = ParseUTCTimestamp(xml.GetAttribute("DateTime"));
    const std::int64_t stamp =
        time ? std::chrono::duration_cast<std::chrono::microseconds>(time->time_since_epoch()).count() : XMLDocumentRefNow();
    return SVDocumentReference(id, stamp);
}

} // namespace

void SVXMLDocumentRefNode::Writer::Write()
{
    std::vector<SVDocumentReference> references = mDocument.GetReferences();
    if (references.empty())
        return;
    SVXMLNewNode node(mXML, "DocumentRef");
    WriteXMLDocumentRefEntry(mXML, references.back());
    references.pop_back();
    for (const SVDocumentReference& earlier : references) {
        SVXMLNewNode xref(mXML, "XRef");
        WriteXMLDocumentRefEntry(mXML, earlier);
    }
}

void SVXMLDocumentRefNode::Reader::Read()
{
    if (!mXML.MoveToChild("DocumentRef"))
        return;
    mEntries.clear();
    // Back to the parent and the list exchanged, however the reading ends.
    const SVScopeGuard done([this] {
        mXML.MoveToParent();
        if (!mEntries.empty())
            mDocument.SwapReferences(mEntries);
    });
    if (mXML.MoveToChild("XRef")) {
        do {
            if (std::optional<SVDocumentReference> entry = ReadXMLDocumentRefEntry(mXML, false))
                mEntries.push_back(*entry);
        } while (mXML.MoveToNextSibling("XRef"));
        mXML.MoveToParent();
    }
    if (std::optional<SVDocumentReference> own = ReadXMLDocumentRefEntry(mXML, true))
        mEntries.push_back(*own);
}
