#include "model/textpanes/SVTextDisplay.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/textpanes/TestTextPane.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class SVTextDisplayDropTest : public GalleyEngineFixture {
protected:
    ScopedManualPeriodicActionFactory timers;
};

} // namespace

// Dragged text dropped in its own text: a move removes the dragged selection (with the space the
// smart extension takes) and inserts at the place the writer saw; a copy removes nothing; a move
// into the dragged selection itself changes nothing; an offset past the end lands at the end.
TEST_F(SVTextDisplayDropTest, DroppedTextLandsWhereTheWriterSawIt)
{
    struct Row {
        const char* what;
        int start;
        int end;
        std::string dragged;
        int offset;
        bool copy;
        std::string after;
        SVGenericRange<int> selected;
    };
    // "one two three four": two is [4, 7), three [8, 13), four [14, 18).
    for (const Row& row : {
             Row{"a word and its space moved forward", 4, 8, "two ", 14, false, "one three two four", {10, 14, false}},
             Row{"a word moved forward, its space going too", 4, 7, "two", 13, false, "one threetwo four",
                 {9, 12, false}},
             Row{"a word moved back", 8, 13, "three", 4, false, "one threetwo four", {4, 9, false}},
             Row{"a word copied forward", 4, 7, "two", 18, true, "one two three fourtwo", {18, 21, false}},
             Row{"a move into itself", 4, 13, "two three", 6, false, "one two three four", {4, 13, false}},
             Row{"past the end", 0, 4, "one ", 99, false, "two three fourone ", {14, 18, false}},
         }) {
        SVGalleyText text;
        text.InsertText("one two three four", SVRangeSpec(0), false, false);
        TestTextPane pane(text);
        pane.SetSelection(SVRangeSpec(row.start, row.end), false);
        pane.DropText(PlainTextDrop(row.dragged), row.offset, true, row.copy);
        EXPECT_EQ(PlainTextOf(text), row.after) << row.what;
        EXPECT_EQ(pane.GetStoredRange(), row.selected) << row.what;
        EXPECT_EQ(text.GetRange(sv::textinterface::range::SELECTION), row.selected) << row.what;
        EXPECT_EQ(pane.refreshes, row.after == "one two three four" ? 0 : 1) << row.what;
    }
}

// In a script the drop goes through the script's own drop: the moved words land in the paragraph
// the writer dropped them in.
TEST_F(SVTextDisplayDropTest, AMoveInAScriptLandsInTheParagraphDroppedOn)
{
    ScriptBuilder built({{"SH", "INT. HOUSE - DAY"}, {"A", "He waves slowly."}});
    TestTextPane pane(built.Text());
    const int action = built.ParagraphStart(1);
    pane.SetSelection(SVRangeSpec(action + 3, action + 9), false); // "waves "
    pane.DropText(PlainTextDrop("waves "), action + 16, true, false);
    EXPECT_EQ(built.Dump(), "SH|INT. HOUSE - DAY / A|He slowly.waves ");
}
