/*
 * Forwards clipboard requests to the installed SVClipboardImp, which is looked up afresh on every
 * call, so nothing is cached here between calls. Stream objects are first serialised into a memory
 * block and then take the same path as raw data.
 */
#include "core/services/display/SVClipboard.h"

#include "core/services/display/SVClipboardImp.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"

namespace {
SVClipboardImp* Clipboard() { return SVClipboardImp::GetInstance().get(); }
} // namespace

bool SVClipboard::HasData(const SVFourCharCode& type, int board) {
    SVClipboardImp* clipboard = Clipboard();
    return clipboard && clipboard->HasData(type, board);
}

void SVClipboard::PutText(const std::string& text, int board) {
    if (SVClipboardImp* clipboard = Clipboard())
        clipboard->PutText(text, board);
}

void SVClipboard::PutData(const SVFourCharCode& type, const SVMemObject& block, int board) {
    if (SVClipboardImp* clipboard = Clipboard())
        clipboard->PutData(type, block, board);
}

void SVClipboard::PutStreamObject(const SVFourCharCode& type, const SVStreamObject& object, int board) {
    SVClipboardImp* clipboard = Clipboard();
    if (!clipboard)
        return;
    // The block lives only for this call, so an implementation has to take what it needs from it
    // before PutData returns.
    SVMemObject block(256);
    {
        // The inner scope destroys the stream before the block is rewound and handed on.
        SVOStream out(block);
        out.WriteObject(object);
    }
    block.SetPosition(0);
    clipboard->PutData(type, block, board);
}

std::unique_ptr<SVMemObject> SVClipboard::GetData(const SVFourCharCode& type, int board) {
    SVClipboardImp* clipboard = Clipboard();
    return clipboard ? clipboard->GetData(type, board) : nullptr;
}

void SVClipboard::Clear(int board) {
    if (SVClipboardImp* clipboard = Clipboard())
        clipboard->Clear(board);
}
