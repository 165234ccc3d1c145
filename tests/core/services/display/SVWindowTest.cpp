/*
 * Checks how a window's placement is stored, read back and applied, and that the wait cursor
 * reports to its hook. A placement is a SVWindowState with a frame, a show state and a visible
 * flag; windows write it to a stream and apply it again when they read it. The fake window logs
 * the calls it receives, so the tests can check their order and also that no call was made.
 */
#include "core/services/dialogs/SVWaitCursor.h"
#include "core/services/display/SVWindow.h"
#include "core/services/display/SVWindowState.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "support/fakes/SVFakeWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The block starts with the record's length, because WriteObject puts it ahead of the object's own
// fields.
SVMemObject Written(const SVStreamObject& object) {
    SVMemObject block;
    SVOStream out(block);
    out.WriteObject(object);
    return block;
}

} // namespace

TEST(SVWindowState, DefaultIsUnsetAndRoundTripsThroughAStream) {
    const SVWindowState empty;
    EXPECT_FALSE(empty.IsSet());
    EXPECT_EQ(empty.GetFrame(), SVGenericRect<int>());
    EXPECT_FALSE(empty.IsVisible());

    const SVWindowState placed({-40, 25, 800, 600}, SVWindowState::kMinimized, true);
    SVMemObject block = Written(placed);
    // Block length, four corners, the show state and the flag as a 16-bit value.
    EXPECT_EQ(block.GetSize(), 4 + 16 + 4 + 2);
    SVIStream in(block);
    SVWindowState read;
    in.ReadObject(read);
    EXPECT_EQ(read, placed);
    EXPECT_TRUE(read.IsSet());
}

TEST(SVWindowState, TruncatedRecordIsRefusedAndKeepsTheState) {
    SVMemObject block = Written(SVWindowState({1, 2, 3, 4}, SVWindowState::kNormal, true));
    // The record shrinks from 26 bytes to 23 and now ends inside the show state: 4 + 16 bytes are
    // complete and 3 of the next 4 remain. The corners are still readable, so the final check
    // shows that a failed read must not leave them in the target.
    block.SetSize(block.GetSize() - 3);
    SVIStream in(block);
    SVWindowState read;
    EXPECT_ANY_THROW(in.ReadObject(read));
    EXPECT_EQ(read, SVWindowState());
}

TEST(SVWindow, ApplyingAStateMovesThenSetsTheShowState) {
    SVFakeWindow window;
    window.ApplyWindowState(SVWindowState({10, 20, 300, 200}, SVWindowState::kMinimized, true));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"SetFrame", "Minimize"}));
    EXPECT_EQ(window.frame, SVGenericRect<int>(10, 20, 300, 200));

    // Already minimised: it stays so, and nothing is asked twice.
    window.calls.clear();
    window.ApplyWindowState(SVWindowState({10, 20, 300, 200}, SVWindowState::kMinimized, true));
    EXPECT_EQ(window.calls, std::vector<std::string>{"SetFrame"});
    EXPECT_TRUE(window.minimized);

    window.calls.clear();
    // An unset state is skipped as a whole: even its 1x1 frame must not reach the window.
    window.ApplyWindowState(SVWindowState({0, 0, 1, 1}, SVWindowState::kUnset, true));
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(window.frame, SVGenericRect<int>(10, 20, 300, 200));

    // The window is still minimised from the steps above, which is why a normal state leads to
    // Restore. The false visible flag adds no entry to the log.
    window.ApplyWindowState(SVWindowState({5, 5, 50, 50}, SVWindowState::kNormal, false));
    EXPECT_EQ(window.calls, (std::vector<std::string>{"SetFrame", "Restore"}));
}

TEST(SVWindow, WritesItsPlacementAndReadsItBackIntoAnotherWindow) {
    SVFakeWindow source;
    source.frame = {100, 50, 640, 480};
    source.visible = true;
    source.minimized = true;
    EXPECT_EQ(source.GetWindowState(), SVWindowState({100, 50, 640, 480}, SVWindowState::kMinimized, true));

    SVMemObject block;
    {
        SVOStream out(block);
        source.Write(out);
    }
    SVFakeWindow target;
    SVIStream in(block);
    target.Read(in);
    EXPECT_EQ(target.frame, source.frame);
    EXPECT_TRUE(target.minimized);
}

TEST(SVWindow, NullWindowIsNeverApplied) {
    SVNullWindow none;
    EXPECT_EQ(none.GetShowState(), SVWindowState::kUnset);
    EXPECT_FALSE(none.GetWindowState().IsSet());
    EXPECT_FALSE(none.GetDefaultWindowState().IsSet());

    // A state stored from a window-less document leaves a real window where it is.
    SVMemObject block;
    {
        SVOStream out(block);
        none.Write(out);
    }
    SVFakeWindow window;
    // A frame other than the default, with an empty call log, shows that reading an unset state
    // moves nothing.
    window.frame = {1, 2, 3, 4};
    SVIStream in(block);
    window.Read(in);
    EXPECT_TRUE(window.calls.empty());
}

TEST(SVWindow, WindowsAreNumberedInOrder) {
    // One counter serves both window classes. Only the difference is compared, because the
    // absolute numbers depend on the windows made earlier in the process. No other window may be
    // made between these two.
    SVNullWindow first;
    SVFakeWindow second;
    EXPECT_EQ(second.GetNumber(), first.GetNumber() + 1);
}

namespace {
std::vector<int> gHookCalls;
void RecordHook(int value) { gHookCalls.push_back(value); }
} // namespace

TEST(SVWaitCursor, CallsTheHookWithZeroOnEntryAndExit) {
    gHookCalls.clear();
    // SetHook returns the hook it replaces. It is put back below, so later cursors no longer write
    // to gHookCalls; the quiet cursor proves this by leaving the count at 2.
    const SVWaitCursor::Hook previous = SVWaitCursor::SetHook(&RecordHook);
    {
        SVWaitCursor busy;
        EXPECT_EQ(gHookCalls, std::vector<int>{0});
    }
    EXPECT_EQ(gHookCalls, (std::vector<int>{0, 0}));
    SVWaitCursor::SetHook(previous);
    { SVWaitCursor quiet; }
    EXPECT_EQ(gHookCalls.size(), 2u);
}
