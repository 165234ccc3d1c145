#include "ArcwayFixture.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/events/SVEvent.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "model/arcway/SVArcwayCommandHandler.h"
#include "model/arcway/SVArcwayDragState.h"
#include "model/arcway/items/SVArcwayBeatItem.h"
#include "model/boards/SVBoardTransfer.h"
#include "model/boards/SVDisplayBoardDelegate.h"
#include "model/boards/commands/SVBeatUndoObject.h"
#include "model/boards/streams/SVListItemsStream.h"
#include "model/boards/transfer/SVBoardClipboard.h"
#include "model/panes/SVScenePanesInstall.h"
#include "model/plotwall/PlotwallFixture.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScriptUtils.h"
#include "model/script/scenes/SVScene.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/scripttext/paste/SVItemBoxData.h"
#include "model/textpanes/TestTextPane.h"
#include "support/boards/RecordingBoardCmdDelegate.h"
#include "support/boards/RecordingBoardDelegate.h"
#include "support/recording/SVRecordingGraphicsImp.h"
#include "support/recording/SVRecordingObserver.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/graphics/SVGraphics.h"
#include "support/fakes/SVTestDisplayMgr.h"
#include "support/fakes/SVTestSplitView.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace arcwaydrag {

namespace a = sv::attributes;

// The modifiers held with a mouse event.
struct Keys {
    bool option = false;
    bool shift = false;
};

// The Arcway with a view that answers the hit tests, the board's undo in the script, and the
// mouse as a person uses it: a press, drag steps and a release, each an SVMouseEvent.
class ArcwayDrag : public ArcwayFixture {
protected:
    void SetUp() override
    {
        ArcwayFixture::SetUp();
        Attach();
    }
    void Attach()
    {
        board->AddDelegate(view);
        sv::boards::AttachBoardUndo(Script());
        owner.manager.ClearUndoStacks();
    }

    static SVMouseEvent Event(const SVGenericPoint<int>& at, Keys keys = {}, int clicks = 1)
    {
        return SVMouseEvent(false, keys.option, keys.shift, 0, SVMouseEvent::kLeftButton, at, clicks);
    }
    // A press with the hit part the view reports under the pointer.
    void Press(const SVGenericPoint<int>& at, int part, Keys keys = {})
    {
        board->SetHitPart(part);
        board->MouseDown(Event(at, keys));
    }
    void DragTo(const SVGenericPoint<int>& at, Keys keys = {}) { board->MouseDragged(Event(at, keys), {0, 0, 1400, 300}); }
    void Release(const SVGenericPoint<int>& at, Keys keys = {}) { board->MouseUp(Event(at, keys)); }

    SVGenericRect<int> RectOf(const SVUUID& id) const { return board->FindItem(id)->GetRect(); }
    int LaneY(std::size_t lane) const { return board->GetLanes().at(lane).rect.y + 2; }
    // The x of a page goal (0-based pages) on the axis.
    int XOf(double goal) const { return board->EighthsToX(8.0 * goal); }
    double LengthOf(const SVUUID& id) const
    {
        const std::shared_ptr<SVListItem> item = board->FindListItem(id);
        return item ? item->FindAttribute(a::GoalLength)->GetValue() : -2.0;
    }
    bool Stamped(const SVUUID& id) const
    {
        const auto* beat = dynamic_cast<const SVArcwayBeatItem*>(board->FindItem(id).get());
        return beat && board->GetDragTick() > 0 && beat->GetDragTickCount() == board->GetDragTick();
    }

    // What undo must give back: the board's beats and structure points as the clipboard writes
    // them ("bCPY": ids, goals, lengths, styles and the rectangles on every board), by id, and the
    // lanes with what occupies them, after the relayout the next idle time makes.
    std::string Snapshot() const
    {
        board->CalculatePages(-1);
        std::vector<std::shared_ptr<SVListItem>> beats;
        for (const auto& [type, entry] : board->GetItemMap())
            if (type == SVItemType::Beat || type == SVItemType::StructurePoint)
                beats.push_back(board->FindListItem(entry.id));
        std::sort(beats.begin(), beats.end(), [](const auto& x, const auto& y) { return x->GetID() < y->GetID(); });
        SVListItemsStream stream({SVListItemsStream::ItemCount, SVListItemsStream::Items});
        stream.SetBoard(board);
        stream.GetItems() = beats;
        SVMemObject block;
        SVOStream out(block);
        stream.Write(out);
        std::string shot(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
        for (std::size_t lane = 0; lane < board->GetLanes().size(); ++lane) {
            shot += "|" + board->GetLanes()[lane].id.ToString() + ":";
            for (const auto& [lo, hi] : OccupiedRanges(lane))
                shot += std::to_string(lo) + "-" + std::to_string(hi) + " ";
        }
        return shot;
    }
    // The start a gesture is compared with; the steps of setting the board up are forgotten.
    std::string Start()
    {
        const std::string shot = Snapshot();
        owner.manager.ClearUndoStacks();
        return shot;
    }
    // The gesture was one undo step, and undoing it gives back the start.
    void ExpectOneStepBackTo(const std::string& start, const std::string& name)
    {
        EXPECT_EQ(owner.manager.GetUndoCount(), 1u) << name;
        EXPECT_NE(Snapshot(), start) << name;
        owner.manager.Undo();
        EXPECT_EQ(Snapshot(), start) << name;
    }

    std::shared_ptr<SVDisplayBoardDelegate> view = std::make_shared<SVDisplayBoardDelegate>();
};

constexpr int kBody = 4;

// Dragged by its body along its lane, a beat carries the beats of its hierarchy; the drag stamps
// them and the hierarchy it would push, and the release (or the view's drop) moves them all,
// its left edge where the stamps showed it wherever it was held, and pushes the next in one step.
TEST_F(ArcwayDrag, ABeatMovedAlongThePagesCarriesItsHierarchyAndPushesTheNext)
{
    for (const bool viewDrop : {false, true}) {
        SetUp();
        const SVUUID root = PlaceBeat(0, 1.0, 2.0);
        const SVUUID child = PlaceBeat(1, 1.5, 0.5);
        const SVUUID next = PlaceBeat(0, 6.0, 1.0);
        const SVUUID clear = PlaceBeat(0, 12.0, 1.0);
        const std::string start = Start();
        // Held in its middle, a page from its start.
        const int grip = RectOf(root).width / 2;
        const SVGenericPoint<int> press{RectOf(root).x + grip, LaneY(0)};
        Press(press, kBody);
        DragTo({press.x + 5, press.y});
        EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragMoving);
        // Its left edge at page goal 4.5: pages 5.5-7.5 cover the beat at 7-8.
        const SVGenericPoint<int> to{XOf(4.5) + grip, LaneY(0) + 1};
        DragTo(to);
        EXPECT_TRUE(Stamped(root) && Stamped(child) && Stamped(next));
        EXPECT_FALSE(Stamped(clear));
        const SVDisplayBoard::IDs dragged = board->GetDraggedItemIDs(nullptr, Event(to));
        EXPECT_EQ(std::vector<SVUUID>(dragged.begin(), dragged.end()), (std::vector<SVUUID>{root, child}));
        EXPECT_DOUBLE_EQ(GoalOf(root), 1.0) << "a drag step moves nothing";
        if (viewDrop) {
            SVBoardTransfer::Install(std::make_unique<SVBoardClipboard>());
            auto box = std::make_shared<SVMemObject>();
            SVItemBoxData::Write({root}, *box);
            board->SetLastMousePoint(to);
            board->DropData({{sv::pasteboard::kItemBox.GetText(), box}}, press, to, true);
            SVBoardTransfer::Install(nullptr);
        }
        Release(to);
        EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragNone);
        EXPECT_EQ(board->GetDragTick(), -1);
        EXPECT_DOUBLE_EQ(GoalOf(root), 4.5) << viewDrop;
        EXPECT_DOUBLE_EQ(GoalOf(child), 5.0) << viewDrop;
        EXPECT_DOUBLE_EQ(GoalOf(next), 6.5) << viewDrop;
        EXPECT_DOUBLE_EQ(GoalOf(clear), 12.0) << viewDrop;
        ExpectOneStepBackTo(start, viewDrop ? "view drop" : "release");
        TearDown();
    }
}

// Option (Alt, and Shift with Alt, which window managers leave to the program) drags the beat
// alone: along its lane it leaves its hierarchy, into another lane it joins that lane's element
// and pushes what it lands on. Another lane alone does the same; Shift alone changes nothing.
TEST_F(ArcwayDrag, AltOrShiftAltMovesABeatAloneAndAnotherLaneTakesItAlone)
{
    struct Case {
        const char* name;
        Keys keys;
        std::size_t lane;
        double rootGoal;
        double childGoal;
        double otherGoal;
        double nextGoal;
        std::size_t rootLane;
    };
    // The root at 1-3, its child at 1.5, a beat at 6-7 in lane 0 and one at 9-10 in lane 1;
    // dropped with its left edge at 4.5 in lane 0 or at 8 in lane 1.
    const std::vector<Case> cases{
        {"alt along the lane", {true, false}, 0, 4.5, 1.5, 9.0, 6.5, 0},
        {"shift+alt along the lane", {true, true}, 0, 4.5, 1.5, 9.0, 6.5, 0},
        {"shift along the lane", {false, true}, 0, 4.5, 5.0, 9.0, 6.5, 0},
        {"alt into the next lane", {true, false}, 1, 8.0, 1.5, 10.0, 6.0, 1},
        {"shift+alt into the next lane", {true, true}, 1, 8.0, 1.5, 10.0, 6.0, 1},
        {"into the next lane", {false, false}, 1, 8.0, 1.5, 10.0, 6.0, 1},
    };
    for (const Case& c : cases) {
        SetUp();
        const SVUUID root = PlaceBeat(0, 1.0, 2.0);
        const SVUUID child = PlaceBeat(1, 1.5, 0.5);
        const SVUUID next = PlaceBeat(0, 6.0, 1.0);
        const SVUUID other = PlaceBeat(1, 9.0, 1.0);
        const std::string start = Start();
        const SVGenericPoint<int> press{RectOf(root).x + 1, LaneY(0)};
        Press(press, kBody, c.keys);
        const SVGenericPoint<int> to{XOf(c.lane == 0 ? 4.5 : 8.0) + 1, LaneY(c.lane)};
        DragTo({press.x + 4, press.y}, c.keys);
        DragTo(to, c.keys);
        const bool alone = c.keys.option || c.lane != 0;
        ASSERT_TRUE(board->GetDragState()) << c.name;
        EXPECT_EQ(board->GetDragState()->sameLane, !alone) << c.name;
        EXPECT_EQ(board->GetDraggedItemIDs(&to, Event(to, c.keys)).size(), alone ? 1u : 2u) << c.name;
        Release(to, c.keys);
        EXPECT_DOUBLE_EQ(GoalOf(root), c.rootGoal) << c.name;
        EXPECT_DOUBLE_EQ(GoalOf(child), c.childGoal) << c.name;
        EXPECT_DOUBLE_EQ(GoalOf(other), c.otherGoal) << c.name;
        EXPECT_DOUBLE_EQ(GoalOf(next), c.nextGoal) << c.name;
        const auto* card = dynamic_cast<SVOutlineEditorItem*>(board->FindItem(root).get());
        ASSERT_TRUE(card);
        EXPECT_EQ(card->GetLaneID(), board->GetLanes()[c.rootLane].id) << c.name;
        EXPECT_EQ(board->FindListItem(root)->FindAttribute(a::StyleID)->GetValue(), board->GetLanes()[c.rootLane].styleID)
            << c.name;
        ExpectOneStepBackTo(start, c.name);
        TearDown();
    }
}

// The left edge of a beat snaps to whole eighths, stops at the end of the hierarchy before it in
// the lane and one eighth before its own end; the right edge keeps an eighth after the start and
// pushes what it grows over. Each drag is one step.
TEST_F(ArcwayDrag, AResizedEdgeSnapsToEighthsAndClampsAtThePreviousBeat)
{
    struct Step {
        double pointerGoal;
        double goal;
        double length;
    };
    struct Case {
        const char* name;
        int edge;
        std::vector<Step> steps;
        double nextGoal;
    };
    // The previous beat at 1-3, the resized one at 5-7, the next at 8-9.
    const std::vector<Case> cases{
        {"left edge",
         SVArcwayDisplayBoard::kLeftEdge,
         {{4.3, 4.25, 2.75}, {2.0, 3.0, 4.0}, {0.0, 3.0, 4.0}, {6.9, 6.875, 0.125}, {3.5, 3.5, 3.5}},
         8.0},
        {"right edge",
         SVArcwayDisplayBoard::kRightEdge,
         {{6.3, 5.0, 1.25}, {4.0, 5.0, 0.125}, {9.0, 5.0, 4.0}},
         9.0},
    };
    for (const Case& c : cases) {
        SetUp();
        PlaceBeat(0, 1.0, 2.0);
        const SVUUID beat = PlaceBeat(0, 5.0, 2.0);
        const SVUUID next = PlaceBeat(0, 8.0, 1.0);
        const std::string start = Start();
        const SVGenericRect<int> rect = RectOf(beat);
        const SVGenericPoint<int> press{c.edge == SVArcwayDisplayBoard::kLeftEdge ? rect.x + 1 : rect.Right() - 1, LaneY(0)};
        Press(press, c.edge);
        for (const Step& step : c.steps) {
            DragTo({XOf(step.pointerGoal) + 1, LaneY(0) + 3});
            EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragResizing) << c.name;
            EXPECT_DOUBLE_EQ(GoalOf(beat), step.goal) << c.name << " at " << step.pointerGoal;
            EXPECT_DOUBLE_EQ(LengthOf(beat), step.length) << c.name << " at " << step.pointerGoal;
            EXPECT_EQ(RectOf(beat).x, XOf(step.goal)) << c.name << " at " << step.pointerGoal;
        }
        Release({XOf(c.steps.back().pointerGoal) + 1, LaneY(0)});
        EXPECT_DOUBLE_EQ(GoalOf(next), c.nextGoal) << c.name;
        ExpectOneStepBackTo(start, c.name);
        TearDown();
    }
}

// A space held at the press scrolls the view by the drag and changes nothing; a press on a beat
// that is not selected and a press off every beat start no drag of a beat.
TEST_F(ArcwayDrag, ASpaceDragScrollsAndEmptyBoardStartsNoDrag)
{
    const SVUUID beat = PlaceBeat(0, 5.0, 2.0);
    const std::string start = Start();
    const SVGenericPoint<int> press{RectOf(beat).x + 2, LaneY(0)};
    board->KeyDown(SVKeyEvent(SVKey::FromText(" ")));
    Press(press, kBody);
    DragTo({press.x - 40, press.y});
    EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragPanning);
    Release({press.x - 40, press.y});
    board->KeyUp();
    Press({XOf(30.0), LaneY(0)}, kBody);
    DragTo({XOf(32.0), LaneY(0)});
    EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragNone);
    Release({XOf(32.0), LaneY(0)});
    EXPECT_EQ(owner.manager.GetUndoCount(), 0u);
    EXPECT_EQ(Snapshot(), start);
}

// The script's Plotwall beside its Arcway.
class ArcwayAndPlotwall : public ArcwayDrag {
protected:
    PlotwallKind plotwallKind;
};

// Items of another board over the Arcway stamp the beats a drop there would push (as long as the
// dragged goals are, half a page at least each); the drop puts the Plotwall's beat into the lane
// under the point, pushing them, and ends the stamps, in one step.
TEST_F(ArcwayAndPlotwall, ADragFromThePlotwallStampsWhatItWouldPushAndDropsTheBeat)
{
    const std::shared_ptr<SVBeatDisplayBoard> plotwall = std::dynamic_pointer_cast<SVBeatDisplayBoard>(Script().GetBoard(1, 0));
    ASSERT_TRUE(plotwall);
    SVListStatus status = SVListStatus::NotCreated;
    const std::shared_ptr<SVListItem> card = Script().CreateListItem(SVListItemType::Beat, status);
    ASSERT_TRUE(card);
    card->FindAttribute(a::Title)->SetValue("THE CHASE");
    card->FindAttribute(a::GoalLength)->SetValue(1.0);
    Script().AddListItem(plotwall->GetID(), card);
    ASSERT_EQ(Script().FindListItem(card->GetID()), card);
    const SVUUID sitting = PlaceBeat(0, 4.0, 1.0);
    const SVUUID later = PlaceBeat(0, 5.0, 1.0);
    const SVUUID far = PlaceBeat(0, 20.0, 1.0);
    const std::string start = Start();

    const SVGenericPoint<int> over{XOf(3.5) + 1, LaneY(0)};
    board->DragOverFromBoard(over, {card->GetID()});
    EXPECT_EQ(board->GetDragTick(), 1);
    // Pages 4.5-5.5 meet the beat at 5-6 and not the one at 6-7.
    EXPECT_TRUE(Stamped(sitting));
    EXPECT_FALSE(Stamped(later) || Stamped(far));
    board->DragOverFromBoard({XOf(4.5) + 1, LaneY(0)}, {card->GetID()});
    EXPECT_TRUE(Stamped(sitting) && Stamped(later));
    EXPECT_FALSE(Stamped(far));

    SVBoardTransfer::Install(std::make_unique<SVBoardClipboard>());
    auto box = std::make_shared<SVMemObject>();
    SVItemBoxData::Write({card->GetID()}, *box);
    board->DropData({{sv::pasteboard::kItemBox.GetText(), box}}, over, over, false);
    SVBoardTransfer::Install(nullptr);
    EXPECT_EQ(board->GetDragTick(), -1);
    ASSERT_TRUE(board->HasItem(card->GetID()));
    EXPECT_EQ(board->FindListItem(card->GetID()), card) << "the Plotwall's own beat, shown on both boards";
    EXPECT_DOUBLE_EQ(GoalOf(card->GetID()), 3.5);
    EXPECT_DOUBLE_EQ(GoalOf(sitting), 4.5);
    EXPECT_DOUBLE_EQ(GoalOf(later), 5.5);
    EXPECT_DOUBLE_EQ(GoalOf(far), 20.0);
    ExpectOneStepBackTo(start, "drop");
    EXPECT_FALSE(board->HasItem(card->GetID()));
}

// A display manager whose front script window names an active pane.
class ActivePaneDisplayMgr : public SVTestDisplayMgr {
public:
    SVDisplayPane* GetActivePane() override { return activePane; }
    SVDisplayPane* activePane = nullptr;
};

// A double click on a scene card takes the script window's text pane to the scene: the active
// pane, or the split view's other panel when the active pane shows cards (mode 3), or the first
// panel without an active pane; nothing when neither pane shows text. It records no step.
TEST_F(ArcwayDrag, ADoubleClickOnASceneTakesTheScriptPaneThere)
{
    sv::InstallScenePanes();
    // Two scenes of a few pages each, so that each card has its width.
    std::vector<ScriptRow> rows;
    for (const char* heading : {"INT. HOUSE - DAY", "EXT. STREET - NIGHT"}) {
        rows.push_back({"SH", heading});
        for (int i = 0; i < 60; ++i)
            rows.push_back({"A", "Rain falls on the roofs of the town, line after line of it."});
    }
    Build(rows);
    Attach();
    Script().ForceBuildSceneList();
    board->CalculatePages(-1);
    ASSERT_EQ(Script().GetSceneCount(), 2);
    const int sceneStart = Script().GetSceneStart(1);
    SVUUID scene = SVUUID::Nil();
    for (const auto& [type, entry] : board->GetItemMap()) {
        const std::shared_ptr<SVListItem> item = board->FindListItem(entry.id);
        if (type == SVItemType::Scene && item && item->FindAttribute(a::SceneIndex)->GetValue() == 1)
            scene = entry.id;
    }
    ASSERT_FALSE(scene.is_nil());
    const SVGenericRect<int> card = RectOf(scene);
    const SVGenericPoint<int> at{card.x + card.width / 2, card.y + card.height / 2};
    const std::string start = Start();
    TestTextPane text(builder->Text());
    SVTestDisplayPane cards(3);
    struct Case {
        const char* name;
        bool activeCards;
        bool split;
        int textMode;
        bool moves;
    };
    for (const Case& c : {Case{"first panel", false, false, 0, true}, Case{"other panel", true, true, 0, true},
                          Case{"cards alone", true, false, 0, false}, Case{"text in mode 3", false, false, 3, false}}) {
        auto manager = std::make_unique<ActivePaneDisplayMgr>();
        ActivePaneDisplayMgr& display = *manager;
        SVDisplayMgr::GetInstance(std::move(manager));
        int made = 0;
        SVDisplayPane* firstPane = c.activeCards ? static_cast<SVDisplayPane*>(&cards) : &text;
        SVTestSplitView split([&](short type, int) {
            return std::make_unique<SVTestPanelView>(type, made++ == 0 ? firstPane : static_cast<SVDisplayPane*>(&text));
        });
        if (c.split)
            split.SetSplitMode(SVSplitView::kSideBySide);
        display.frontSplitView = &split;
        display.activePane = c.activeCards ? &cards : nullptr;
        struct ModePane : TestTextPane {
            using TestTextPane::TestTextPane;
            int GetDisplayMode() const override { return mode; }
            int mode = 0;
        };
        builder->Text().SetSelection(SVRangeSpec(2, 2), false);
        if (c.textMode != 0) {
            ModePane shown(builder->Text());
            shown.mode = c.textMode;
            SVTestSplitView only([&](short type, int) { return std::make_unique<SVTestPanelView>(type, &shown); });
            display.frontSplitView = &only;
            board->MouseDown(Event(at, {}, 2));
            board->MouseUp(Event(at, {}, 2));
        } else {
            board->MouseDown(Event(at, {}, 2));
            board->MouseUp(Event(at, {}, 2));
        }
        EXPECT_EQ(SelectionOf(builder->Text()).start, c.moves ? sceneStart : 2) << c.name;
        SVDisplayMgr::Reset();
    }
    EXPECT_EQ(owner.manager.GetUndoCount(), 0u);
    EXPECT_EQ(Snapshot(), start);
}

} // namespace arcwaydrag

namespace arcwaydrag {

// A text pane that counts the times it is given the focus.
class FocusedTextPane : public TestTextPane {
public:
    using TestTextPane::TestTextPane;
    void Activate() override
    {
        ++activations;
        TestTextPane::Activate();
    }
    int activations = 0;
};

// A script window in front whose one panel shows the script's text.
class FrontTextWindow {
public:
    explicit FrontTextWindow(SVSPText& text)
        : mPane(text), mSplit([this](short type, int) { return std::make_unique<SVTestPanelView>(type, &mPane); })
    {
        mDisplay->frontSplitView = &mSplit;
    }
    const FocusedTextPane& Pane() const { return mPane; }

private:
    FocusedTextPane mPane;
    SVTestSplitView mSplit;
    SVScopedTestDisplayMgr mDisplay;
};

// An outline card goes to its paragraph (an offset past the text, left by an edit, to nothing), a
// Plotwall proxy to the first outline paragraph linked to its beat, a scene to its scene; scene -1
// is the text before the first scene, and -2 is nothing. The pane navigated takes the focus. A
// beat is shown to the boards instead.
TEST_F(ArcwayDrag, EachCardTypeTakesTheScriptViewToItsPlace)
{
    sv::InstallScenePanes();
    Build({{"SH", "INT. HOUSE - DAY"}, {"A", "A room."}, {"O2", "The turn."}, {"SH", "EXT. STREET - NIGHT"}, {"A", "Rain."},
           {"O2", "The end."}});
    Attach();
    SVSPText& text = builder->Text();
    text.SetShouldDisplayHiddenText(SVGalleyHiddenText::kShow);
    Script().ForceBuildSceneList();
    board->CalculatePages(-1);
    const FrontTextWindow window(text);
    std::vector<std::shared_ptr<SVListItem>> outlines;
    std::shared_ptr<SVListItem> secondScene;
    for (const auto& [type, entry] : board->GetItemMap()) {
        const std::shared_ptr<SVListItem> item = board->FindListItem(entry.id);
        if (type == SVItemType::Outline)
            outlines.push_back(item);
        if (type == SVItemType::Scene && item->FindAttribute(a::SceneIndex)->GetValue() == 1)
            secondScene = item;
    }
    ASSERT_EQ(outlines.size(), 2u);
    ASSERT_TRUE(secondScene);
    std::sort(outlines.begin(), outlines.end(), [](const auto& x, const auto& y) {
        return x->FindAttribute(a::SceneIndex)->GetValue() < y->FindAttribute(a::SceneIndex)->GetValue();
    });
    const int firstOutline = outlines[0]->FindAttribute(a::SceneIndex)->GetValue();
    const int lastOutline = outlines[1]->FindAttribute(a::SceneIndex)->GetValue();

    // A Plotwall beat linked to the last outline paragraph, shown by a proxy.
    SVListStatus status = SVListStatus::NotCreated;
    const std::shared_ptr<SVListItem> principal = Script().CreateListItem(SVListItemType::Beat, status);
    ASSERT_TRUE(text.GetScriptParagraphDataMgr());
    const SVSPParagraphRun* run =
        SVScriptUtils::GetOrCreateParagraphRun(*text.GetScriptParagraphDataMgr(), SVPositionSpec(lastOutline)).first;
    ASSERT_TRUE(principal && run);
    principal->FindAttribute(a::Paragraphs)->SetValue({SVUUID::Generate(), run->GetParagraphId(text)});
    const std::shared_ptr<SVListItem> proxy = board->CreateNewItem(SVItemType::Proxy, -1).first;
    ASSERT_TRUE(proxy && proxy->SetPrincipal(principal));
    const std::shared_ptr<SVListItem> stale = board->CreateNewItem(SVItemType::Outline, -1).first;
    ASSERT_TRUE(stale);
    stale->FindAttribute(a::SceneIndex)->SetValue(text.GetTextSize() + 50);

    struct Case {
        const char* name;
        std::function<void()> click;
        int start;
    };
    const SVMouseEvent click = Event({1, 1}, {}, 2);
    const int untouched = 3;
    const std::vector<Case> cases{
        {"outline card", [&] { board->MouseDoubleClick(click, outlines[0]); }, firstOutline},
        {"stale outline card", [&] { board->MouseDoubleClick(click, stale); }, untouched},
        {"proxy", [&] { board->MouseDoubleClick(click, proxy); }, lastOutline},
        {"scene", [&] { board->MouseDoubleClick(click, secondScene); }, Script().GetSceneStart(1)},
        {"scene -1", [&] { board->NavigateScriptToScene(-1); }, 0},
        {"scene -2", [&] { board->NavigateScriptToScene(-2); }, untouched},
    };
    for (const Case& c : cases) {
        text.SetSelection(SVRangeSpec(untouched, untouched), false);
        const int before = window.Pane().activations;
        c.click();
        EXPECT_EQ(SelectionOf(text).start, c.start) << c.name;
        EXPECT_EQ(window.Pane().activations - before, c.start == untouched ? 0 : 1) << c.name;
    }

    // The board's commands as the program installs them.
    SVArcwayCommandHandler::Install();
    const SVUUID beat = PlaceBeat(0, 5.0, 1.0);
    std::vector<SVUUID> shown;
    SVRecordingObserver observer;
    observer.SetReaction([&shown](const SVNotification& notification) {
        if (const auto* message = dynamic_cast<const SVUpdateBoardShowBoardItem*>(notification.GetMessage()))
            shown.insert(shown.end(), message->GetIDs().begin(), message->GetIDs().end());
    });
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Update Boards", Script().GetScriptSubject());
    const SVGenericRect<int> bar = RectOf(beat);
    text.SetSelection(SVRangeSpec(untouched, untouched), false);
    board->MouseDoubleClick(Event({bar.x + bar.width / 2, bar.y + 2}, {}, 2), board->FindListItem(beat));
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, "Update Boards");
    EXPECT_EQ(shown, std::vector<SVUUID>{beat});
    EXPECT_EQ(SelectionOf(text).start, untouched);
}

} // namespace arcwaydrag

namespace arcwaydrag {

// A resize whose goal token is refused does not start; a move released off the board moves
// nothing; neither leaves a step.
TEST_F(ArcwayDrag, ARefusedGoalTokenStartsNoResizeAndAReleaseOffTheBoardMovesNothing)
{
    const SVUUID beat = PlaceBeat(0, 5.0, 2.0);
    const std::string start = Start();
    {
        RecordingBoardCmdDelegate refusing(*board);
        refusing.refused = {"SetListItemPageGoal"};
        const SVGenericPoint<int> edge{RectOf(beat).x + 1, LaneY(0)};
        Press(edge, SVArcwayDisplayBoard::kLeftEdge);
        DragTo({XOf(4.0) + 1, LaneY(0)});
        EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragNone);
        Release({XOf(4.0) + 1, LaneY(0)});
        EXPECT_NE(std::find(refusing.log.begin(), refusing.log.end(), "refuse SetListItemPageGoal"), refusing.log.end());
    }
    EXPECT_DOUBLE_EQ(GoalOf(beat), 5.0);

    const SVGenericPoint<int> body{RectOf(beat).x + 3, LaneY(0)};
    Press(body, kBody);
    DragTo({XOf(9.0), LaneY(0)});
    EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragMoving);
    Release({XOf(9.0), board->GetDisplayArea().Bottom() + 40});
    EXPECT_EQ(board->GetDragMode(), SVDisplayBoard::kDragNone);
    EXPECT_DOUBLE_EQ(GoalOf(beat), 5.0);
    EXPECT_EQ(owner.manager.GetUndoCount(), 0u);
    EXPECT_EQ(Snapshot(), start);
}

// The hierarchy around a page of a lane: the one of the last beat starting at or before it, when
// the page lies inside it; else the page alone. At a point: the page under it, nothing off the
// lanes.
TEST_F(ArcwayDrag, TheHierarchyRangeAtAPageOrPoint)
{
    PlaceBeat(0, 1.0, 2.0);
    PlaceBeat(1, 1.5, 0.5);
    PlaceBeat(0, 6.0, 1.0);
    struct Case {
        std::size_t lane;
        double page;
        double lo;
        double hi;
    };
    for (const Case& c : {Case{0, 2.5, 2.0, 4.0}, Case{0, 2.0, 2.0, 4.0}, Case{0, 4.5, 4.5, 4.5}, Case{0, 1.0, 1.0, 1.0},
                          Case{1, 2.7, 2.5, 3.0}, Case{0, 7.2, 7.0, 8.0}, Case{0, 8.0, 8.0, 8.0}}) {
        const SVGenericRange<double> range = board->GetHierarchyRangeAt(board->GetLanes().at(c.lane), c.page);
        EXPECT_DOUBLE_EQ(range.start, c.lo) << c.lane << " at " << c.page;
        EXPECT_DOUBLE_EQ(range.end, c.hi) << c.lane << " at " << c.page;
    }
    const SVGenericRange<double> at = board->GetHierarchyRangeAtPoint({XOf(1.5) + 1, LaneY(0)});
    EXPECT_DOUBLE_EQ(at.start, 2.0);
    EXPECT_DOUBLE_EQ(at.end, 4.0);
    EXPECT_TRUE(SVArcwayDisplayBoard::IsEmptyGoalRange(board->GetHierarchyRangeAtPoint({XOf(1.5), 2000})));
}

} // namespace arcwaydrag

namespace arcwaydrag {

// While a move runs, the beats its last step stamped are shaded (black at a quarter), the others
// not; a shaded beat is redrawn after the next step, which may have left it, and once the drag
// ends nothing is shaded.
TEST_F(ArcwayDrag, TheDragShadesTheBeatsItsLastStepTouched)
{
    const auto recording = std::make_shared<RecordingBoardDelegate>();
    board->AddDelegate(recording);
    const SVUUID moved = PlaceBeat(0, 1.0, 1.0);
    const SVUUID next = PlaceBeat(0, 4.0, 1.0);
    auto imp = std::make_shared<SVRecordingGraphicsImp>();
    SVGraphics graphics(imp);
    graphics.SetBounds({0, 0, 2000, 300});
    const auto shaded = [&](const SVUUID& id) {
        imp->ClearLog();
        board->DrawItemAdornments(graphics, id);
        return std::count_if(imp->GetLog().begin(), imp->GetLog().end(),
                             [](const std::string& line) { return line.rfind("FillRect", 0) == 0; }) == 1;
    };
    const SVGenericPoint<int> press{RectOf(moved).x + 1, LaneY(0)};
    Press(press, kBody);
    // Onto the next beat: both shaded.
    DragTo({XOf(3.5) + 1, LaneY(0)});
    EXPECT_TRUE(shaded(moved));
    EXPECT_TRUE(shaded(next));
    const std::string nextRect = std::to_string(RectOf(next).x) + "," + std::to_string(RectOf(next).y);
    // Away from it again: the next beat is no longer shaded and is drawn again.
    recording->log.clear();
    DragTo({XOf(1.5) + 1, LaneY(0)});
    EXPECT_TRUE(shaded(moved));
    EXPECT_FALSE(shaded(next));
    EXPECT_NE(std::find_if(recording->log.begin(), recording->log.end(),
                           [&](const std::string& line) { return line.rfind("invalidate " + nextRect, 0) == 0; }),
              recording->log.end());
    Release({XOf(1.5) + 1, LaneY(0)});
    EXPECT_FALSE(shaded(moved));
    EXPECT_FALSE(shaded(next));
}

} // namespace arcwaydrag

namespace arcwaydrag {

// A structure point, in no lane and of no hierarchy, is dragged alone to the eighth under the
// pointer, over the beats, in one step.
TEST_F(ArcwayDrag, AStructurePointIsDraggedAloneAlongThePages)
{
    const auto made = board->CreateNewItem(SVItemType::StructurePoint, -1);
    ASSERT_TRUE(made.first);
    const SVUUID point = made.first->GetID();
    const double length = 8.0;
    const int style = board->GetLanes()[0].styleID;
    board->UpdateBeatPageGoal(point, &length, &style, 8.0 * 3.0);
    board->PushListItemToFront(point, false);
    const SVUUID beat = PlaceBeat(0, 9.0, 1.0);
    const std::string start = Start();
    const SVGenericRect<int> pin = RectOf(point);
    const SVGenericPoint<int> press{pin.x + pin.width / 2, pin.y + 4};
    ASSERT_EQ(board->FindItemAtPoint(press), made.first);
    Press(press, kBody);
    DragTo({press.x + 3, press.y});
    const SVGenericPoint<int> to{XOf(9.0) + pin.width / 2, press.y};
    DragTo(to);
    ASSERT_TRUE(board->GetDragState());
    EXPECT_FALSE(board->GetDragState()->sameLane);
    Release(to);
    EXPECT_DOUBLE_EQ(GoalOf(point), 9.0);
    EXPECT_DOUBLE_EQ(GoalOf(beat), 9.0) << "a structure point pushes no beat";
    ExpectOneStepBackTo(start, "structure point");
}

} // namespace arcwaydrag
