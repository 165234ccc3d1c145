/*
 * Holds copied blocks as byte strings by board number and type, and stands in for the shared
 * clipboard instance while a guard lives.
 */
#include "model/boards/commands/SVPrivateClipboard.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/streams/objects/SVMemObject.h"

#include <utility>

void SVPrivateClipboard::PutData(const SVFourCharCode& type, const SVMemObject& block, int board)
{
    if (board != kGeneralBoard && board != kDragBoard)
        return;
    const char* bytes = reinterpret_cast<const char*>(block.GetData());
    // A block without bytes is stored as an empty string, so its type still counts as held.
    mBoards[board][type.ToString()] = bytes ? std::string(bytes, static_cast<std::size_t>(block.GetSize())) : std::string();
}

std::unique_ptr<SVMemObject> SVPrivateClipboard::GetData(const SVFourCharCode& type, int board)
{
    const auto held = mBoards.find(board);
    if (held == mBoards.end())
        return nullptr;
    const auto data = held->second.find(type.ToString());
    if (data == held->second.end())
        return nullptr;
    auto block = std::make_unique<SVMemObject>(static_cast<int>(data->second.size()));
    block->Write(data->second.data(), static_cast<int>(data->second.size()));
    // Writing moved the position to the end, so it is set back for the reader.
    block->SetPosition(0);
    return block;
}

void SVPrivateClipboard::Clear(int board) { mBoards.erase(board); }

SVPrivateClipboardGuard::SVPrivateClipboardGuard()
{
    std::unique_ptr<SVClipboardImp> own = std::make_unique<SVPrivateClipboard>();
    // After the swap, own holds the previous clipboard, which the guard keeps.
    SVClipboardImp::GetInstance().swap(own);
    mWriters = std::move(own);
}

// Nested guards must end in reverse order.
SVPrivateClipboardGuard::~SVPrivateClipboardGuard() { SVClipboardImp::GetInstance().swap(mWriters); }
