/*
 * Pins down how a split view's layout is captured, checked and stored as a fixed-size binary
 * block. States are built from seven numbers or from a live split view, written through a memory
 * block by BytesOf and read again by ReadBack. The cases cover the exact bytes, the Plotwall's
 * replacement on storing, the validity rules, and what becomes of invalid states and shortened
 * data.
 */
#include "model/windows/SVSplitViewState.h"

#include "support/fakes/SVTestSplitView.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The inner scope ends the output stream before the block's data and size are read.
std::vector<unsigned char> BytesOf(const SVSplitViewState& state)
{
    SVMemObject block;
    {
        SVOStream out(block);
        state.Write(out);
    }
    return {block.GetData(), block.GetData() + block.GetSize()};
}

// Takes raw bytes instead of a state, so a test can also hand it a block that was cut short.
SVSplitViewState ReadBack(const std::vector<unsigned char>& bytes)
{
    SVMemObject block;
    {
        SVOStream out(block);
        out.WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    }
    SVSplitViewState state;
    SVIStream in(block);
    state.Read(in);
    return state;
}

TEST(SplitViewStateTest, StoresTwentyFourBigEndianBytes)
{
    // The divider 300 is 0x012C and appears high byte first; the panel modes 2 and 1 close the
    // block as four-byte values.
    const SVSplitViewState state(300, 2, 1, 3, 2, 2, 1);
    const std::vector<unsigned char> expected = {0x53, 0x70, 0x6C, 0x74, 0, 0, 0, 1, 0x01, 0x2C, 0x00, 0x22,
                                                 0,    1,    0,    3,    0, 0, 0, 2, 0,    0,    0,    1};
    EXPECT_EQ(BytesOf(state), expected);
    EXPECT_EQ(static_cast<int>(expected.size()), SVSplitViewState::kStreamSize);
}

// The seven numbers of a state are the divider, split mode, first type, second type, active panel,
// first mode and second mode.
struct StreamCase {
    const char* name;
    SVSplitViewState written;
    SVSplitViewState read;
};

TEST(SplitViewStateTest, ReadsBackWhatItWroteWithThePlotwallAsOutline)
{
    // Type 4, the Plotwall, comes back as type 2, the outline, with its mode set to 0, because an
    // outline in mode 1 would be invalid. In "Plotwall first" type 4 with mode 1 becomes type 2
    // with mode 0, while the other panel keeps its mode 2.
    const StreamCase cases[] = {
        {"one script panel", {0, 0, 1, 0, 1, 0, 0}, {0, 0, 1, 0, 1, 0, 0}},
        {"stacked cards", {220, 1, 3, 1, 1, 1, 2}, {220, 1, 3, 1, 1, 1, 2}},
        {"side by side, second active", {512, 2, 1, 2, 2, 1, 0}, {512, 2, 1, 2, 2, 1, 0}},
        {"Plotwall first", {40, 1, 4, 1, 1, 1, 2}, {40, 1, 2, 1, 1, 0, 2}},
        {"Plotwall second", {40, 2, 3, 4, 2, 1, 1}, {40, 2, 3, 2, 2, 1, 0}},
        {"Plotwall in both", {40, 2, 4, 4, 1, 1, 1}, {40, 2, 2, 2, 1, 0, 0}},
    };
    for (const StreamCase& c : cases) {
        SCOPED_TRACE(c.name);
        const SVSplitViewState read = ReadBack(BytesOf(c.written));
        EXPECT_EQ(read, c.read);
        EXPECT_TRUE(read.IsValid());
        EXPECT_EQ(BytesOf(read), BytesOf(c.read)); // written again, the same bytes
    }
}

TEST(SplitViewStateTest, TellsValidStatesFromInvalidOnes)
{
    struct ValidityCase {
        const char* name;
        SVSplitViewState state;
        bool valid;
    };
    // Several cases differ from a valid layout in one value, so a failure points at one rule. The
    // allowed modes depend on the panel type: mode 2 is valid for a script but not for cards.
    // Without a split the second panel's type and mode do not count, so even 9 and -4 pass there.
    const ValidityCase cases[] = {
        {"empty", {}, false},
        {"one script panel", {0, 0, 1, 0, 1, 2, 0}, true},
        {"not split with panel 2 active", {0, 0, 1, 0, 2, 0, 0}, false},
        {"outline in mode 1", {0, 0, 2, 0, 1, 1, 0}, false},
        {"outline in mode 0", {0, 0, 2, 0, 1, 0, 0}, true},
        {"script in mode 3", {0, 0, 1, 0, 1, 3, 0}, false},
        {"cards in mode 2", {0, 0, 3, 0, 1, 2, 0}, false},
        {"a panel without pane", {0, 0, 1, 0, 1, -1, 0}, false},
        {"negative divider", {-5, 1, 1, 1, 1, 0, 0}, false},
        {"split mode 3", {10, 3, 1, 1, 1, 0, 0}, false},
        {"active panel 0", {10, 1, 1, 1, 0, 0, 0}, false},
        {"unknown first type", {0, 0, 5, 0, 1, 0, 0}, false},
        {"second panel ignored when not split", {0, 0, 1, 9, 1, 0, -4}, true},
        {"second outline in mode 1", {10, 2, 1, 2, 1, 0, 1}, false},
        {"second Plotwall in mode 1", {10, 2, 1, 4, 2, 0, 1}, true},
    };
    for (const ValidityCase& c : cases)
        EXPECT_EQ(c.state.IsValid(), c.valid) << c.name;
}

TEST(SplitViewStateTest, InvalidLiveStateStoresTheDefaultLayout)
{
    // Writing must not throw here: a split state is replaced by MakeDefault(1), although its own
    // split mode is 2, and an unsplit one by MakeDefault(0).
    const SVSplitViewState invalid(100, 2, 1, 2, 2, 1, -1); // a second panel without a pane
    std::vector<unsigned char> bytes;
    EXPECT_NO_THROW(bytes = BytesOf(invalid));
    EXPECT_EQ(ReadBack(bytes), SVSplitViewState::MakeDefault(1));

    const SVSplitViewState noPane(0, 0, 1, 0, 1, -1, 0);
    EXPECT_EQ(ReadBack(BytesOf(noPane)), SVSplitViewState::MakeDefault(0));
}

TEST(SplitViewStateTest, TruncatedStreamIsNotReadAsAValidState)
{
    std::vector<unsigned char> bytes = BytesOf(SVSplitViewState(30, 1, 1, 3, 1, 0, 1));
    // 15 of the 24 bytes remain, which cuts between the two bytes of the second panel's type.
    // Either an exception or an invalid state is accepted.
    bytes.resize(15);
    SVSplitViewState read;
    try {
        read = ReadBack(bytes);
    } catch (const std::exception&) {
        return; // a value cut short is reported as a corrupted file
    }
    EXPECT_FALSE(read.IsValid());
}

TEST(SplitViewStateTest, RecordsALiveSplitView)
{
    SVTestSplitView view;
    view.SetPanelType(1, SVView::kScriptPanel, 2);
    const SVSplitViewState single(view);
    EXPECT_TRUE(single.IsValid());
    EXPECT_EQ(single.GetSplitMode(), 0);
    EXPECT_EQ(single.GetFirstType(), 1);
    EXPECT_EQ(single.GetFirstMode(), 2);
    EXPECT_EQ(single.GetActivePanel(), 1);

    view.SetSplitMode(SVSplitView::kSideBySide);
    view.divider = 340;
    view.SetPanelType(2, 3, 1);
    view.SetActivePanel(view.GetSecondPanel());
    // Recorded from the same view after the split, so the state must take up the second panel, the
    // divider and the new active panel.
    const SVSplitViewState split(view);
    EXPECT_TRUE(split.IsValid());
    EXPECT_EQ(split.GetSplitMode(), 2);
    EXPECT_EQ(split.GetDividerPosition(), 340);
    EXPECT_EQ(split.GetSecondType(), 3);
    EXPECT_EQ(split.GetSecondMode(), 1);
    EXPECT_EQ(split.GetActivePanel(), 2);
}

} // namespace
