#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/scripttext/SVRemoteCommandState.h"
#include "model/collab/wire/SVCollabPacket.h"

#include "model/scripttext/tokens/SVSPTextTokens.h"
#include "core/text/colors/SVColor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Tokens without a publisher: always granted, written as they travel.
template <class... Args>
using Token = sv::sptext::Token<Args...>;

std::string Hex(const std::string& bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

template <class T>
std::string ArgumentsOf(const T& token)
{
    const auto frame = SVCollabCommandFrame::Decode(SVCollabCommandFrame::Encode({1, 2, false}, 7, 9, token));
    EXPECT_TRUE(frame);
    return frame ? frame->arguments : std::string();
}

} // namespace

// The header, the token block and its arguments survive the trip; the argument bytes are those
// the wire form fixes.
TEST(SVCollabCommandFrameTest, HeaderAndArgumentsInTheirWireForm)
{
    Token<SVGenericRange<int>> deletion(nullptr, "DeleteText", true, SVGenericRange<int>{10, 15, false});
    const std::string payload = SVCollabCommandFrame::Encode({3, 4, false}, 0x0102030405060708ULL, 42, deletion);
    EXPECT_EQ(Hex(payload.substr(0, 24)), "00 00 00 03 00 00 00 04 01 02 03 04 05 06 07 08 00 00 00 00 00 00 00 2A");
    const auto frame = SVCollabCommandFrame::Decode(payload);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->selection.start, 3);
    EXPECT_EQ(frame->selection.end, 4);
    EXPECT_EQ(frame->originator, 0x0102030405060708ULL);
    EXPECT_EQ(frame->sequence, 42u);
    EXPECT_EQ(frame->name, "DeleteText");
    EXPECT_EQ(Hex(frame->arguments), "00 00 00 0A 00 00 00 0F");

    EXPECT_EQ(Hex(ArgumentsOf(Token<bool>(nullptr, "SmartQuotes", true, true))), "00 01");
    EXPECT_EQ(Hex(ArgumentsOf(Token<std::u16string>(nullptr, "SetText", true, std::u16string(u"ab")))),
              "00 00 00 04 61 00 62 00");
    EXPECT_EQ(Hex(ArgumentsOf(Token<SVColor>(nullptr, "ForegroundColor", true, SVColor(65535, 0, 0)))),
              "00 00 FF FF 00 00 00 00 00 00 00 00");

    // The same frame from bytes written before, and as a packet's command state.
    EXPECT_EQ(SVCollabCommandFrame::Encode({3, 4, false}, 0x0102030405060708ULL, 42, "DeleteText", frame->arguments),
              payload);
    SVCollabPacket packet("command", payload, 2);
    packet.SetSender(77);
    const auto state = SVRemoteCommandState::FromPacket(packet, nullptr);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->senderId, 77u);
    EXPECT_EQ(state->name, "DeleteText");
    EXPECT_EQ(state->stream->GetBytesLeft(), 8);
}

// Frames that cannot be what they declare are no frames: short headers, token blocks longer than
// the payload or shorter than their name, empty or overlong names. Bytes after the block are not
// arguments.
TEST(SVCollabCommandFrameTest, MalformedFramesAreRefused)
{
    Token<int> token(nullptr, "DeleteScriptNote", true, 5);
    const std::string good = SVCollabCommandFrame::Encode({0, 0, false}, 1, 1, token);
    ASSERT_TRUE(SVCollabCommandFrame::Decode(good));
    for (std::size_t cut = 0; cut < good.size(); ++cut)
        EXPECT_FALSE(SVCollabCommandFrame::Decode(good.substr(0, cut))) << cut;
    std::string longer = good;
    longer[27] = static_cast<char>(longer[27] + 1);
    EXPECT_FALSE(SVCollabCommandFrame::Decode(longer));
    std::string negative = good;
    negative[24] = static_cast<char>(0x80);
    EXPECT_FALSE(SVCollabCommandFrame::Decode(negative));
    std::string noName = good;
    noName[31] = 0;
    EXPECT_FALSE(SVCollabCommandFrame::Decode(noName));
    EXPECT_FALSE(SVCollabCommandFrame::Decode(SVCollabCommandFrame::Encode({0, 0, false}, 1, 1, std::string(65, 'x'), "")));
    const auto trailing = SVCollabCommandFrame::Decode(good + "junk");
    ASSERT_TRUE(trailing);
    EXPECT_EQ(trailing->arguments.size(), 4u);
}
