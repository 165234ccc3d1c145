/*
 * Keeps user data elements as separate XML fragments and writes them back under the cursor of
 * another tree. The reader clones a matching element into the collection, and the writer goes
 * through each fragment's top-level nodes and imports the elements. When offsets of embedded
 * objects are given, each element is cloned once more and its "Offset" attributes are lowered on
 * that clone before the import.
 */
#include "model/xml/paragraphs/SVXMLUserDataNode.h"

#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNumbers.h"
#include "model/xml/collections/SVXMLUserDataCollection.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

// Rewrites the "Offset" attributes of the element at the cursor and below it.
void UncountEmbeddedObjects(SVXML& xml, const std::vector<int>& embeddedOffsets)
{
    const auto rewrite = [&](SVXML& at) {
        const std::string text = at.GetAttribute("Offset");
        if (text.empty())
            return;
        const int offset = SVXMLReadIntOr(text);
        // The search needs the offsets in ascending order and counts those strictly below this
        // one. With objects at 2 and 5, offset 5 becomes 4 and offset 6 also becomes 4; offset 2
        // keeps its text.
        const auto before = std::lower_bound(embeddedOffsets.begin(), embeddedOffsets.end(), offset);
        const int count = static_cast<int>(before - embeddedOffsets.begin());
        if (count > 0)
            at.SetAttribute("Offset", static_cast<std::int32_t>(offset - count));
    };
    rewrite(xml);
    // A walk below the element that never leaves it.
    int depth = 0;
    bool descend = true;
    for (;;) {
        if (descend && xml.MoveToFirstChild()) {
            ++depth;
        } else if (depth > 0 && xml.MoveToNextSibling()) {
        } else {
            // With no child and no sibling left, the walk climbs until an ancestor below the
            // starting element has a next sibling. Reaching depth 0 ends it, so siblings of the
            // starting element stay untouched.
            bool moved = false;
            while (depth > 0) {
                xml.MoveToParent();
                --depth;
                if (depth > 0 && xml.MoveToNextSibling()) {
                    moved = true;
                    break;
                }
            }
            if (!moved)
                break;
        }
        descend = xml.GetNodeType() == SVXML::kElementNode;
        if (descend)
            rewrite(xml);
    }
}

} // namespace

void SVXMLUserDataNodeReader::ReadNode()
{
    SVXML& xml = GetXML();
    if (xml.GetNodeName() != mElementName)
        return;
    mCollection.Add(std::shared_ptr<SVXML>(xml.CloneCurrent()));
}

void SVXMLUserDataNodeWriter::Write(SVXML& xml, SVXMLUserDataCollection& collection)
{
    Write(xml, collection, {});
}

void SVXMLUserDataNodeWriter::Write(SVXML& xml, SVXMLUserDataCollection& collection,
                                    const std::vector<int>& embeddedOffsets)
{
    for (const std::shared_ptr<SVXML>& fragment : collection) {
        // The fragment's cursor is shared state, so it is remembered here and put back after the
        // loop.
        const SVXMLNodeHandle start = fragment->GetCurrentNode();
        fragment->SetCurrentNode(fragment->GetRootNode());
        if (fragment->MoveToFirstChild()) {
            do {
                if (fragment->GetNodeType() != SVXML::kElementNode)
                    continue;
                if (embeddedOffsets.empty()) {
                    xml.ImportNode(fragment.get());
                    continue;
                }
                // The offsets are rewritten on a copy, which is then written: the stored
                // fragment stays as it is, and what was written is never read back.
                const std::unique_ptr<SVXML> copy = fragment->CloneCurrent();
                if (copy->MoveToFirstChild()) {
                    // Skips nodes such as comments that stand before the element in the copy.
                    while (copy->GetNodeType() != SVXML::kElementNode && copy->MoveToNextSibling()) {
                    }
                    UncountEmbeddedObjects(*copy, embeddedOffsets);
                    xml.ImportNode(copy.get());
                }
            } while (fragment->MoveToNextSibling());
        }
        fragment->SetCurrentNode(start);
    }
}
