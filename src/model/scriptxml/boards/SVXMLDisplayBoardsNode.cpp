/*
 * Carries the script's boards to and from "DisplayBoards". Write emits an element for each list
 * that has a board, through WriteBoard, then copies back the kept ones. Read matches a
 * "DisplayBoard" by its type with a board the script already has, restores its size, zoom and
 * scroll, and passes the file's id to ReadBoard, which finds the board again by that id and places
 * the items. A stored board without a match is cloned into the kept ones. Arcway lanes and items
 * go through sv::xml::arcway; the rectangles and "Visible" lists handled here belong to the
 * plotwall.
 */
#include "model/scriptxml/boards/SVXMLDisplayBoardsNode.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/services/notify/SVNotificationScope.h"
#include "model/arcway/SVArcwayDisplayBoard.h"
#include "model/boards/SVBoardKind.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/SVItem.h"
#include "model/boards/SVListItem.h"
#include "model/script/SVScript.h"
#include "model/scriptxml/boards/SVXMLArcwayBoard.h"
#include "model/scriptxml/characters/SVXMLChildWalk.h"
#include "model/xml/SVXML.h"
#include "model/xml/SVXMLEncodings.h"
#include "model/xml/SVXMLNewNode.h"
#include "model/xml/SVXMLReadNode.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace a = sv::attributes;

namespace {

// The subscriber type texts of the file and the board kinds they stand for.
std::string TypeText(SVListKind kind)
{
    // The inverse of KindOfText for the three named kinds: a plotwall is "Beat" in the file.
    // Another kind gives an empty text, which reads back as Unknown.
    switch (kind) {
    case SVListKind::Plotwall: return "Beat";
    case SVListKind::Navigator: return "Navigator";
    case SVListKind::Arcway: return "Arcway";
    default: return "";
    }
}

SVListKind KindOfText(const std::string& text)
{
    if (text == "Beat")
        return SVListKind::Plotwall;
    if (text == "Arcway")
        return SVListKind::Arcway;
    if (text == "Navigator")
        return SVListKind::Navigator;
    return SVListKind::Unknown;
}

// Every kind but Arcway comes out as Plotwall, so Read asks only after it has checked for one of
// these two.
std::uint8_t BoardKindOf(SVListKind kind)
{
    return static_cast<std::uint8_t>(kind == SVListKind::Arcway ? SVBoardKind::Arcway : SVBoardKind::Plotwall);
}

// A decimal of the file, -1 when it is none (or not an int).
int ReadDecimal(const std::string& text)
{
    // Text after the digits is ignored, so "12px" reads as 12. The failure value -1 is also a
    // legal Left or Top, but not a legal width or height.
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str() || value < INT32_MIN || value > INT32_MAX)
        return -1;
    return static_cast<int>(value);
}

// The attribute keys a board item may show, in the order they are written.
const std::pair<const char*, const SVKeyBase*>* VisibleNames(std::size_t& count)
{
    // Static, so the returned pointer stays valid after the call. The order here is the order
    // inside "Visible", e.g. "PageGoal;Title"; ReadBoard matches by name.
    static const std::pair<const char*, const SVKeyBase*> names[] = {
        {"PageGoal", &a::PageGoal}, {"Title", &a::Title}, {"Content", &a::Content}};
    count = std::size(names);
    return names;
}

SVUUID ReadID(SVXML& xml)
{
    // An unreadable id is replaced by a new one: a board may adopt it, while an item then matches
    // no list item and is skipped.
    SVUUID id;
    if (!SVUUID::FromString(xml.GetAttribute("Id"), id))
        id = SVUUID::Generate();
    return id;
}

} // namespace

void SVXMLDisplayBoardsNode::Write()
{
    // A script without boards writes no element.
    bool any = !mScript.GetKeptBoards().empty();
    for (const auto& [id, list] : mScript.GetLists())
        any = any || mScript.FindBoard(id) != nullptr;
    if (!any)
        return;
    const SVXMLNewNode node(mXML, "DisplayBoards");
    for (const auto& [id, list] : mScript.GetLists())
        if (mScript.FindBoard(id))
            WriteBoard(id);
    for (const std::shared_ptr<SVXML>& kept : mScript.GetKeptBoards()) {
        // The kept document's cursor is reset first, as an earlier write may have moved it; then
        // nodes that are not elements are passed over and only the first element is imported.
        kept->SetCurrentNode(kept->GetRootNode());
        bool found = kept->MoveToFirstChild();
        while (found && kept->GetNodeType() != SVXML::kElementNode)
            found = kept->MoveToNextSibling();
        if (found)
            mXML.ImportNode(kept.get());
    }
}

void SVXMLDisplayBoardsNode::WriteBoard(const SVUUID& id)
{
    const std::shared_ptr<SVDisplayBoard> board = mScript.FindBoard(id);
    if (!board)
        return;
    const SVListKind kind = mScript.GetListKind(id);
    SVXMLNewNode node(mXML, "DisplayBoard");
    node.SetAttribute("Type", TypeText(kind));
    node.SetAttribute("Id", id.ToString());
    const SVGenericRect<int>& area = board->GetDisplayArea();
    node.SetAttribute("Height", area.height);
    node.SetAttribute("Width", area.width);
    const SVGenericPoint<int> origin = board->GetSavedScrollPosition();
    node.SetAttribute("ScrollOrigin", SVXMLPairToString({origin.x, origin.y}));
    char zoom[64];
    // A zoom that is not finite is written as 0.000, which Read ignores because it takes only
    // values above zero.
    std::snprintf(zoom, sizeof zoom, "%.3f", std::isfinite(board->GetZoomLevel()) ? board->GetZoomLevel() : 0.0);
    node.SetAttribute("ZoomLevel", zoom);
    if (const auto* arcway = dynamic_cast<const SVArcwayDisplayBoard*>(board.get()); arcway && kind == SVListKind::Arcway) {
        sv::xml::arcway::WriteBoardContent(mXML, mScript, *arcway);
        return;
    }
    if (kind != SVListKind::Plotwall)
        return;
    std::size_t count = 0;
    const auto* names = VisibleNames(count);
    for (const SVUUID& itemID : board->GetItemIDs()) {
        const std::shared_ptr<SVListItem> item = board->FindListItem(itemID);
        if (!item)
            continue;
        // Made before the placement is looked up, so an item without one is still written, with
        // its "Id" alone; ReadBoard then lets the board place it.
        SVXMLNewNode entry(mXML, "Item");
        entry.SetAttribute("Id", itemID.ToString());
        const std::shared_ptr<SVItem> shown = item->FindLinkedItem(id);
        if (!shown)
            continue;
        const SVGenericRect<int>& rect = shown->GetRect();
        entry.SetAttribute("Left", rect.x);
        entry.SetAttribute("Top", rect.y);
        entry.SetAttribute("Width", rect.width);
        entry.SetAttribute("Height", rect.height);
        std::string visible;
        for (std::size_t i = 0; i < count; ++i)
            if (shown->GetShownAttributes().contains(names[i].second))
                visible += (visible.empty() ? "" : ";") + std::string(names[i].first);
        if (!visible.empty())
            entry.SetAttribute("Visible", visible);
    }
}

void SVXMLDisplayBoardsNode::Read()
{
    SVScript::KeptBoards kept;
    sv::xml::ForEachChildIn(mXML, "DisplayBoards", "DisplayBoard", [&] {
        const SVUUID fileID = ReadID(mXML);
        const SVListKind kind = KindOfText(mXML.GetAttribute("Type"));
        // Only these two kinds are looked up, at index 0; navigator and unknown types get no board
        // and go to the kept ones.
        const std::shared_ptr<SVDisplayBoard> board =
            kind == SVListKind::Plotwall || kind == SVListKind::Arcway ? mScript.GetBoardByKind(BoardKindOf(kind), 0)
                                                                       : nullptr;
        if (!board || board->GetListType() != kind) {
            // A board this script does not have: kept as it came.
            kept.push_back(std::shared_ptr<SVXML>(mXML.CloneCurrent()));
            return;
        }
        {
            // This scope ends before ReadBoard runs, so it covers the board's settings and lanes
            // but not the placing of items.
            const SVNotificationScope heard(SVNotificationCenter::GetInstance(), false);
            const int height = ReadDecimal(mXML.GetAttribute("Height"));
            const int width = ReadDecimal(mXML.GetAttribute("Width"));
            const SVXMLIntPair origin = SVXMLStringToPair(mXML.GetAttribute("ScrollOrigin"));
            double zoom = std::strtod(mXML.GetAttribute("ZoomLevel").c_str(), nullptr);
            // 1.23456 becomes 1235 / 1000 = 1.235. A value that is not finite turns to 0 and, like
            // 0.0004, leaves the board's zoom alone.
            zoom = std::isfinite(zoom) ? std::round(zoom * 1000.0) / 1000.0 : 0.0;
            // An id another board has stays that board's.
            if (mScript.AdoptsBoardIds())
                mScript.ReplaceBoardId(board, fileID);
            if (width >= 1 && height >= 1)
                board->SetDisplayArea({0, 0, width, height});
            if (zoom > 0.0)
                board->SetZoomLevel(zoom);
            board->SetActiveScrollPosition({origin.first, origin.second}, true);
            if (auto* arcway = dynamic_cast<SVArcwayDisplayBoard*>(board.get()))
                sv::xml::arcway::ReadLanes(mXML, mScript, *arcway);
        }
        // Looked up by the file's id, not by the board at hand: if no board of the script has that
        // id, no item is placed.
        ReadBoard(fileID);
    });
    mScript.SetKeptBoards(std::move(kept));
}

void SVXMLDisplayBoardsNode::ReadBoard(const SVUUID& id)
{
    const std::shared_ptr<SVDisplayBoard> board = mScript.FindBoard(id);
    if (!board)
        return;
    std::size_t count = 0;
    const auto* names = VisibleNames(count);
    sv::xml::ForEachChild(mXML, "Item", [&] {
        SVListItemType type = SVListItemType::None;
        const std::shared_ptr<SVListItem> item = mScript.GetListItem(ReadID(mXML), type);
        if (!item)
            return;
        if (auto* arcway = dynamic_cast<SVArcwayDisplayBoard*>(board.get())) {
            sv::xml::arcway::ReadItem(mXML, mScript, *arcway, item);
            return;
        }
        const int left = ReadDecimal(mXML.GetAttribute("Left"));
        const int top = ReadDecimal(mXML.GetAttribute("Top"));
        const int width = ReadDecimal(mXML.GetAttribute("Width"));
        const int height = ReadDecimal(mXML.GetAttribute("Height"));
        const auto inBounds = [](int value) { return value >= -kMaxCoordinate && value <= kMaxCoordinate; };
        // Left and Top must be present as well as in range, because a missing one would read as -1
        // and pass for a coordinate. A Width of 0 or a Left of 10000001 fails, and the board
        // places the item.
        const bool placed = width >= 1 && height >= 1 && inBounds(left) && inBounds(top) && inBounds(width) &&
                            inBounds(height) && mXML.HasAttribute("Left") && mXML.HasAttribute("Top");
        const SVGenericRect<int> rect{left, top, width, height};
        // Placed by the board when the file gives no usable rectangle.
        const std::shared_ptr<SVItem> shown = board->AddListItemToBoard(item, placed ? &rect : nullptr);
        if (!shown)
            return;
        if (!mXML.HasAttribute("Visible"))
            return;
        const std::string visible = mXML.GetAttribute("Visible");
        SVItem::ShownAttributes keys;
        std::size_t from = 0;
        // "Title;Content" has 13 characters: from 0 to 5 gives "Title", from 6 to 13 "Content",
        // then from is 14 and the loop ends. Unknown and empty names match nothing and are
        // dropped.
        while (from <= visible.size()) {
            const std::size_t to = std::min(visible.find(';', from), visible.size());
            const std::string name = visible.substr(from, to - from);
            for (std::size_t i = 0; i < count; ++i)
                if (name == names[i].first)
                    keys.insert(names[i].second);
            from = to + 1;
        }
        // With no known name the item keeps the attributes it got when placed.
        if (!keys.empty())
            shown->ReplaceAttributes(std::move(keys));
    });
}
