/*
 * Supplies the platform-independent part of the clipboard by building on the virtual GetData and
 * PutData that a platform implements.
 */
#include "core/services/display/SVClipboardImp.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/streams/objects/SVMemObject.h"

#include <cstddef>
#include <limits>
#include <stdexcept>

// Fetches the whole block just to look at its size, so a caller that needs the data anyway can
// call GetData and test the result.
bool SVClipboardImp::HasData(const SVFourCharCode& type, int board) {
    const std::unique_ptr<SVMemObject> data = GetData(type, board);
    return data && data->GetSize() > 0;
}

void SVClipboardImp::PutText(const std::string& text, int board) {
    SVMemObject block(0, 256);
    // The length is checked before PutData runs, so a text that is too long throws and leaves the
    // board unchanged.
    block.Write(text.data(), GetTextLength(text));
    block.SetPosition(0);
    PutData(sv::pasteboard::kPlainText, block, board);
}

int SVClipboardImp::GetTextLength(const std::string& text) const {
    // Blocks hold at most a 32-bit count of bytes.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        throw std::length_error("Text too long for the clipboard");
    return static_cast<int>(text.size());
}
