// The board's copy, cut, paste and drops, through the transfer installed.
#include "model/boards/SVDisplayBoard.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "model/boards/SVBoardTransfer.h"

namespace {

constexpr int kUndoCut = 1053;

std::unique_ptr<SVBoardTransfer>& Installed()
{
    // The one owner of the transfer, made empty on the first call, so it can be used whatever the
    // order of static initialisation.
    static std::unique_ptr<SVBoardTransfer> transfer;
    return transfer;
}

} // namespace

SVBoardTransfer* SVBoardTransfer::Get()
{
    return Installed().get();
}

// Destroys the transfer installed before, so a pointer got from Get must not be kept across this
// call. Installing null leaves none: Copy and Paste then do nothing, and CanPaste and DropData
// answer false.
void SVBoardTransfer::Install(std::unique_ptr<SVBoardTransfer> transfer)
{
    Installed() = std::move(transfer);
}

void SVDisplayBoard::Copy()
{
    if (SVBoardTransfer* transfer = SVBoardTransfer::Get())
        transfer->Copy(*this);
}

void SVDisplayBoard::Cut()
{
    // The scope is open around both steps. Copy has to come first, while the selected items are
    // still on the board.
    const SVUndoRecordingScope step(this, kUndoCut);
    Copy();
    RemoveSelectedItems();
}

void SVDisplayBoard::Paste(const SVGenericPoint<int>& point)
{
    if (SVBoardTransfer* transfer = SVBoardTransfer::Get())
        transfer->Paste(*this, point);
}

bool SVDisplayBoard::CanPaste()
{
    SVBoardTransfer* transfer = SVBoardTransfer::Get();
    return transfer && transfer->CanPaste(*this);
}

bool SVDisplayBoard::DropData(const SVBoardTransfer::DropMap& data, const SVGenericPoint<int>& first,
                              const SVGenericPoint<int>& second, bool sameBoard)
{
    SVBoardTransfer* transfer = SVBoardTransfer::Get();
    return transfer && transfer->DropData(*this, data, first, second, sameBoard);
}

void SVDisplayBoard::AddItemsFromText(const SVGenericPoint<int>& point, const SVBoardTransfer::TextConversion& conversion)
{
    if (SVBoardTransfer* transfer = SVBoardTransfer::Get())
        transfer->AddItemsFromText(*this, point, conversion);
}

void SVDisplayBoard::CopyImp(SVListItemsStream&) {}

void SVDisplayBoard::DidPasteItemContent(SVItem&, const std::string&) {}

// Takes nothing here and answers false.
bool SVDisplayBoard::AddItems(const SVGenericPoint<int>&, const std::list<SVUUID>&)
{
    return false;
}
