/*
 * Writes an outline board's lanes and beat items to XML and reads them back. ReadLanes ties each
 * lane to an outline element of the script, making a new element when the named one can't be used,
 * and then hands the board all lanes at once. ReadItem adds an item to the board and puts its card
 * in the lane named by LaneId. Lanes have to be read before items, because an item with an unknown
 * style borrows the style of its lane.
 */
#include "model/scriptxml/boards/SVXMLArcwayBoard.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/attributes/SVAttributeValue.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/arcway/items/SVOutlineEditorItem.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/script/SVScriptUtils.h"
#include "model/scriptxml/characters/SVXMLChildWalk.h"
#include "model/scripttext/SVSPText.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLNewNode.h"

#include <cstdlib>
#include <string>

namespace a = sv::attributes;

namespace sv::xml::arcway {

namespace {

// An element without a paragraph spec has no style to refer to and gives -1.
int StyleOf(const SVElement& element)
{
    const SVParagraphSpec* spec = element.GetParagraphSpec();
    return spec ? spec->GetStyleSheetID().GetParagraphStyleID() : -1;
}

// A decimal of the file, -1 when it is none.
int ReadDecimal(const std::string& text)
{
    // strtol stops at the first non-digit, so "3a" reads as 3, while text with no leading number
    // leaves end at the start and gives -1.
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || value < -2147483647L || value > 2147483647L)
        return -1;
    return static_cast<int>(value);
}

// At most the cap in bytes, never cutting a UTF-8 sequence.
std::string Capped(std::string text)
{
    if (text.size() <= static_cast<std::size_t>(kMaxLabelBytes))
        return text;
    std::size_t end = static_cast<std::size_t>(kMaxLabelBytes);
    // Bytes of the form 10xxxxxx continue a character. If the cap falls on the second byte of a
    // three-byte character, end moves back one to its lead byte, and the resize drops the
    // character whole.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text;
}

SVUUID ReadLaneID(SVXML& xml, const char* name)
{
    // A missing or malformed ID gets a fresh one, so the lane is kept, though no LaneId in the
    // file will refer to it.
    SVUUID id;
    if (!SVUUID::FromString(xml.GetAttribute(name), id))
        id = SVUUID::Generate();
    return id;
}

// A new outline element at the level, made from the board's element of that level and named so
// that no element of the script has its name; null when there is nothing to make it from.
const SVElement* AddOutlineElement(SVScript& script, SVArcwayDisplayBoard& board, const std::string& proposed,
                                   int level)
{
    const SVElement* model = board.GetOutlineElementForLevel(level);
    if (!model || !script.GetText())
        return nullptr;
    const std::string name = SVScriptUtils::MakeUniqueElementName(script, proposed.empty() ? "Outline" : proposed).second;
    // The model is copied before the script's element list is replaced, so the new element
    // inherits its format and differs in name and level.
    SVElement made(*model);
    made.SetName(name);
    made.SetOutlineLevel(level, false, false);
    SVElementList elements = script.GetElementList();
    elements.Append(made);
    script.GetText()->ReplaceElementList(elements, false);
    // Looked up again by its unique name, since the caller needs the script's element and not the
    // local copy.
    return script.GetElementList().FindElement(name);
}

} // namespace

void WriteBoardContent(SVXML& xml, const SVScript& script, const SVArcwayDisplayBoard& board)
{
    {
        // The inner scope ends the Lanes node before the items are written, so Item nodes stand
        // beside it, not inside it.
        const SVXMLNewNode lanes(xml, "Lanes");
        for (const SVArcwayLaneInfo& lane : board.GetLanes()) {
            if (lane.level == 0 || lane.isScriptLane)
                continue;
            SVXMLNewNode entry(xml, "Lane");
            entry.SetAttribute("Id", lane.id.ToString());
            entry.SetAttribute("Label", lane.title);
            entry.SetAttribute("Level", lane.level);
            // Type is left out when the lane's style has no element; ReadLanes then falls back on
            // Level and Label.
            if (const SVElement* element = script.GetElementList().FindElement(SVStyleSheetID(lane.styleID)))
                entry.SetAttribute("Type", element->GetName());
        }
    }
    for (const SVUUID& id : board.GetItemIDs()) {
        const std::shared_ptr<SVListItem> item = board.FindListItem(id);
        if (!item || item->GetType() != SVListItemType::Beat)
            continue;
        SVXMLNewNode entry(xml, "Item");
        entry.SetAttribute("Id", id.ToString());
        // An item may be linked to several boards; the lane is taken from its card on this one.
        const auto* card = dynamic_cast<const SVOutlineEditorItem*>(item->FindLinkedItem(board.GetID()).get());
        if (card)
            entry.SetAttribute("LaneId", card->GetLaneID().ToString());
    }
}

void ReadLanes(SVXML& xml, SVScript& script, SVArcwayDisplayBoard& board)
{
    SVArcwayDisplayBoard::Lanes lanes;
    sv::xml::ForEachChildIn(xml, "Lanes", "Lane", [&] {
        // Returning from the lambda skips just this Lane node; the count covers accepted lanes
        // only.
        if (static_cast<int>(lanes.size()) >= kMaxLanes)
            return;
        const SVUUID id = ReadLaneID(xml, "Id");
        const std::string label = Capped(xml.GetAttribute("Label"));
        const std::string type = Capped(xml.GetAttribute("Type"));
        const SVElement* element = type.empty() ? nullptr : script.GetElementList().FindElement(type);
        if (element && element->GetParagraphSpec()) {
            // The level of an existing element wins over the file: if Type names a level 2 element
            // and Level says 3, the lane gets 2. An element outside the level range drops the lane
            // without trying Level.
            const int level = element->GetOutlineLevel();
            if (level < kMinLevel || level > kMaxLevel)
                return;
            lanes.emplace_back(id, StyleOf(*element), level, element->GetName(), label, false);
            return;
        }
        const int level = ReadDecimal(xml.GetAttribute("Level"));
        if (level < kMinLevel || level > kMaxLevel)
            return;
        // The new element may get another name than proposed to stay unique, which is why the lane
        // takes its name from the result.
        const SVElement* made = AddOutlineElement(script, board, type.empty() ? label : type, level);
        if (!made)
            return;
        lanes.emplace_back(id, StyleOf(*made), level, made->GetName(), label, false);
    });
    // With no usable lane in the file the board keeps the lanes it has.
    if (!lanes.empty())
        board.SetOutlineLanes(lanes);
}

void ReadItem(SVXML& xml, SVScript& script, SVArcwayDisplayBoard& board, const std::shared_ptr<SVListItem>& item)
{
    const std::string laneText = xml.GetAttribute("LaneId");
    SVUUID laneID = SVUUID::Nil();
    // laneID counts only when hasLane is true; an absent or unreadable LaneId leaves the card
    // where the board puts it.
    const bool hasLane = !laneText.empty() && SVUUID::FromString(laneText, laneID);
    if (SVAttributeValue<int>* style = item->FindAttribute(a::StyleID)) {
        // A style the script doesn't know is replaced in the item itself, by the lane's style if
        // the lane is found, else by that of the level 2 outline element. This is done before the
        // item is added to the board.
        if (!script.GetElementList().FindElement(SVStyleSheetID(style->GetValue()))) {
            const SVArcwayLaneInfo* lane = hasLane ? board.FindLane(laneID) : nullptr;
            if (lane)
                style->value = lane->styleID;
            else if (const SVElement* outline = board.GetOutlineElementForLevel(2))
                style->value = StyleOf(*outline);
        }
    }
    const std::shared_ptr<SVItem> shown = board.AddListItemToBoard(item);
    if (!shown || !hasLane)
        return;
    // The lane can be set only once the board has made the card, and the location is updated
    // afterwards to follow the new lane.
    if (auto* card = dynamic_cast<SVOutlineEditorItem*>(shown.get())) {
        card->SetLaneID(laneID);
        board.UpdateItemLocation(item);
    }
}

} // namespace sv::xml::arcway
