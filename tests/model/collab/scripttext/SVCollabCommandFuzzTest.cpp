/*
 * Throws damaged command payloads at a running session of one host and one guest, then checks that
 * an ordinary edit still gets through. Well-formed frames are encoded once as seeds; each round
 * copies one, may swap its name, mutates its bytes, stamps the sender and hands the packet
 * straight to the receiving delegate. The bus then carries whatever the session sent in response.
 * The session is kept across rounds, so damage from one round can surface in a later one.
 */
#include "model/collab/scripttext/CollabScriptHarness.h"

#include "model/ScriptBuilder.h"
#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/scripttext/SVRemoteCommandNames.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/tokens/SVSPTextTokens.h"

#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <random>

namespace {

class SVCollabCommandFuzzTest : public CollabScriptFixture {};

// Arguments of real commands to start the mutations from.
std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    // Encoding happens inside the call, while the temporary token still exists, so the seeds hold
    // bytes and no tokens. The originator of 0 is a placeholder that each round overwrites in
    // payloads long enough to hold it.
    const auto add = [&seeds](const SVStreamObject& token) {
        seeds.push_back(SVCollabCommandFrame::Encode({3, 5, false}, 0, 0, token));
    };
    const std::u16string letters = u"abc";
    const bool no = false;
    const int zero = 0;
    const int seven = 7;
    const int five = 5;
    const std::string title = "t";
    const SVColor colour(1, 2, 3);
    const SVGenericRange<int> inner{1, 2, false};
    add(sv::sptext::RangeToken(nullptr, kRemoteCommandDeleteText, true, SVGenericRange<int>{2, 6, false}));
    add(sv::sptext::SetTextToken(nullptr, kRemoteCommandSetText, true, letters, SVGenericRange<int>{1, 2, false}, no));
    add(sv::sptext::CharTypedToken(nullptr, kRemoteCommandCharTyped, true, false, false, false, SVString("x"), SVFontDesc(),
                                   SVString("")));
    add(sv::sptext::ColorToken(nullptr, kRemoteCommandBackgroundColor, true, colour));
    add(sv::sptext::IntToken(nullptr, kRemoteCommandInsertDualDialogue, true, zero));
    add(sv::sptext::BeginEditToken(nullptr, kRemoteCommandBeginEditDualDialogue, true, zero, inner));
    add(sv::sptext::InsertNoteToken(nullptr, kRemoteCommandInsertScriptNote, true, no, seven));
    add(sv::sptext::NoteTextToken(nullptr, kRemoteCommandChangeScriptNoteTitle, true, seven, title));
    add(sv::sptext::TrackChangesToken(nullptr, kRemoteCommandTrackChangesStateChanged, true, static_cast<unsigned char>(1), no));
    // The second range starts at the largest int and ends at 0, the form the edit log tests call
    // unresolved, so mutations also start from a range whose start lies after its end.
    add(sv::sptext::RangePairToken(nullptr, kRemoteCommandAcceptTrackedChange, true, SVGenericRange<int>{0, 3, false},
                                   SVGenericRange<int>{0x7fffffff, 0, false}));
    add(sv::sptext::StartUndoToken(nullptr, kRemoteCommandStartUndoRecording, true, five, no));
    add(sv::sptext::PlainToken(nullptr, kRemoteCommandUndo, true));
    add(sv::sptext::IntToken(nullptr, kRemoteCommandChooseAlt, true, five));
    add(sv::sptext::SelectionToken(nullptr, kRemoteCommandSelectionChanged, true, inner));
    return seeds;
}

} // namespace

// For half a minute, mutated "command" payloads (bytes flipped, cut, grown, names swapped) reach
// a guest from the host and the host from a guest, under the sanitizers: nothing crashes or
// hangs, and every copy still takes a good command afterwards.
TEST_F(SVCollabCommandFuzzTest, MutatedCommandsNeverHurt)
{
    StartSession({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain falls."}, {"C", "ANNA"}, {"D", "Hello."}}, 1);
    const std::vector<std::string> seeds = Seeds();
    const auto& names = sv::collab::GetRemoteCommandNames();
    // The fixed seed repeats the same series of mutations from run to run, but the clock decides
    // how far into the series a run gets.
    std::mt19937 random(5);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int rounds = 0;
    while (std::chrono::steady_clock::now() < until && rounds < 10000000) {
        ++rounds;
        std::string payload = seeds[random() % seeds.size()];
        // In about one round of four the arguments go out under another command's name, so a
        // handler meets arguments of a shape it does not expect. The payload is still an unmutated
        // seed here, which is why the decoded frame is used without a check. The index is drawn
        // below 52, so the name list must hold at least that many.
        if (random() % 4 == 0) {
            const auto frame = SVCollabCommandFrame::Decode(payload);
            payload = SVCollabCommandFrame::Encode(frame->selection, 0, 0, *names[random() % 52], frame->arguments);
        }
        const int flips = 1 + static_cast<int>(random() % 4);
        // A cut can leave nothing, as its new length is drawn from 0 to one less than the old. The
        // loop then stops, because a remainder by a size of 0 is undefined.
        for (int f = 0; f < flips && !payload.empty(); ++f) {
            switch (random() % 4) {
            case 0:
                payload[random() % payload.size()] = static_cast<char>(random());
                break;
            case 1:
                payload.resize(random() % payload.size());
                break;
            case 2:
                payload.insert(random() % (payload.size() + 1), 1, static_cast<char>(random()));
                break;
            default:
                payload[24 + random() % 4 < payload.size() ? 24 + random() % 4 : 0] = static_cast<char>(random() % 8);
                break;
            }
        }
        const bool toGuest = random() % 2 == 0;
        ScriptWriter& receiver = toGuest ? Guest(0) : Host();
        // The id goes into payload bytes 8 to 15, high byte first: 258 puts 1 in byte 14 and 2 in
        // byte 15. This follows the mutations, which may have overwritten or moved those bytes.
        const std::uint64_t sender = toGuest ? Host().Id() : Guest(0).Id();
        // The originator passes the host's check when it is the sender itself.
        if (payload.size() >= 16)
            for (int b = 0; b < 8; ++b)
                payload[8 + static_cast<std::size_t>(b)] = static_cast<char>((sender >> (8 * (7 - b))) & 0xFF);
        SVCollabPacket packet("command", payload, toGuest ? 2 : 3);
        // The packet skips the bus, which would otherwise stamp the sender, so the test sets it.
        packet.SetSender(sender);
        receiver.Delegate().HandleCommandPacket(packet);
        // The result is ignored on purpose: a round may leave packets waiting, and later rounds or
        // the final delivery take them on.
        loopback.RunUntilQuiet(1000);
    }
    // Guards against a run so slow that it passes having tried next to nothing.
    EXPECT_GT(rounds, 100);
    // Still working: one real edit reaches every copy.
    // The forged commands made the guest's copy differ from the host's: the edit is made at
    // the start, where both copies have text.
    const int before = Guest(0).Text().GetTextSize();
    Host().Text().SetSelection(SVRangeSpec(0, 0), false);
    Host().Text().SetSVText(u"END", SVRangeSpec(0, 0), false, false);
    Deliver();
    // The copies may no longer be equal, so the guest is measured against its own earlier size:
    // three letters went in. The sequence check adds that the guest has followed the host's log to
    // its end.
    EXPECT_EQ(Guest(0).Text().GetTextSize(), before + 3);
    EXPECT_EQ(Guest(0).Delegate().GetKnownSequence(), Host().Delegate().GetEditLog().size());
}
