#pragma once

#include "core/kernel/SVUUID.h"

class SVScript;
class SVXML;

// "DisplayBoards" of a script document: per board its id, display area, scroll position and zoom,
// and where each of its list items sits and what it shows. Read after the list items, whose ids
// it names. A stored board of a kind the script has no board for is kept as it came and written
// back unchanged.
class SVXMLDisplayBoardsNode {
public:
    // Bounds of a stored item's rectangle: beyond them the board places the item itself.
    static constexpr int kMaxCoordinate = 10000000;

    SVXMLDisplayBoardsNode(SVXML& xml, SVScript& script) : mXML(xml), mScript(script) {}
    SVXMLDisplayBoardsNode(const SVXMLDisplayBoardsNode&) = delete;
    SVXMLDisplayBoardsNode& operator=(const SVXMLDisplayBoardsNode&) = delete;

    // The script's boards in the order of their ids, then the kept ones; nothing without any.
    void Write();
    void WriteBoard(const SVUUID& id);
    void Read();
    // Places the "Item" children of the current "DisplayBoard" on the board with the id.
    void ReadBoard(const SVUUID& id);

private:
    SVXML& mXML;
    SVScript& mScript;
};
