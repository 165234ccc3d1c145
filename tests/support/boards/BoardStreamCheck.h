#pragma once

// Reads arbitrary bytes as the board clipboard's item stream on a live test board of a loaded
// script (three beats on it, a view with a visible area) and checks what the read left: it
// completes or raises a stream error ("Corrupted file", or the text engine's "File error" for a
// damaged text inside an item's content); a failed read leaves the board's items and list as they
// were; every item on the board afterwards has its list item and a rectangle within the limits;
// the board's items copy and read back cleanly. Answers what went wrong, empty when nothing did.
// Shared by the fuzz target and the random-bytes test.
#include "core/kernel/SVException.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/boards/SVDisplayBoardDelegate.h"
#include "model/boards/SVSubscriberList.h"
#include "model/boards/streams/SVListItemsStream.h"
#include "model/script/SVScript.h"
#include "support/boards/TestBoard.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace board_stream_check {

class View : public SVDisplayBoardDelegate {
public:
    std::pair<bool, SVGenericRect<int>> GetActiveVisibleArea(SVDisplayBoard&) override { return {true, {0, 0, 1200, 900}}; }
};

struct Board {
    Board()
    {
        script = std::make_unique<SVScript>();
        board = kind.Of(*script);
        SVNotificationCenter::GetInstance().PostNotification("document has finished opening", script.get());
        board->AddDelegate(view);
        board->SetDisplayArea({0, 0, 24000, 10000});
        for (int i = 0; i < 3; ++i)
            beats.push_back(board->AddBeat({100 + 300 * i, 100, 240, 100}));
    }
    // Back to the three beats, unselected.
    void Reset()
    {
        board->UnSelectAll();
        for (const SVUUID& id : board->GetItemIDs()) {
            if (std::find(beats.begin(), beats.end(), id) == beats.end())
                script->RemoveListItem(id);
        }
    }
    std::vector<SVUUID> beats;
    TestBoardKind kind{1, SVListKind::Plotwall};
    std::unique_ptr<SVScript> script;
    std::shared_ptr<TestBoard> board;
    std::shared_ptr<View> view = std::make_shared<View>();
};

// The stream of the board's items, as a copy writes it.
inline SVMemObject CopyOf(const std::shared_ptr<TestBoard>& board)
{
    SVListItemsStream stream;
    stream.SetBoard(board);
    for (const SVUUID& id : board->GetItemIDs())
        stream.GetItems().push_back(board->FindListItem(id));
    SVMemObject block;
    SVOStream out(block);
    stream.Write(out);
    block.SetPosition(0);
    return block;
}

// Empty when the read completed, "refused" when it raised a stream error, else what it raised.
inline std::string Read(const std::shared_ptr<TestBoard>& board, SVMemObject& block)
{
    SVListItemsStream stream;
    stream.SetBoard(board);
    block.SetPosition(0);
    SVIStream in(block);
    try {
        stream.Read(in);
    } catch (const SVException& error) {
        return "refused";
    } catch (const std::exception& error) {
        return std::string("raised ") + error.what();
    }
    return {};
}

// On a board made for the check, or on the one given (put back to its three beats first).
inline std::string Check(const std::uint8_t* data, std::size_t size, Board* given = nullptr)
{
    std::optional<Board> made;
    Board& fixture = given ? *given : made.emplace();
    fixture.Reset();
    const std::shared_ptr<TestBoard>& board = fixture.board;
    const int items = board->GetItemCount();
    const std::size_t listed = board->GetList()->GetCount();
    SVMemObject block;
    if (size > 0)
        block.Write(data, static_cast<int>(size));
    const std::string read = Read(board, block);
    if (read == "refused") {
        if (board->GetItemCount() != items || board->GetList()->GetCount() != listed)
            return "a failed read changed the board";
    } else if (!read.empty()) {
        return read;
    }
    for (const SVUUID& id : board->GetItemIDs()) {
        const std::shared_ptr<SVItem> item = board->FindItem(id);
        if (!item)
            return "an item without its list item";
        const SVGenericRect<int>& rect = item->GetRect();
        if (rect.width < 0 || rect.height < 0)
            return "an item with a negative size";
    }
    const int before = board->GetItemCount();
    SVMemObject again = CopyOf(board);
    if (const std::string copy = Read(board, again); !copy.empty())
        return "the copy of the board did not read back: " + copy;
    if (board->GetItemCount() != 2 * before)
        return "the copy of the board did not paste every item";
    return {};
}

} // namespace board_stream_check
