/*
 * Keeps clipboard bytes in a map from board to type text to contents, and copies them out into a
 * new block on each read. The scoped class installs such a fake and resets the singleton at the
 * end.
 */
#include "support/fakes/SVFakeClipboard.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/streams/objects/SVMemObject.h"

namespace {
bool IsBoard(int board) { return board == SVClipboardImp::kGeneralBoard || board == SVClipboardImp::kDragBoard; }
} // namespace

void SVFakeClipboard::PutData(const SVFourCharCode& type, const SVMemObject& block, int board) {
    // Other board numbers are dropped silently.
    if (!IsBoard(board))
        return;
    const char* bytes = reinterpret_cast<const char*>(block.GetData());
    // The explicit size keeps zero bytes inside the data. Null data is stored as an empty string,
    // so GetData later returns an empty block rather than null.
    boards[board][type.ToString()] = bytes ? std::string(bytes, static_cast<std::size_t>(block.GetSize())) : std::string();
}

std::unique_ptr<SVMemObject> SVFakeClipboard::GetData(const SVFourCharCode& type, int board) {
    const auto found = boards.find(board);
    if (found == boards.end())
        return nullptr;
    const auto entry = found->second.find(type.ToString());
    if (entry == found->second.end())
        return nullptr;
    auto block = std::make_unique<SVMemObject>(static_cast<int>(entry->second.size()));
    block->Write(entry->second.data(), static_cast<int>(entry->second.size()));
    // Rewinds after the write, so the caller reads from the first byte.
    block->SetPosition(0);
    return block;
}

void SVFakeClipboard::Clear(int board) { boards.erase(board); }

SVScopedFakeClipboard::SVScopedFakeClipboard() {
    auto clipboard = std::make_unique<SVFakeClipboard>();
    mClipboard = clipboard.get();
    SVClipboardImp::GetInstance(std::move(clipboard));
}

SVScopedFakeClipboard::~SVScopedFakeClipboard() { SVClipboardImp::Reset(); }
