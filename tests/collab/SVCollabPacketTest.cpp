/*
 * Pins down the byte form of a collaboration packet and what its copies and moves carry. A packet
 * is written as a length byte and the type name, one destination byte, the payload length in eight
 * bytes with the highest first, the payload and one trailing byte. Reading goes by the declared
 * lengths and gives an empty optional when the message is too short for them. The sender and the
 * recipients are not part of the bytes.
 */
#include "model/collab/wire/SVCollabPacket.h"

#include "core/streams/objects/SVMemObject.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Takes ints because a value such as 0xff can't stand in a braced list of signed chars without a
// narrowing error.
std::vector<char> Bytes(std::initializer_list<int> values) {
    std::vector<char> bytes;
    for (int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

} // namespace

TEST(SVCollabPacketTest, WritesTheWireFormAndReadsItBack) {
    struct Case {
        const char* name;
        SVCollabPacket packet;
        std::vector<char> bytes;
    };
    // The chat row adds up to 1 + 4 + 1 + 8 + 3 + 1 = 18 bytes. The zero bytes row gives its
    // string length, since a bare literal would end at its first zero.
    const std::vector<Case> cases = {
        {"chat", SVCollabPacket("chat", "abc", 1),
         Bytes({0x04, 'c', 'h', 'a', 't', 0x01, 0, 0, 0, 0, 0, 0, 0, 0x03, 'a', 'b', 'c', 0x00})},
        {"default", SVCollabPacket(),
         Bytes({0x07, 'i', 'n', 'v', 'a', 'l', 'i', 'd', 0x00, 0, 0, 0, 0, 0, 0, 0, 0, 0x00})},
        {"empty payload", SVCollabPacket("bcast", 4),
         Bytes({0x05, 'b', 'c', 'a', 's', 't', 0x04, 0, 0, 0, 0, 0, 0, 0, 0, 0x00})},
        {"zero bytes", SVCollabPacket("file", std::string("\0\xff\0", 3), 3),
         Bytes({0x04, 'f', 'i', 'l', 'e', 0x03, 0, 0, 0, 0, 0, 0, 0, 0x03, 0x00, 0xff, 0x00, 0x00})},
        {"low byte of destination", SVCollabPacket("status", 0x102),
         Bytes({0x06, 's', 't', 'a', 't', 'u', 's', 0x02, 0, 0, 0, 0, 0, 0, 0, 0, 0x00})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetPacketAsBytes(c.packet), c.bytes);
        const std::optional<SVCollabPacket> read = GetPacketFromBytes(c.bytes);
        ASSERT_TRUE(read.has_value());
        EXPECT_EQ(read->GetType(), c.packet.GetType());
        // For 0x102 both sides must give 0x02, so the packet itself already answers with the low
        // byte.
        EXPECT_EQ(read->GetDestination(), c.packet.GetDestination());
        EXPECT_EQ(read->GetPayload(), c.packet.GetPayload());
        EXPECT_EQ(read->GetSender(), 0u);
        EXPECT_TRUE(read->GetRecipients().empty());
    }
}

TEST(SVCollabPacketTest, TheLastByteAndBytesBeforeItAreNeverRead) {
    std::vector<char> bytes = GetPacketAsBytes(SVCollabPacket("chat", "abc", 1));
    bytes.back() = '\x5a';
    EXPECT_EQ(GetPacketFromBytes(bytes)->GetPayload(), "abc");
    // The message grows from 18 to 21 bytes, but the declared length of 3 still decides where the
    // payload ends.
    bytes.insert(bytes.end() - 1, {'x', 'y', 'z'});
    const std::optional<SVCollabPacket> extra = GetPacketFromBytes(bytes);
    ASSERT_TRUE(extra.has_value());
    EXPECT_EQ(extra->GetType(), "chat");
    EXPECT_EQ(extra->GetPayload(), "abc");
}

TEST(SVCollabPacketTest, AMessageTooShortForWhatItDeclaresReadsAsNothing) {
    const std::vector<char> whole = GetPacketAsBytes(SVCollabPacket("chat", "abc", 1));
    // Every cut of the message: no name, half a name, no destination, part of the length, part
    // of the payload, and the payload without the trailing byte.
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(GetPacketFromBytes(std::vector<char>(whole.begin(), whole.begin() + size)).has_value());
    }
    // A 20-byte message that declares 2^63 payload bytes is refused before anything is allocated,
    // and so is one that declares a single byte more than it holds.
    std::vector<char> huge = Bytes({0x04, 'c', 'h', 'a', 't', 0x01, 0x80, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0});
    EXPECT_FALSE(GetPacketFromBytes(huge).has_value());
    std::vector<char> oneMore = whole;
    // Index 13 is the lowest byte of the length. Four payload bytes would use up the trailing byte
    // too, leaving the message one short.
    oneMore[13] = 0x04;
    EXPECT_FALSE(GetPacketFromBytes(oneMore).has_value());
    std::vector<char> maximum = whole;
    // Indexes 6 to 13 now declare 2^64 - 1 bytes. Adding even the one trailing byte to that wraps
    // to 0, so a bounds check must not rest on such a sum.
    std::fill(maximum.begin() + 6, maximum.begin() + 14, '\xff');
    EXPECT_FALSE(GetPacketFromBytes(maximum).has_value());
}

TEST(SVCollabPacketTest, CopiesKeepTheRecipientsAndMovesEmptyTheSource) {
    SVMemObject block;
    const char payload[] = {'x', '\0', 'y'};
    block.Write(payload, 3);
    SVCollabPacket packet("welcome", block, 3);
    EXPECT_EQ(packet.GetPayload(), std::string("x\0y", 3));
    packet.SetSender(7);
    packet.SetRecipients({11, 12});

    // Copied before the move below, which empties the source.
    const SVCollabPacket copy = packet;
    EXPECT_EQ(copy.GetRecipients(), (std::vector<std::uint64_t>{11, 12}));
    EXPECT_EQ(copy.GetSender(), 7u);

    const SVCollabPacket moved = std::move(packet);
    EXPECT_EQ(moved.GetRecipients(), (std::vector<std::uint64_t>{11, 12}));
    EXPECT_EQ(moved.GetType(), "welcome");
    // A moved-from packet has an empty type, unlike a default one, whose type is "invalid".
    EXPECT_TRUE(packet.GetType().empty()); // NOLINT(bugprone-use-after-move): the moved-from state is specified
    EXPECT_TRUE(packet.GetPayload().empty());
    EXPECT_TRUE(packet.GetRecipients().empty());
    EXPECT_EQ(packet.GetDestination(), 0);
    EXPECT_EQ(packet.GetSender(), 0u);
}
