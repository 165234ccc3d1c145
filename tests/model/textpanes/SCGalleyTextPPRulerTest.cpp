/*
 * Drives a ruler whose client is a text pane over a real text, and checks that a drag on the ruler
 * changes the paragraph under the caret and can be undone. A drag goes from the ruler through the
 * pane into the text, whose undo manager records it. Positions are inches on the ruler and points
 * in the text, 72 to the inch. The tests compare a printed snapshot of both paragraphs with the
 * one taken at the end of the set-up.
 */
#include "model/textpanes/SCGalleyTextPP.h"

#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/galleytext/wrapper/GalleyWrapperTestText.h"
#include "model/ruler/RulerTestSupport.h"
#include "model/textpanes/RecordingViewHost.h"
#include "support/runtime/ManualPeriodicActionFactory.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/ruler/SVRulerDragger.h"
#include "model/ruler/SVRulerMarginMarker.h"
#include "model/ruler/SVRulerTab.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using sv::test::ruler::Drag;
using sv::test::ruler::TestRuler;

namespace {

// A ruler over a focused pane over a real text of two paragraphs, whose changes the owner's undo
// manager records; the caret in the first paragraph, which has one left stop an inch in.
class SCGalleyTextPPRulerTest : public GalleyEngineFixture {
protected:
    SCGalleyTextPPRulerTest() : text(std::make_shared<SVGalleyText>())
    {
        wrappertest::SetPage(*text, 600, 800, false);
        // The first paragraph covers 0 to 13, the return stands at 13, and the second covers 14 to
        // 23; the ranges used below rest on these offsets.
        text->InsertText("one two three\rfour five", SVRangeSpec(0), false, false);
        text->SetTabStop(SVTabStop(72, SVTabStop::kLeft, true), SVRangeSpec(0, 13));
        SVParagraphSpec indents;
        indents.SetFirstIndent(0);
        indents.SetLeftIndent(36);
        indents.SetRightIndent(504);
        text->SetParagraphDesc(SVParagraphDesc(indents), SVRangeSpec(0, 23));
        text->SetSelection(SVRangeSpec(3), false);
        // Attached only after the text is built, so the set-up leaves no undo steps and the tests
        // can count from zero.
        text->SetOwnerUndoMgr(&undo);
        view.firstResponder = view.keyWindow = view.window = true;
        pane = std::make_unique<SCGalleyTextPP>(&view);
        pane->Connect(text);
        ruler.SetClient(pane.get(), true);
        start = Snapshot();
    }
    ~SCGalleyTextPPRulerTest() override
    {
        // The ruler holds a plain pointer to the pane, and the text one to the undo manager; both
        // are cleared before the members go.
        ruler.SetClient(nullptr, true);
        text->SetOwnerUndoMgr(nullptr);
    }

    // Both paragraphs' left indents and stops, as "left|position:kind ...".
    std::string Snapshot() const
    {
        // A left indent of 36 with one left stop at 72, then 36 with no stops, gives "36|72:1
        // /36|/".
        std::string shown;
        for (const auto& [from, to] : {std::pair(0, 13), std::pair(14, 23)}) {
            shown += std::to_string(text->GetParagraphDesc(SVRangeSpec(from, to)).GetLeftIndent()) + "|";
            for (const SVTabStop& stop : text->GetTabStops(SVRangeSpec(from, to)))
                shown += std::to_string(stop.GetPosition()) + ":" + std::to_string(stop.GetKind()) + " ";
            shown += "/";
        }
        return shown;
    }
    int X(double inches) const { return ruler.ToRulerX(inches); }
    void UndoAll()
    {
        while (undo.CanUndo())
            undo.Undo();
    }

    ScopedManualPeriodicActionFactory timers;
    RecordingViewHost view;
    SVUndoMgr undo;
    std::shared_ptr<SVGalleyText> text;
    std::unique_ptr<SCGalleyTextPP> pane;
    TestRuler ruler;
    std::string start;
};

} // namespace

TEST_F(SCGalleyTextPPRulerTest, TheRulerShowsTheSelectedParagraph)
{
    EXPECT_EQ(start, "36|72:1 /36|/");
    EXPECT_EQ(pane->GetScale(), text->GetEngineScale());
    ASSERT_EQ(ruler.GetTabs().size(), 1u);
    EXPECT_DOUBLE_EQ(ruler.GetTabs()[0]->GetPosition(), 1.0);
    EXPECT_DOUBLE_EQ(ruler.GetMarker(SVRulerMarginMarker::kLeft)->GetPosition(), 0.5);
    // The right indent is measured from the left like the others: 504 points / 72 = 7 inches.
    EXPECT_DOUBLE_EQ(ruler.GetMarker(SVRulerMarginMarker::kRight)->GetPosition(), 7.0);
    // The engine's implicit stops stand every 24 points.
    EXPECT_DOUBLE_EQ(pane->GetDefaultTabSpacing(SVRangeSpec(3)), 24 / 72.0);
    text->SetActive(true);
    EXPECT_TRUE(pane->GetTextIdleState());
    text->SetActive(false);
    EXPECT_FALSE(pane->GetTextIdleState());
}

// Moving, removing and adding a stop are one undo step each of the text's manager, on the
// selected paragraph only; undo gives back the text the ruler started from.
TEST_F(SCGalleyTextPPRulerTest, TabDragsAreOneUndoStepOverTheText)
{
    struct Case {
        const char* name;
        std::vector<SVGenericPoint<int>> path;
        std::string after;
    };
    // The expected stops are the release points in points: 2 inches give 144 and 3 inches give
    // 216. The second path leaves the ruler downwards, from y 20 to 40, which removes the stop.
    const std::vector<Case> cases = {
        {"moved", {{X(1.0), 20}, {X(1.5), 20}, {X(2.0), 20}}, "36|144:1 /36|/"},
        {"dragged off", {{X(1.0), 20}, {X(2.0), 40}}, "36|/36|/"},
        {"a new tab", {{X(3.0), 20}, {X(3.0) + 1, 20}}, "36|72:1 216:1 /36|/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before has moved the markers and undone the change, so the ruler is rebuilt
        // from the text before the press looks for a stop at 1 inch.
        ruler.SetNeedsFullRefresh();
        ruler.Refresh();
        SVRulerDragger* dragger = sv::test::ruler::Press(ruler, c.path.front().x, c.path.front().y);
        ASSERT_NE(dragger, nullptr);
        for (std::size_t i = 1; i < c.path.size(); ++i)
            dragger->MouseDragged(sv::test::ruler::At(c.path[i].x, c.path[i].y));
        // The drag ends at the last point it was moved to, so the release adds no movement of its
        // own.
        dragger->EndDrag(sv::test::ruler::At(c.path.back().x, c.path.back().y));

        EXPECT_EQ(Snapshot(), c.after);
        EXPECT_EQ(undo.GetUndoCount(), 1u);
        EXPECT_EQ(pane->GetRulerGuide(), -1);
        UndoAll();
        EXPECT_EQ(Snapshot(), start);
        // Undoing leaves steps that could be redone; clearing both stacks lets the next case
        // expect a count of exactly 1.
        undo.ClearUndoStacks();
    }
}

TEST_F(SCGalleyTextPPRulerTest, ALeftMarkerDragChangesTheParagraphsIndent)
{
    const int displaysBefore = view.displays;
    // Four units in from the marker's left edge, so that the press lands on the marker itself.
    const int press = ruler.GetMarker(SVRulerMarginMarker::kLeft)->GetRect().x + 4;
    Drag(ruler, {{press, 20}, {X(1.0), 20}, {X(1.5), 20}});
    // Released at 1.5 inches: 1.5 * 72 = 108. The second paragraph keeps its 36, as the caret is
    // in the first.
    EXPECT_EQ(text->GetParagraphDesc(SVRangeSpec(0, 13)).GetLeftIndent(), 108);
    EXPECT_EQ(text->GetParagraphDesc(SVRangeSpec(14, 23)).GetLeftIndent(), 36);
    EXPECT_DOUBLE_EQ(ruler.GetMarker(SVRulerMarginMarker::kLeft)->GetPosition(), 1.5);
    EXPECT_EQ(undo.GetUndoCount(), 1u);
    // The guide followed the drag through the view and was cleared at its end.
    EXPECT_GT(view.displays, displaysBefore);
    EXPECT_EQ(pane->GetRulerGuide(), -1);
    UndoAll();
    EXPECT_EQ(Snapshot(), start);
}

TEST_F(SCGalleyTextPPRulerTest, AReadOnlyTextOrNoTextStartsNoDrag)
{
    text->SetReadOnly(true);
    EXPECT_TRUE(pane->IsSecure());
    // The same press on the stop at 1 inch would move it in a writable text.
    Drag(ruler, {{X(1.0), 20}, {X(2.0), 20}});
    EXPECT_EQ(Snapshot(), start);
    text->SetReadOnly(false);

    // An empty weak pointer leaves the pane without a text while the ruler still has it as its
    // client; each getter must then answer with zero, an empty list or false.
    pane->Connect(std::weak_ptr<SVGalleyText>());
    EXPECT_EQ(pane->GetScale(), 0);
    EXPECT_EQ(pane->GetZoom(), 0);
    EXPECT_TRUE(pane->GetTabStops(SVRangeSpec(3)).empty());
    EXPECT_EQ(pane->GetDefaultTabSpacing(SVRangeSpec(3)), 0.0);
    EXPECT_FALSE(pane->IsSecure());
    EXPECT_EQ(undo.GetUndoCount(), 0u);
}
