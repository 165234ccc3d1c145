#pragma once

#include "model/boards/SVBoardTransfer.h"

// The transfer of board items that the program installs at launch (InstallBoardTransfer): the
// copy puts the selected items on the clipboard as one "bCPY" stream under the item type; the
// paste tries the clipboard's types in turn (board items through a "PasteItems" token whose id
// map lets peers repeat it; rich text through the installed conversion to script text; files;
// script text; the program's and plain text); drops move or hand on items, make an image item per
// acceptable image file, and a new beat holding dropped text. Damaged clipboard or drop data is
// refused with a logged error and changes nothing.
class SVBoardClipboard : public SVBoardTransfer {
public:
    void Copy(SVDisplayBoard& board) override;
    void Paste(SVDisplayBoard& board, const SVGenericPoint<int>& point) override;
    bool CanPaste(SVDisplayBoard& board) override;
    bool DropData(SVDisplayBoard& board, const DropMap& data, const SVGenericPoint<int>& first,
                  const SVGenericPoint<int>& second, bool sameBoard) override;
    void AddItemsFromText(SVDisplayBoard& board, const SVGenericPoint<int>& point,
                          const TextConversion& conversion) override;

private:
    bool PasteItems(SVDisplayBoard& board);
    void DropImages(SVDisplayBoard& board, const SVMemObject& names);
};

namespace sv::boards {

// Installs SVBoardClipboard as the boards' transfer and the paste of board items into texts
// (SVClipboardConversions::listItemPaste). Running it again changes nothing.
void InstallBoardTransfer();

} // namespace sv::boards
