/*
 * Saves, loads and merges a traits store inside a child element; the derived class supplies the
 * element's name and the store. Each entry point handles traits before holders, because a holder
 * refers to its values by id alone and those values must be filed first. Read files traits and
 * values under explicit ids, while Merge goes through the store's own read sequence, which settles
 * collisions. The templates below do the walking, so a callback runs with the cursor on the
 * element it is about.
 */
#include "model/scriptxml/characters/SVXMLTraitsDataNode.h"

#include "core/kernel/SVUUID.h"
#include "model/cast/SVCharacterTraits.h"
#include "model/scriptxml/characters/SVXMLChildWalk.h"
#include "model/xml/SVXMLNewNode.h"

#include <map>

namespace {

// The "ID" of the current element; a new identifier when it is missing or no identifier.
SVUUID ReadId(SVXML& xml)
{
    // Each call on an element without a usable "ID" yields a different identifier, so callers read
    // it once and pass it on.
    SVUUID id = SVUUID::Nil();
    if (!SVUUID::FromString(xml.GetAttribute("ID"), id))
        id = SVUUID::Generate();
    return id;
}

// Calls visit with the cursor on every "Attribute" of the current element's "Attributes" and the
// attribute's id.
template <class Visit>
void ForEachAttribute(SVXML& xml, const Visit& visit)
{
    sv::xml::ForEachChildIn(xml, "Attributes", "Attribute", [&] { visit(ReadId(xml)); });
}

// Calls visit with the name, id and cursor of every "Trait" of the current node's "Traits".
template <class Visit>
void ForEachTrait(SVXML& xml, const Visit& visit)
{
    sv::xml::ForEachChildIn(xml, "Traits", "Trait", [&] {
        const SVUUID id = ReadId(xml);
        visit(xml.GetAttribute("Name"), id);
    });
}

// Calls visit with the holder name and value id of every value of every "Holder".
template <class Visit>
void ForEachHolderValue(SVXML& xml, const Visit& visit)
{
    sv::xml::ForEachChildIn(xml, "Holders", "Holder", [&] {
        // Taken before going down: inside the callback the cursor is on an "Attribute", no longer
        // on the "Holder".
        const std::string name = xml.GetAttribute("Name");
        ForEachAttribute(xml, [&](const SVUUID& valueId) { visit(name, valueId); });
    });
}

} // namespace

void SVXMLTraitsDataNode::Read()
{
    const SVXMLReadNode node(mXML, GetNodeName());
    if (!node.Exists())
        return;
    ReadTraits();
    ReadHolders();
}

void SVXMLTraitsDataNode::ReadTraits()
{
    SVCharacterTraits& traits = GetTraits();
    ForEachTrait(mXML, [&](const std::string& name, const SVUUID& fileId) {
        // A trait whose identifier an earlier one took files its values under the one it got.
        const SVUUID traitId = traits.AddTraitWithId(name, fileId) ? traits.GetTraitId(name, false) : fileId;
        // The cursor is still on the "Trait" here, so only this trait's own values are visited.
        ForEachAttribute(mXML, [&](const SVUUID& valueId) {
            traits.AddValueWithId(SVCharacterTraits::Trimmed(mXML.GetText()), valueId, traitId);
        });
    });
}

void SVXMLTraitsDataNode::ReadHolders()
{
    SVCharacterTraits& traits = GetTraits();
    ForEachHolderValue(mXML, [&](const std::string& holder, const SVUUID& valueId) { traits.AssignValue(valueId, holder); });
}

void SVXMLTraitsDataNode::Write()
{
    const SVXMLNewNode node(mXML, GetNodeName());
    // Holders need at least one trait before them; an empty store leaves just the empty element.
    if (WriteTraits())
        WriteHolders();
}

bool SVXMLTraitsDataNode::WriteTraits()
{
    const SVCharacterTraits& traits = GetTraits();
    if (traits.GetTraits().empty())
        return false;
    const SVXMLNewNode list(mXML, "Traits");
    for (const auto& [name, id] : traits.GetTraits()) {
        SVXMLNewNode trait(mXML, "Trait");
        trait.SetAttribute("Name", name);
        trait.SetAttribute("ID", id.ToString());
        trait.SetAttribute("Type", "text");
        // A trait without values gets no "Attributes" child, which ForEachChildIn treats on
        // reading as nothing to visit.
        const std::map<SVUUID, std::string> values = traits.GetTraitValueMap(name);
        if (values.empty())
            continue;
        const SVXMLNewNode attributes(mXML, "Attributes");
        for (const auto& [valueId, text] : values) {
            SVXMLNewNode value(mXML, "Attribute");
            value.SetAttribute("ID", valueId.ToString());
            value.AddText(text);
        }
    }
    return true;
}

void SVXMLTraitsDataNode::WriteHolders()
{
    const SVXMLNewNode list(mXML, "Holders");
    for (const auto& [name, values] : GetTraits().GetHolders()) {
        SVXMLNewNode holder(mXML, "Holder");
        holder.SetAttribute("Name", name);
        const SVXMLNewNode attributes(mXML, "Attributes");
        // The trait id is not written, since AssignValue and ReadHolderValue are given only the
        // value id and the holder's name.
        for (const auto& [traitId, valueId] : values) {
            SVXMLNewNode value(mXML, "Attribute");
            value.SetAttribute("ID", valueId.ToString());
        }
    }
}

void SVXMLTraitsDataNode::Merge()
{
    const SVXMLReadNode node(mXML, GetNodeName());
    if (!node.Exists())
        return;
    MergeTraits();
    MergeHolders();
}

void SVXMLTraitsDataNode::MergeTraits()
{
    SVCharacterTraits& traits = GetTraits();
    traits.BeginRead();
    ForEachTrait(mXML, [&](const std::string& name, const SVUUID& traitId) {
        // Values are then filed by trait name, not by id as in ReadTraits, so they reach the right
        // trait even if it joined an existing one under another id.
        traits.ReadTrait(name, traitId);
        ForEachAttribute(mXML, [&](const SVUUID& valueId) {
            traits.ReadValue(SVCharacterTraits::Trimmed(mXML.GetText()), valueId, name);
        });
    });
    traits.EndRead();
}

void SVXMLTraitsDataNode::MergeHolders()
{
    SVCharacterTraits& traits = GetTraits();
    // Runs after EndRead and passes the ids as the document has them; matching them to renumbered
    // values is left to the store.
    ForEachHolderValue(mXML, [&](const std::string& holder, const SVUUID& valueId) {
        traits.ReadHolderValue(valueId, holder);
    });
}
