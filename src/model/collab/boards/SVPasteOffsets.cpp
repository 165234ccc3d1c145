/*
 * Works out how far a paste moves its items on each board of a script, and carries the result
 * through a stream. ForPaste builds the map by reading the clipboard block and measuring its
 * items. Write and Read mirror each other field by field, so a change to one needs the same change
 * in the other.
 */
#include "model/collab/boards/SVPasteOffsets.h"

#include "model/boards/SVBoardScript.h"
#include "model/boards/SVDisplayBoard.h"
#include "model/boards/streams/SVListItemsStream.h"

#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// An id (its length and 36 characters) and two integers.
constexpr int kEntryBytes = 4 + 36 + 8;

} // namespace

void SVPasteOffsets::Read(SVIStream& stream)
{
    int count = 0;
    stream.ReadInt(count);
    // Checked before the loop, and by division so that a huge count cannot overflow a product.
    // With 100 bytes left, 100 / 48 allows 2 entries and a count of 3 is refused.
    if (count < 0 || count > stream.GetBytesLeft() / kEntryBytes)
        sv::ThrowCorruptedFile();
    mOffsets.clear();
    for (int i = 0; i < count; ++i) {
        std::string text;
        stream.ReadString(text);
        SVUUID id = SVUUID::Nil();
        SVGenericPoint<int> offset;
        stream.ReadInt(offset.x);
        stream.ReadInt(offset.y);
        // Both integers are already read here, so an entry whose id does not parse is skipped
        // whole and the next one starts in the right place. For a repeated id the first offset
        // stays.
        if (SVUUID::FromString(text, id))
            mOffsets.emplace(id, offset);
    }
}

void SVPasteOffsets::Write(SVOStream& stream) const
{
    stream.WriteInt(static_cast<int>(mOffsets.size()));
    for (const auto& [id, offset] : mOffsets) {
        stream.WriteString(id.ToString());
        stream.WriteInt(offset.x);
        stream.WriteInt(offset.y);
    }
}

SVPasteOffsets::Map SVPasteOffsets::ForPaste(SVDisplayBoard& board, const SVMemObject& block)
{
    Map offsets;
    SVBoardScript* script = board.GetScript();
    if (!script)
        return offsets;
    // Each item read on the board, the whole not bound to it: the items are made and measured,
    // and nothing is unselected or placed anywhere.
    const std::shared_ptr<SVDisplayBoard> shared = script->FindBoard(board.GetID());
    if (!shared)
        return offsets;
    SVListItemsStream items({SVListItemsStream::ItemCount, SVListItemsStream::Items, SVListItemsStream::Post},
                            [&shared](const std::shared_ptr<SVListItem>& item) {
                                auto stream = std::make_shared<SVListItemStream>();
                                stream->SetBoard(shared);
                                stream->SetListItem(item);
                                return stream;
                            });
    try {
        SVMemObject bytes(block);
        bytes.SetPosition(0);
        SVIStream in(bytes);
        // The map is filled after this read has succeeded, so a block that fails halfway gives no
        // offsets, not some of them.
        in.ReadObject(items);
    } catch (const SVException&) {
        return offsets;
    }
    for (const auto& [id, bounds] : items.GetBoardBounds())
        if (const std::shared_ptr<SVDisplayBoard> target = script->FindBoard(id))
            offsets.emplace(id, SVListItemsStream::CentreOffset(*target, bounds));
    return offsets;
}
