#include "model/textpanes/SVGalleyMouseListener.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "model/textpanes/TestTextPane.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "core/services/events/SVEvent.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Range = SVGenericRange<int>;

struct Click {
    bool command = false;
    bool shift = false;
    int count = 1;
};

class SVGalleyMouseListenerTest : public GalleyEngineFixture {
protected:
    SVGalleyMouseListenerTest()
    {
        wrappertest::SetPage(text, 400, 400, false);
        text.InsertText("one two three. Four five six.", SVRangeSpec(0), false, false);
        text.SetSelection(SVRangeSpec(0), false);
    }

    // A mouse event in the middle of the character at the offset.
    SVMouseEvent At(int offset, Click click = {}) const
    {
        const SVGenericRect<int> rect = text.GetCharacterRect(0, 0, SVPositionSpec(offset));
        return SVMouseEvent(click.command, false, click.shift, 0, SVMouseEvent::kLeftButton,
                            {rect.x + rect.width / 2, rect.y + rect.height / 2}, click.count);
    }

    ScopedManualPeriodicActionFactory timers;
    SVGalleyText text;
};

} // namespace

// The modifier word of each phase of a click.
TEST(SVGalleyMouseListenerModifiersTest, EachClickCarriesItsModifierWord)
{
    struct Row {
        bool command;
        bool shift;
        int count;
        bool drag;
        int word;
    };
    for (const Row& row : {Row{false, false, 1, false, 0}, Row{false, false, 2, false, 2}, Row{false, false, 3, false, 4},
                           Row{false, false, 5, false, 4}, Row{false, true, 1, false, 1}, Row{true, false, 1, false, 0x200},
                           Row{true, true, 2, false, 0x203}, Row{false, false, 1, true, 0x4000},
                           Row{true, true, 3, true, 0x4205}, Row{false, false, 0, false, 0}}) {
        const SVMouseEvent event(row.command, false, row.shift, 0, SVMouseEvent::kLeftButton, {0, 0}, row.count);
        EXPECT_EQ(SVGalleyMouseListener::ClickModifiers(event, row.drag), row.word)
            << row.command << row.shift << row.count << row.drag;
    }
}

// A double click selects the word, a Command-click the sentence around the caret it leaves; a
// Command-drag that leaves a range keeps that range.
TEST_F(SVGalleyMouseListenerTest, ClicksSelectWordsAndCommandClicksSentences)
{
    SVGalleyMouseListener listener(text);
    listener.MouseDown(At(16, {false, false, 2}));
    listener.MouseUp(At(16, {false, false, 2}));
    const Range word = text.GetRange(sv::textinterface::range::SELECTION);
    EXPECT_EQ(word.start, 15);
    EXPECT_GE(word.end, 19);
    EXPECT_LE(word.end, 20);

    listener.MouseDown(At(21, {true}));
    listener.MouseUp(At(21, {true}));
    const Range sentence = text.GetRange(sv::textinterface::range::SELECTION);
    EXPECT_EQ(sentence.start, 15);
    EXPECT_EQ(sentence.end, 29);

    listener.MouseDown(At(4, {true}));
    listener.MouseDragged(At(6, {true}));
    listener.MouseUp(At(6, {true}));
    EXPECT_EQ(text.GetRange(sv::textinterface::range::SELECTION), Range(4, 6, false));
}

// Drags reach the drag handler and the engine until the release, which runs the mouse-up
// handler once and drops both.
TEST_F(SVGalleyMouseListenerTest, HandlersFollowTheDragsAndTheNextReleaseOnly)
{
    SVGalleyMouseListener listener(text);
    int drags = 0;
    int releases = 0;
    listener.SetDragHandler([&drags](const SVMouseEvent&) { ++drags; });
    listener.SetMouseUpHandler([&releases](const SVMouseEvent&) { ++releases; });
    listener.MouseDown(At(0));
    listener.MouseDragged(At(2));
    listener.MouseDragged(At(3));
    listener.MouseUp(At(3));
    EXPECT_EQ(text.GetRange(sv::textinterface::range::SELECTION), Range(0, 3, false));
    EXPECT_EQ(drags, 2);
    EXPECT_EQ(releases, 1);

    listener.MouseDown(At(8));
    listener.MouseDragged(At(10));
    listener.MouseUp(At(10));
    EXPECT_EQ(drags, 2);
    EXPECT_EQ(releases, 1);
}

// A press that finds an embedded object's action left over is consumed: its drags are neither
// handed on nor tracked; the release ends it.
TEST_F(SVGalleyMouseListenerTest, AConsumedPressIgnoresItsDragsUntilTheRelease)
{
    SVGalleyMouseListener listener(text);
    int actions = 0;
    text.SetMouseUpAction([&actions] { ++actions; });
    int drags = 0;
    listener.SetDragHandler([&drags](const SVMouseEvent&) { ++drags; });
    listener.MouseDown(At(0));
    EXPECT_TRUE(listener.IsConsumed());
    listener.MouseDragged(At(5));
    EXPECT_EQ(drags, 0);
    EXPECT_EQ(text.GetRange(sv::textinterface::range::SELECTION), Range(0, 0, false));
    listener.MouseUp(At(0));
    EXPECT_FALSE(listener.IsConsumed());
    EXPECT_EQ(actions, 0) << "the left-over action is dropped, not run";
}

// The pane's mouse helpers run the listener installed on the pane and end a click with "User
// Changed Selection"; the pane then holds the clicked selection.
TEST_F(SVGalleyMouseListenerTest, ThePanesHelpersRunItsListener)
{
    TestTextPane pane(text);
    pane.SetMouseListener(std::make_unique<SVGalleyMouseListener>(text));
    pane.MouseDownInText(At(0));
    EXPECT_TRUE(pane.IsInteracting());
    pane.MouseDraggedInText(At(3));
    pane.MouseUpInText(At(3));
    EXPECT_FALSE(pane.IsInteracting());
    EXPECT_EQ(pane.GetStoredRange(), Range(0, 3, false));
}
