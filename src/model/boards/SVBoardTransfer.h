#pragma once

#include "core/geometry/SVGenericPoint.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

class SVDisplayBoard;
class SVGalleyText;
class SVMemObject;

// How board items leave and reach a board as bytes: the clipboard's copy, cut and paste, and
// drops of items, images and text. The boards ask it through their Copy, Cut, Paste, CanPaste,
// DropData and AddItemsFromText; the code that knows the streams, the script and the images
// (model/boards/transfer) installs itself at launch, and tests install it too. Without one
// installed, a board copies and pastes nothing. Main thread only.
class SVBoardTransfer {
public:
    // Dropped or pasted data by its pasteboard type name.
    using DropMap = std::map<std::string, std::shared_ptr<SVMemObject>>;
    // Fills the new item's "Content" text from the drop; answers the type name it read.
    using TextConversion = std::function<std::string(SVGalleyText& content)>;

    SVBoardTransfer() = default;
    SVBoardTransfer(const SVBoardTransfer&) = delete;
    SVBoardTransfer& operator=(const SVBoardTransfer&) = delete;
    virtual ~SVBoardTransfer() = default;

    virtual void Copy(SVDisplayBoard& board) = 0;
    virtual void Paste(SVDisplayBoard& board, const SVGenericPoint<int>& point) = 0;
    virtual bool CanPaste(SVDisplayBoard& board) = 0;
    virtual bool DropData(SVDisplayBoard& board, const DropMap& data, const SVGenericPoint<int>& first,
                          const SVGenericPoint<int>& second, bool sameBoard) = 0;
    virtual void AddItemsFromText(SVDisplayBoard& board, const SVGenericPoint<int>& point,
                                  const TextConversion& conversion) = 0;

    // The transfer installed (null for none); Install with null removes it.
    static SVBoardTransfer* Get();
    static void Install(std::unique_ptr<SVBoardTransfer> transfer);
};
