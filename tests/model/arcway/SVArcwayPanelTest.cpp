/*
 * Tests the lane strip beside the arcway board: its labels, menus, lane commands, drags and the
 * records exchanged with other writers. Menu entries and direct calls lead to the panel's
 * commands, which change the board's lanes and the script's element list together. Most tests
 * therefore compare both as stored bytes before and after. Delegates stand in for the platform and
 * for the granting of tokens, and record what they are asked. Replay takes the same commands from
 * a token, but without dialogs or focus changes. The last group feeds hand-written byte blocks to
 * the record readers and checks which are refused.
 */
#include "ArcwayFixture.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/display/SVContextMenuItem.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "core/text/formats/SVStyleSheetID.h"
#include "model/arcway/SVArcwayLaneRecords.h"
#include "model/arcway/SVArcwayPanel.h"
#include "model/arcway/SVArcwayPanelMenuItem.h"
#include "model/arcway/SVOutlineEditorPanelDelegate.h"
#include "model/arcway/SVOutlineElementDialogFactory.h"
#include "model/arcway/items/SVOutlineEditorItem.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "support/boards/RecordingBoardCmdDelegate.h"
#include "support/recording/SVRecordingGraphicsImp.h"
#include "support/recording/SVRecordingObserver.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace arcwaypanel {

// The panel's calls into the platform, as a strip would receive them.
struct RecordingPanelDelegate : SVOutlineEditorPanelDelegate {
    void LaneAdded(SVArcwayPanel&, int index) override { log.push_back("added " + std::to_string(index)); }
    // Layout changes are counted apart from the log, so that tests can compare the whole log with
    // the calls that reach the user.
    void LayoutChanged(SVArcwayPanel&) override { ++layouts; }
    int GetControlsWidth(SVArcwayPanel&) override { return controls; }
    void FocusLane(SVArcwayPanel&, int index) override { log.push_back("focus " + std::to_string(index)); }
    // Logs the request and then passes it on to the base class, so a test sees both that a dialog
    // was asked for and what came of it.
    SVElement SelectElementFromDialog(SVArcwayPanel& panel, const SVStyleSheetID& id) override
    {
        log.push_back("dialog " + std::to_string(id.GetParagraphStyleID()));
        return SVOutlineEditorPanelDelegate::SelectElementFromDialog(panel, id);
    }
    SVElement SelectElementFromDialog(SVArcwayPanel& panel, SVElement&& made) override
    {
        // The name has to be read before the element is moved from in the next statement.
        log.push_back("new element " + made.GetName());
        return SVOutlineEditorPanelDelegate::SelectElementFromDialog(panel, std::move(made));
    }
    std::vector<std::string> log;
    int layouts = 0;
    // The width handed to the panel for its controls. It enters the panel width as it is.
    int controls = 0;
};

// The elements dialog, answering with the element it is given.
struct FakeElementDialog : SVOutlineElementDialogFactory {
    // Answers with a copy of the list's element, or with a default element if no element has the
    // style id.
    SVElement EditElement(SVScript& script, const SVStyleSheetID& id) override
    {
        const SVElement* found = script.GetElementList().FindElement(id);
        return found ? *found : SVElement();
    }
    SVElement AddElement(SVScript&, SVElement&& made) override { return std::move(made); }
};

// A board command delegate of a collaboration session: it keeps the bytes of every lane token it
// grants.
struct SessionDelegate : RecordingBoardCmdDelegate {
    using RecordingBoardCmdDelegate::RecordingBoardCmdDelegate;
    // Makes the panel behave as in a session with other writers, where Format... is disabled.
    bool IsLocalDelegate() const override { return false; }
    bool AllowTokenRequest(SVDisplayBoard* board) override
    {
        const bool allowed = RecordingBoardCmdDelegate::AllowTokenRequest(board);
        // The base class decides first. Bytes are kept only for a granted token that is a lane
        // token, so refused requests and the board's other tokens do not end up in sent.
        if (allowed && GetCurrentToken() && SVArcwayLaneRecords::IsLaneToken(GetCurrentToken()->GetName())) {
            SVMemObject bytes;
            {
                SVOStream out(bytes);
                GetCurrentToken()->Write(out);
            }
            // Copied once the stream is gone, so the entry holds the complete token.
            sent.push_back(bytes);
        }
        return allowed;
    }
    // In the order the tokens were granted. A panel command's own token comes first, ahead of any
    // its work may request.
    std::vector<SVMemObject> sent;
};

class ArcwayPanel : public ArcwayFixture {
protected:
    // Leaves each test with the lanes "Outline 1", "Outline 2" and the script lane, at indexes 0,
    // 1 and 2. The tests below rely on these positions.
    void SetUp() override
    {
        ArcwayFixture::SetUp();
        panel = SVArcwayPanel::Create(board);
        board->SetPanel(panel);
        auto made = std::make_unique<RecordingPanelDelegate>();
        // The panel takes ownership in the next line. The plain pointer is kept so that tests can
        // read the log, and is good only while the panel keeps this delegate.
        delegate = made.get();
        panel->SetDelegate(std::move(made));
        panel->UpdateLanes({});
    }
    void TearDown() override
    {
        // The dialog factory is shared by the whole process. A fake one left in place would enable
        // Format... in the next test, which expects it disabled at first.
        SVOutlineElementDialogFactory::Reset();
        panel.reset();
        ArcwayFixture::TearDown();
    }

    SVElementList& Elements() const { return Script().GetElementList(); }
    // Gives 0 for an unknown name or an element without a paragraph spec. The panel's commands
    // also take 0 as "no element chosen", so a misspelt name does not fail here by itself.
    int StyleOf(const std::string& name) const
    {
        const SVElement* element = Elements().FindElement(name);
        return element && element->GetParagraphSpec() ? element->GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID()
                                                       : 0;
    }
    // The script lane comes last, so this count is also its index, and the count less one is the
    // index of the last outline lane.
    int OutlineCount() const
    {
        int count = 0;
        for (const SVArcwayLaneInfo& lane : board->GetLanes())
            count += lane.isScriptLane ? 0 : 1;
        return count;
    }
    // The lanes as the document stores them (no rectangles), and the elements as stored.
    std::string LaneBytes() const
    {
        SVMemObject bytes;
        {
            SVOStream out(bytes);
            for (const SVArcwayLaneInfo& lane : board->GetLanes())
                lane.Write(out);
        }
        // Built with an explicit length because the stored form may contain zero bytes, at which a
        // plain C string would end.
        return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<std::size_t>(bytes.GetSize()));
    }
    // Covers the whole element list, so a leftover copy or a changed level shows up even where the
    // lanes look the same.
    std::string ElementBytes() const
    {
        SVMemObject bytes;
        {
            SVOStream out(bytes);
            Elements().Write(out);
        }
        return std::string(reinterpret_cast<const char*>(bytes.GetData()), static_cast<std::size_t>(bytes.GetSize()));
    }
    std::vector<std::string> LaneNames() const
    {
        std::vector<std::string> names;
        for (const SVArcwayLaneInfo& lane : board->GetLanes())
            names.push_back(lane.name);
        return names;
    }
    // A lane for the element, added after the last outline lane.
    void AddLaneFor(const std::string& name)
    {
        // The index names the lane the new one follows: with two outline lanes 1 is passed and the
        // new lane appears at 2. A failed assertion in here leaves this helper only, not the test
        // that called it.
        ASSERT_TRUE(panel->HandleCommand(SVArcwayPanel::kAddLane, OutlineCount() - 1, StyleOf(name)));
        // The name tells whether the lane shows the element itself. An element another lane
        // already shows would be copied under a different name.
        ASSERT_EQ(board->GetLanes()[static_cast<std::size_t>(OutlineCount() - 1)].name, name);
    }
    // Nil if the board has no card for the beat, so comparing with a real lane id fails instead of
    // crashing.
    SVUUID LaneOfBeat(const SVUUID& beat) const
    {
        const auto* card = dynamic_cast<const SVOutlineEditorItem*>(board->FindItem(beat).get());
        return card ? card->GetLaneID() : SVUUID::Nil();
    }
    SVArcwayPanel::MenuItems ContextMenu(int lane) const
    {
        SVArcwayPanel::MenuItems items;
        panel->AddContextMenuItems(lane, false, [&items](const SVArcwayPanel::MenuItemPtr& item) { items.push_back(item); });
        return items;
    }
    // An outline element copied from "Outline 3" under the name and paragraph style.
    void AddOutlineElement(const std::string& name, int style)
    {
        // The source must be in the list under this very name, so the helper has to be called
        // before a test renames or removes "Outline 3".
        SVElement made = *Elements().FindElement("Outline 3");
        made.SetName(name);
        made.GetParagraphSpec()->SetStyleSheetID(SVStyleSheetID(style));
        Script().ApplyElementStyleToText(Elements().Append(made), false);
        // The appended element has to be findable by its style id, since menus and commands refer
        // to elements by that id and not by name.
        Elements().RebuildStyleIndex();
    }

    std::shared_ptr<SVArcwayPanel> panel;
    RecordingPanelDelegate* delegate = nullptr;
};

// Returns the first entry whose title contains the text, so leading blanks and a "(New)" suffix do
// not matter. The pointer belongs to the list: for a list made within the call it is good only
// until the end of that expression.
const SVContextMenuItem* Find(const SVArcwayPanel::MenuItems& items, const std::string& title)
{
    for (const auto& item : items)
        if (item->GetTitle().GetText().find(title) != std::string::npos)
            return item.get();
    return nullptr;
}

// ---- labels ----

TEST_F(ArcwayPanel, LabelsNameTheElementsIndentedByLevelAndTheStripFitsTheWidest)
{
    auto imp = std::make_shared<SVRecordingGraphicsImp>();
    // With a fixed unit width the measured widths are plain numbers: one indent step is 5.
    imp->SetUnitWidth(5);
    SVGraphics graphics(imp);
    delegate->controls = 30;
    const int layouts = delegate->layouts;
    panel->RebuildLabels(graphics);
    // A rebuild reports one layout change however many labels it makes.
    EXPECT_EQ(delegate->layouts, layouts + 1);
    // The count covers the outline lanes only. The script lane still has display info, at the
    // index equal to the count.
    ASSERT_EQ(panel->GetLaneCount(), 2);
    EXPECT_EQ(panel->GetIndentWidth(), 5);
    const SVArcwayPanel::LaneDisplayInfo& first = panel->GetLaneDisplayInfo(0);
    const SVArcwayPanel::LaneDisplayInfo& second = panel->GetLaneDisplayInfo(1);
    const SVArcwayPanel::LaneDisplayInfo& script = panel->GetLaneDisplayInfo(2);
    EXPECT_EQ(first.label.GetText(), "Outline 1");
    EXPECT_EQ(second.label.GetText(), "Outline 2");
    EXPECT_EQ(script.label.GetText(), "Script");
    EXPECT_EQ(script.toolTip, "Actual script content");
    // Each label in its element's font at 10 points.
    ASSERT_EQ(first.label.GetRuns().size(), 1u);
    EXPECT_EQ(first.label.GetRuns()[0].desc.GetSize(), 10);
    EXPECT_EQ(first.label.GetRuns()[0].desc.GetName(), Elements().FindElement("Outline 1")->GetFontSpec().GetName());
    // The lower outline level sits one step further in for every two levels.
    EXPECT_EQ(second.indentLevel - first.indentLevel, (7 - 5) / 2);
    // Repeats the panel's width sum by hand: the widest of indent plus label, three margins and
    // the 30 for the controls. The indent has to be included, or a short but deeply indented label
    // could be cut off.
    int widest = 0;
    for (int i = 0; i < 3; ++i)
        widest = std::max(widest, panel->GetLaneDisplayInfo(i).indentLevel * 5 + panel->GetLaneDisplayInfo(i).labelWidth);
    EXPECT_EQ(panel->GetPanelWidth(), widest + 3 * SVArcwayPanel::kMargin + 30);
    EXPECT_EQ(panel->GetLaneRowRect(1).y, board->GetLanes()[1].rect.y);
    EXPECT_EQ(panel->GetLaneRowRect(1).width, panel->GetPanelWidth());
    // An index without a lane has the one shared empty record.
    EXPECT_EQ(&panel->GetLaneDisplayInfo(7), &panel->GetLaneDisplayInfo(-1));
    EXPECT_TRUE(panel->GetLaneDisplayInfo(7).label.IsEmpty());
}

TEST_F(ArcwayPanel, TheScriptLaneIsDrawnRightAlignedAndTheOutlineLanesIndented)
{
    auto imp = std::make_shared<SVRecordingGraphicsImp>();
    imp->SetUnitWidth(5);
    SVGraphics graphics(imp);
    panel->RebuildLabels(graphics);
    // The panel width is known only after the labels are built, so the bounds are set between the
    // rebuild and the drawing.
    graphics.SetBounds({0, 0, panel->GetPanelWidth(), 300});
    imp->ClearLog();
    panel->Draw(graphics);
    std::vector<std::string> texts;
    for (const std::string& line : imp->GetLog())
        if (line.rfind("DrawAttributedText", 0) == 0)
            texts.push_back(line);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_NE(texts[0].find("Outline 1"), std::string::npos);
    EXPECT_NE(texts[2].find("Script"), std::string::npos);
    // Left-aligned outline labels, the script lane's right-aligned.
    EXPECT_EQ(texts[0].substr(texts[0].size() - 8), " 0 false");
    EXPECT_EQ(texts[2].substr(texts[2].size() - 8), " 2 false");
    const int indent = panel->GetLaneDisplayInfo(1).indentLevel * panel->GetIndentWidth();
    // The label starts one unit past the margin plus its indent. The opening brace and the comma
    // pin the number to the x of the rectangle.
    EXPECT_NE(texts[1].find("{" + std::to_string(SVArcwayPanel::kMargin + 1 + indent) + ","), std::string::npos) << texts[1];
}

// ---- menus ----

TEST_F(ArcwayPanel, ALanesMenuHasItsEntriesInOrderEachEnabledOnlyWhereItsCommandRuns)
{
    // One expected entry. The kind is what GetName returns, and the image is the one kept with the
    // panel's menu item.
    struct Row {
        std::string title;
        int command;
        std::string kind;
        std::string image;
    };
    const int style = board->GetLanes()[0].styleID;
    // The spelling "seperator" is the name the items really carry and has to stay. Popups have
    // command -2. Lane 0 has no "Move Lane Up", because nothing lies above it.
    const std::vector<Row> expected{
        {"Add Lane", -2, "popup", ""},     {"Remove Lane", 52040, "", ""},  {"-", 0, "seperator", ""},
        {"Indent", 52010, "command", "d"}, {"Outdent", 52000, "command", "e"}, {"-", 0, "seperator", ""},
        {"Rename", 52400, "", ""},         {"-", 0, "seperator", ""},         {"Move Lane Down", 52030, "command", "g"},
        {"-", 0, "seperator", ""},         {"Change Element", -2, "popup", ""}, {"-", 0, "seperator", ""},
        {"Format...", 52300, "", ""}};
    const SVArcwayPanel::MenuItems items = ContextMenu(0);
    // Stops the test on a different size, since the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->GetTitle().GetText(), expected[i].title) << i;
        EXPECT_EQ(items[i]->GetCommandID(), expected[i].command) << i;
        EXPECT_EQ(items[i]->GetName(), expected[i].kind) << i;
        EXPECT_EQ(SVArcwayPanelMenuItem::ImageNameOf(*items[i]), expected[i].image) << i;
        EXPECT_FALSE(items[i]->IsChecked());
    }
    // Rename and Format... carry the lane's element beside the command.
    EXPECT_EQ(SVArcwayPanelMenuItem::StyleIDOf(*Find(items, "Rename")), style);
    EXPECT_EQ(SVArcwayPanelMenuItem::StyleIDOf(*Find(items, "Format...")), style);
    // Without the elements dialog Format... is disabled; with it, only outside a session.
    EXPECT_FALSE(Find(items, "Format...")->IsEnabled());
    SVOutlineElementDialogFactory::GetInstance(std::make_unique<FakeElementDialog>());
    EXPECT_TRUE(Find(ContextMenu(0), "Format...")->IsEnabled());
    {
        // The session delegate exists for this block only, so the menus requested later are again
        // those of a board outside a session.
        SessionDelegate session(*board);
        EXPECT_FALSE(Find(ContextMenu(0), "Format...")->IsEnabled());
    }
    // The last outline lane moves up only; the script lane's entries that would change it are
    // disabled.
    const SVArcwayPanel::MenuItems last = ContextMenu(1);
    EXPECT_TRUE(Find(last, "Move Lane Up"));
    EXPECT_FALSE(Find(last, "Move Lane Down"));
    // On the script lane the entries are present but disabled, unlike "Move Lane Down" on the last
    // outline lane, which is left out altogether.
    const SVArcwayPanel::MenuItems script = ContextMenu(2);
    ASSERT_FALSE(script.empty());
    for (const char* title : {"Remove Lane", "Rename", "Move Lane Up", "Format..."})
        EXPECT_FALSE(Find(script, title)->IsEnabled()) << title;
    // Index 3 is past the script lane and gets no menu at all.
    EXPECT_TRUE(ContextMenu(3).empty());
    const SVArcwayPanel::MenuItems send = panel->GetSendRefreshMenuItems();
    ASSERT_EQ(send.size(), 1u);
    EXPECT_EQ(send[0]->GetTitle().GetText(), "Send Outline to Script");
    EXPECT_EQ(send[0]->GetCommandID(), 52001);
}

TEST_F(ArcwayPanel, TheElementSubmenuListsOutlineElementsFromTheHighestLevelAndMarksShownOnesNew)
{
    const SVArcwayPanel::MenuItems items = panel->GetCommandMenuItems(SVArcwayPanel::kAddLane, 0);
    // Three outline elements, a separator and "New Outline Element..." make at least five.
    ASSERT_GE(items.size(), 5u);
    std::vector<std::string> titles;
    for (const auto& item : items)
        titles.push_back(item->GetTitle().GetText());
    // Gives the position of the first title containing the text, or the list's size if there is
    // none.
    const auto at = [&titles](const std::string& text) {
        return std::find_if(titles.begin(), titles.end(), [&text](const std::string& title) {
                   return title.find(text) != std::string::npos;
               }) - titles.begin();
    };
    EXPECT_LT(at("Outline 1"), at("Outline 2"));
    EXPECT_LT(at("Outline 2"), at("Outline 3"));
    const auto& one = items[static_cast<std::size_t>(at("Outline 1"))];
    const auto& three = items[static_cast<std::size_t>(at("Outline 3"))];
    // "(New)" marks an element a lane already shows. Choosing it does not show the same element
    // twice but adds a copy of it.
    EXPECT_NE(one->GetTitle().GetText().find("Outline 1 (New)"), std::string::npos);
    EXPECT_EQ(three->GetTitle().GetText().find("(New)"), std::string::npos);
    // Two blanks per level below the highest one; the element kept beside the command's base.
    const int indent = static_cast<int>(three->GetTitle().GetText().find('O'));
    // The first 'O' of a title marks where its blanks end. "Outline 3" is at level 3 and the
    // highest at 7, so 2 × 4 = 8 more blanks.
    EXPECT_EQ(indent - static_cast<int>(one->GetTitle().GetText().find('O')), 2 * (7 - 3));
    EXPECT_EQ(three->GetCommandID(), SVArcwayPanel::kAddLane);
    EXPECT_EQ(SVArcwayPanelMenuItem::StyleIDOf(*three), StyleOf("Outline 3"));
    EXPECT_TRUE(three->IsEnabled());
    EXPECT_EQ(items[items.size() - 2]->GetName(), "seperator");
    EXPECT_EQ(items.back()->GetTitle().GetText(), "New Outline Element...");
    EXPECT_EQ(items.back()->GetCommandID(), SVArcwayPanel::kAddLane);
    EXPECT_FALSE(items.back()->IsEnabled());
    SVOutlineElementDialogFactory::GetInstance(std::make_unique<FakeElementDialog>());
    // The dialog enables the last entry for both commands that take an element, adding a lane and
    // changing one.
    EXPECT_TRUE(panel->GetCommandMenuItems(SVArcwayPanel::kChangeElement, 0).back()->IsEnabled());
    // Nothing can be added after the script lane, which has to stay last, so its submenu is empty.
    EXPECT_TRUE(panel->GetCommandMenuItems(SVArcwayPanel::kAddLane, 2).empty());
}

// ---- the commands' bounds and their style ids ----

TEST_F(ArcwayPanel, CommandsOutsideTheirLanesAreRefusedWithoutAToken)
{
    // With a dialog in place, the refusals in replay below come from the replay itself and not
    // from a missing dialog.
    SVOutlineElementDialogFactory::GetInstance(std::make_unique<FakeElementDialog>());
    struct Case {
        const char* what;
        int command;
        int lane;
        int style;
        bool replay;
    };
    // The style lane 0 shows, so the format case names an element that exists and is refused for
    // being a replay alone.
    const int shown = board->GetLanes()[0].styleID;
    // Lanes 0 and 1 are outline lanes, 2 is the script lane and 3 is past the end. Style 0 with
    // add or change asks for a new element, which needs a dialog and so cannot be answered in a
    // replay.
    const Case cases[] = {
        {"up at the first lane", SVArcwayPanel::kMoveLaneUp, 0, 0, false},
        {"up from the script lane", SVArcwayPanel::kMoveLaneUp, 2, 0, false},
        {"down on the last outline lane", SVArcwayPanel::kMoveLaneDown, 1, 0, false},
        {"down on the script lane", SVArcwayPanel::kMoveLaneDown, 2, 0, false},
        {"outdent the script lane", SVArcwayPanel::kOutdent, 2, 0, false},
        {"remove the script lane", SVArcwayPanel::kRemoveLane, 2, 0, false},
        {"rename the script lane", SVArcwayPanel::kRename, 2, 0, false},
        {"change the script lane", SVArcwayPanel::kChangeElement, 2, StyleOf("Outline 3"), false},
        {"a lane past the end", SVArcwayPanel::kIndent, 3, 0, false},
        {"a negative lane", SVArcwayPanel::kIndent, -1, 0, false},
        {"an element no list has", SVArcwayPanel::kAddLane, 0, 9999, false},
        {"a scene heading as a lane", SVArcwayPanel::kAddLane, 0, StyleOf("Scene Heading"), false},
        {"the send command", SVArcwayPanel::kSendOutlineToScript, 0, 0, false},
        {"an unknown command", 52205, 0, 0, false},
        {"format in a replay", SVArcwayPanel::kFormat, 0, shown, true},
        {"a new element in a replay", SVArcwayPanel::kAddLane, 0, 0, true},
        {"a new element for a change in a replay", SVArcwayPanel::kChangeElement, 0, 0, true},
    };
    const std::string lanes = LaneBytes();
    const std::string elements = ElementBytes();
    // Installed before the loop to record token requests. Its log must stay empty: the bounds are
    // checked before a token is asked for, so other writers hear nothing of a refused command.
    RecordingBoardCmdDelegate grants(*board);
    for (const Case& c : cases) {
        const bool done = c.replay ? panel->ReplayPanelCommand(c.command, c.lane, c.style)
                                   : panel->HandleCommand(c.command, c.lane, c.style);
        EXPECT_FALSE(done) << c.what;
        EXPECT_EQ(LaneBytes(), lanes) << c.what;
    }
    EXPECT_EQ(ElementBytes(), elements);
    EXPECT_TRUE(grants.log.empty());
    // A refused format must not have opened the dialog either, so no entry for this style may be
    // in the log.
    EXPECT_TRUE(std::find(delegate->log.begin(), delegate->log.end(), "dialog " + std::to_string(shown)) ==
                delegate->log.end());
    // In bounds, the same commands run.
    EXPECT_TRUE(panel->HandleCommand(SVArcwayPanel::kMoveLaneDown, 0));
    EXPECT_TRUE(panel->HandleCommand(SVArcwayPanel::kMoveLaneUp, 1));
    EXPECT_EQ(LaneBytes(), lanes);
}

TEST_F(ArcwayPanel, StyleIdsAbove99TravelBesideTheCommandAndAreNeverReadAsAnotherOne)
{
    // Both ids have three digits on purpose. Added into a command number, 105 could run into the
    // next command's range and be read there as 5.
    AddOutlineElement("Beat Line", 105);
    AddOutlineElement("Turn Line", 120);
    SVOutlineElementDialogFactory::GetInstance(std::make_unique<FakeElementDialog>());
    const SVArcwayPanel::MenuItems add = panel->GetCommandMenuItems(SVArcwayPanel::kAddLane, 1);
    const SVContextMenuItem* beatLine = Find(add, "Beat Line");
    ASSERT_TRUE(beatLine);
    EXPECT_EQ(beatLine->GetCommandID(), SVArcwayPanel::kAddLane);
    EXPECT_EQ(SVArcwayPanelMenuItem::StyleIDOf(*beatLine), 105);
    const std::vector<std::string> before = LaneNames();
    {
        SessionDelegate session(*board);
        // Goes through the menu entry and not straight to the command, so the way the entry
        // carries its style id is tested as well.
        ASSERT_TRUE(panel->HandleMenuEntry(*beatLine, 1));
        // A lane for the element with style 105 after lane 1, not the first lane changed to style 5.
        ASSERT_EQ(OutlineCount(), 3);
        EXPECT_EQ(board->GetLanes()[2].styleID, 105);
        EXPECT_EQ(board->GetLanes()[0].name, before[0]);
        // The token carries the command, the lane and the style id as they are.
        ASSERT_FALSE(session.sent.empty());
        // A token starts with its name and the board's id. Both have to be read off first, because
        // ReadPanelCommand expects the stream at the command's own numbers.
        SVIStream in(session.sent.front());
        std::string name;
        std::string boardID;
        in.ReadString(name);
        in.ReadString(boardID);
        EXPECT_EQ(name, "OutlineEditorPanelCommand");
        EXPECT_EQ(boardID, board->GetIdentityUUID().ToString());
        std::string error;
        // The reader checks the numbers against the board as it is now. It accepts 105 because the
        // element list has that style.
        const auto command = SVArcwayLaneRecords::ReadPanelCommand(in, *board, error);
        ASSERT_TRUE(command) << error;
        EXPECT_EQ(command->command, SVArcwayPanel::kAddLane);
        EXPECT_EQ(command->laneIndex, 1);
        EXPECT_EQ(command->styleID, 105);
    }

    // Format... of the lane showing style 120 opens the dialog on it; it does not rename a lane.
    ASSERT_TRUE(panel->HandleCommand(SVArcwayPanel::kChangeElement, 2, 120));
    ASSERT_EQ(board->GetLanes()[2].styleID, 120);
    delegate->log.clear();
    const SVArcwayPanel::MenuItems menu = ContextMenu(2);
    const SVContextMenuItem* format = Find(menu, "Format...");
    ASSERT_TRUE(format && format->IsEnabled());
    ASSERT_TRUE(panel->HandleMenuEntry(*format, 2));
    // Compares the whole log, so a focus call, which is what a rename would cause, fails the test
    // too.
    EXPECT_EQ(delegate->log, std::vector<std::string>{"dialog 120"});
}

// ---- removing lanes with their beats ----

TEST_F(ArcwayPanel, ALaneStaysWithAllItsBeatsWhenOneBeatsRemovalIsRefused)
{
    // Two beats in the lane to be removed and one in another lane. The last one shows that the
    // removal reaches no further than its own lane.
    const SVUUID first = PlaceBeat(1, 2.0, 1.0);
    const SVUUID second = PlaceBeat(1, 5.0, 1.0);
    const SVUUID other = PlaceBeat(0, 3.0, 1.0);
    const std::string lanes = LaneBytes();
    {
        RecordingBoardCmdDelegate grants(*board);
        // The panel's command and the first beat's removal pass; the second beat's is refused.
        grants.grantCount = 2;
        // The command itself was granted and so reports true, although the lane stays. Whether the
        // lane went can be told only from the lanes.
        EXPECT_TRUE(panel->HandleCommand(SVArcwayPanel::kRemoveLane, 1));
        EXPECT_EQ(LaneBytes(), lanes);
        for (const SVUUID& beat : {first, second, other}) {
            EXPECT_TRUE(board->HasItem(beat));
            // A beat taken off the pages has a negative goal. Zero or more shows that the first
            // beat, already removed when the second was refused, was put back.
            EXPECT_GE(GoalOf(beat), 0.0);
        }
        EXPECT_EQ(LaneOfBeat(first), board->GetLanes()[1].id);
        // Switches from refusing after a number of grants to refusing by token name, so here the
        // very first beat's removal fails and RemoveLane reports false.
        grants.refused = {"RemoveItem"};
        grants.grantCount = -1;
        EXPECT_FALSE(board->RemoveLane(board->GetLanes()[1]));
        EXPECT_EQ(LaneBytes(), lanes);
    }
    // The granting delegate is gone with its block, and the same command now goes through with
    // both beats.
    EXPECT_TRUE(panel->HandleCommand(SVArcwayPanel::kRemoveLane, 1));
    EXPECT_EQ(OutlineCount(), 1);
    EXPECT_FALSE(board->HasItem(first));
    EXPECT_FALSE(board->HasItem(second));
    // The beat stays in the script without a place: off the board, with a negative goal.
    EXPECT_LT(GoalOf(second), 0.0);
    EXPECT_TRUE(board->HasItem(other));
    EXPECT_EQ(panel->GetLaneCount(), 1);
}

TEST_F(ArcwayPanel, TheLastLanesElementRemovedWhileTheLabelsRebuildBringsTheDefaultsBack)
{
    // One outline lane, "Outline 2", with a beat in it.
    const SVArcwayLaneInfo only = board->GetLanes()[1];
    ASSERT_TRUE(panel->UpdateLanes({only}));
    ASSERT_EQ(OutlineCount(), 1);
    const SVUUID beat = PlaceBeat(0, 2.0, 1.0);
    ASSERT_EQ(LaneOfBeat(beat), only.id);
    int rebuilds = 0;
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("elements", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "elements changed", &Script());
    // Its element goes. The rebuild the notification starts removes the lane, which restores the
    // default lanes, which puts the default "Outline 2" back into the element list and posts
    // "elements changed" in the middle of the rebuild.
    Elements().RemoveAt(Elements().IndexOf(*Elements().FindElement("Outline 2")));
    Elements().RebuildStyleIndex();
    // Read just before the post, so the difference counts only the rebuilds this one notification
    // causes.
    const std::uint64_t before = panel->GetLayoutRevision();
    SVNotificationCenter::GetInstance().PostNotification("elements changed", &Script());
    rebuilds = static_cast<int>(panel->GetLayoutRevision() - before);
    // The observer is a local object and has to be unregistered before an assertion below can
    // leave the test early.
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
    // One notification from the test and at least one from within the rebuild. Fewer would mean
    // that the nested case did not happen at all.
    EXPECT_GE(log.size(), 2u);
    // The nested notification must not start a second rebuild inside the first, or labels would be
    // made for lanes that are just changing.
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(board->HasItem(beat));
    ASSERT_TRUE(Elements().FindElement("Outline 2"));
    const std::vector<std::string> names = LaneNames();
    EXPECT_EQ(names, (std::vector<std::string>{"Outline 1", "Outline 2", "Script"}));
    // The lane must refer to the element put back into the list, not to the one that was removed.
    EXPECT_EQ(board->GetLanes()[1].styleID, StyleOf("Outline 2"));
    EXPECT_EQ(panel->GetLaneCount(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(panel->GetLaneDisplayInfo(i).label.GetText(), names[static_cast<std::size_t>(i)]);
}

// ---- every lane command and its inverse ----

TEST_F(ArcwayPanel, EachLaneCommandUndoneByItsInverseRestoresTheLanesAndTheElements)
{
    // Lanes of elements the text does not use are edited in place; the text uses "Outline 1"
    // and "Outline 2".
    AddLaneFor("Outline 3");
    AddOutlineElement("Beat Line", 105);
    // The beat sits in the lane most cases work on, so each round trip also shows that it keeps
    // its lane and its style.
    const SVUUID beat = PlaceBeat(2, 2.0, 1.0);
    const int lane = 2;
    // Indent stops at level 3: the command passes and changes nothing.
    ASSERT_EQ(board->GetLanes()[lane].level, 3);
    const std::string start = LaneBytes();
    // The command is granted and answers true even though the level cannot go lower, so the result
    // alone does not prove a change.
    EXPECT_TRUE(panel->HandleCommand(SVArcwayPanel::kIndent, lane));
    EXPECT_EQ(LaneBytes(), start);
    struct Step {
        int command;
        int lane;
        int style;
    };
    struct Case {
        const char* what;
        Step forward;
        Step back;
    };
    const int note = StyleOf("Beat Line");
    // The inverse has to name the lane where it is after the first step: up from 2 puts it at 1,
    // and a lane added after 2 sits at 3. Outdent takes level 3 to 5, and indent brings it back.
    const Case cases[] = {
        {"outdent and indent", {SVArcwayPanel::kOutdent, lane, 0}, {SVArcwayPanel::kIndent, lane, 0}},
        {"up and down", {SVArcwayPanel::kMoveLaneUp, lane, 0}, {SVArcwayPanel::kMoveLaneDown, lane - 1, 0}},
        {"down and up", {SVArcwayPanel::kMoveLaneDown, 0, 0}, {SVArcwayPanel::kMoveLaneUp, 1, 0}},
        {"add and remove", {SVArcwayPanel::kAddLane, lane, note}, {SVArcwayPanel::kRemoveLane, lane + 1, 0}},
        {"change and change back",
         {SVArcwayPanel::kChangeElement, lane, note},
         {SVArcwayPanel::kChangeElement, lane, StyleOf("Outline 3")}},
    };
    for (const Case& c : cases) {
        const std::string lanes = LaneBytes();
        const std::string elements = ElementBytes();
        ASSERT_TRUE(panel->HandleCommand(c.forward.command, c.forward.lane, c.forward.style)) << c.what;
        // Proves that the forward step did something. Otherwise a pair of commands without effect
        // would pass as a perfect round trip.
        EXPECT_NE(LaneBytes(), lanes) << c.what;
        ASSERT_TRUE(panel->HandleCommand(c.back.command, c.back.lane, c.back.style)) << c.what;
        EXPECT_EQ(LaneBytes(), lanes) << c.what;
        // Equal element bytes mean that the element was edited in place: a copy made on the way
        // would still be in the list.
        EXPECT_EQ(ElementBytes(), elements) << c.what;
        EXPECT_EQ(LaneOfBeat(beat), board->GetLanes()[static_cast<std::size_t>(lane)].id) << c.what;
        const SVAttributeValue<int>* style = board->FindListItem(beat)->FindAttribute(sv::attributes::StyleID);
        ASSERT_TRUE(style);
        // A beat carries its lane's style. After changing to "Beat Line" and back it must show the
        // style of "Outline 3" again.
        EXPECT_EQ(style->GetValue(), StyleOf("Outline 3")) << c.what;
    }
    // Renaming in place and back.
    const std::string lanes = LaneBytes();
    const std::string elements = ElementBytes();
    ASSERT_TRUE(panel->RenameLane(lane, "Act Beats"));
    EXPECT_EQ(board->GetLanes()[lane].name, "Act Beats");
    EXPECT_TRUE(Elements().FindElement("Act Beats"));
    // The old name is gone, so the element itself was renamed and no second one was made.
    EXPECT_FALSE(Elements().FindElement("Outline 3"));
    ASSERT_TRUE(panel->RenameLane(lane, "Outline 3"));
    EXPECT_EQ(LaneBytes(), lanes);
    EXPECT_EQ(ElementBytes(), elements);
}

TEST_F(ArcwayPanel, AnElementTheTextUsesIsCopiedAndTheCopyIsNamedByTheWriter)
{
    const std::string elements = ElementBytes();
    // A copy, since the commands below add to the list and a pointer into it might not survive
    // that.
    const SVElement original = *Elements().FindElement("Outline 2");
    const int count = Elements().GetCount();
    // The same name in another case changes nothing, nor does an empty one.
    EXPECT_FALSE(panel->RenameLane(1, "OUTLINE 2"));
    EXPECT_FALSE(panel->RenameLane(1, ""));
    EXPECT_EQ(ElementBytes(), elements);
    delegate->log.clear();
    ASSERT_TRUE(panel->HandleCommand(SVArcwayPanel::kOutdent, 1));
    // The text's element keeps its level; the lane shows a copy at the new one.
    EXPECT_EQ(Elements().FindElement("Outline 2")->GetOutlineLevel(), original.GetOutlineLevel());
    // The text still needs the element at its old level, so the new level goes to an added element
    // and the count grows by one.
    EXPECT_EQ(Elements().GetCount(), count + 1);
    const SVArcwayLaneInfo& lane = board->GetLanes()[1];
    // One outdent is two levels: "Outline 2" goes from 5 to 7 in the copy.
    EXPECT_EQ(lane.level, original.GetOutlineLevel() + 2);
    EXPECT_NE(lane.styleID, StyleOf("Outline 2"));
    const SVElement* copy = Elements().FindElement(SVStyleSheetID(lane.styleID));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetName(), lane.name);
    EXPECT_EQ(copy->GetEffectiveClassType(), SVElement::kOutline);
    // The panel reports the lane showing the copy as added, which lets the strip ask the writer
    // for a name.
    EXPECT_EQ(delegate->log, std::vector<std::string>{"added 1"});
    // Adding a lane for an element another lane shows copies it too, and asks for a name, but not
    // for another writer's command.
    delegate->log.clear();
    // Adds after lane 0, so the copy of "Outline 1" lands at index 1.
    ASSERT_TRUE(panel->HandleCommand(SVArcwayPanel::kAddLane, 0, StyleOf("Outline 1")));
    EXPECT_EQ(Elements().GetCount(), count + 2);
    EXPECT_EQ(delegate->log, std::vector<std::string>{"added 1"});
    delegate->log.clear();
    // The replay adds a third copy but logs nothing. Another writer's command must not open a name
    // field or move the focus here.
    ASSERT_TRUE(panel->ReplayPanelCommand(SVArcwayPanel::kAddLane, 0, StyleOf("Outline 1")));
    ASSERT_TRUE(panel->ReplayPanelCommand(SVArcwayPanel::kRename, 0, StyleOf("Outline 1")));
    EXPECT_EQ(Elements().GetCount(), count + 3);
    EXPECT_TRUE(delegate->log.empty());
    // On the writer's own side this command changes no name. It only asks the strip to focus the
    // lane for typing, and the name arrives later through RenameLane.
    ASSERT_TRUE(panel->HandleCommand(SVArcwayPanel::kRename, 0, StyleOf("Outline 1")));
    EXPECT_EQ(delegate->log, std::vector<std::string>{"focus 0"});
}

// ---- the lane drag ----

TEST_F(ArcwayPanel, ALaneDraggedOverTheStripPostsScriptChangedOnceAndItsBeatsFollowIt)
{
    AddLaneFor("Outline 3");
    const SVUUID beat = PlaceBeat(0, 2.0, 1.0);
    const SVUUID dragged = board->GetLanes()[0].id;
    SVRecordingObserver::Log log;
    SVRecordingObserver observer("panes", &log);
    SVNotificationCenter::GetInstance().AddObserver(&observer, "Script Changed", Script().GetScriptTextSubject());
    panel->BeginLaneDrag(0);
    // Goes forward, back and forward again, so a step that worked from a stale position would show
    // up.
    for (int index : {1, 2, 1, 2}) {
        panel->DragLaneTo(index);
        EXPECT_EQ(board->GetLanes()[static_cast<std::size_t>(index)].id, dragged);
        EXPECT_TRUE(panel->GetLaneDisplayInfo(index).dragged);
        EXPECT_EQ(board->FindItem(beat)->GetRect().y, board->GetLanes()[static_cast<std::size_t>(index)].rect.y);
    }
    // The steps of a drag stay quiet. The single notification comes from EndLaneDrag, so the
    // observers are not called for every position passed.
    EXPECT_TRUE(log.empty());
    panel->EndLaneDrag(false);
    SVNotificationCenter::GetInstance().RemoveObserver(&observer, std::string());
    EXPECT_EQ(log.size(), 1u);
    // The lane from index 0 has ended at 2, and the two it passed moved up by one.
    EXPECT_EQ(LaneNames(), (std::vector<std::string>{"Outline 2", "Outline 3", "Outline 1", "Script"}));
    EXPECT_FALSE(panel->GetLaneDisplayInfo(2).dragged);
    EXPECT_EQ(board->FindItem(beat)->GetRect().y, board->GetLanes()[2].rect.y);
    EXPECT_EQ(LaneOfBeat(beat), dragged);

    // Past the last outline lane the lane stays in front of the script lane; a restored drag
    // ends in the order it began with.
    const std::string lanes = LaneBytes();
    panel->BeginLaneDrag(0);
    // Index 3 belongs to the script lane. The target is held at 2, the last outline position.
    panel->DragLaneTo(3);
    EXPECT_EQ(board->GetLanes()[2].name, "Outline 2");
    EXPECT_EQ(OutlineCount(), 3);
    // True gives up the drag and restores the order, false above kept it.
    panel->EndLaneDrag(true);
    EXPECT_EQ(LaneBytes(), lanes);
    // Another writer's rename during a drag stays through the drag's later steps.
    panel->BeginLaneDrag(0);
    panel->DragLaneTo(1);
    // The drag has just swapped lanes 0 and 1, so the lane not being dragged is looked up by name
    // before it is edited.
    const int renamed = board->GetLanes()[0].name == "Outline 3" ? 0 : 1;
    SVArcwayLaneInfo lane = board->GetLanes()[static_cast<std::size_t>(renamed)];
    ASSERT_EQ(lane.name, "Outline 3");
    lane.name = "Act Beats";
    ASSERT_TRUE(panel->ReplayUpdateLane(
        SVArcwayPanel::UpdateInfo(SVArcwayPanel::UpdateInfoType::kEditInPlace, renamed, lane, false)));
    // This step must start from the lanes as they are now. Starting from a copy taken when the
    // drag began would bring "Outline 3" back.
    panel->DragLaneTo(2);
    panel->EndLaneDrag(false);
    EXPECT_EQ(LaneNames(), (std::vector<std::string>{"Act Beats", "Outline 1", "Outline 2", "Script"}));
    // The script lane is not dragged.
    panel->BeginLaneDrag(3);
    EXPECT_FALSE(panel->IsDraggingLane());
}

// ---- lane records from other writers ----

class ArcwayLaneRecords : public ArcwayPanel {
protected:
    // Runs the writer on a stream over fresh memory and returns what it wrote, so a test can build
    // broken records piece by piece.
    SVMemObject Bytes(const std::function<void(SVOStream&)>& write) const
    {
        SVMemObject bytes;
        SVOStream out(bytes);
        write(out);
        return bytes;
    }
    static void WriteLane(SVOStream& out, const std::string& id, int style, int level, const std::string& name,
                          bool withFlag = true)
    {
        // The fields go into a block of their own first, because its length has to be written in
        // front of it.
        SVMemObject block;
        {
            SVOStream inner(block);
            inner.WriteString(id);
            inner.WriteInt(style);
            inner.WriteInt(level);
            inner.WriteString(name);
            inner.WriteString(name);
            // Leaving out the last byte gives a shorter but complete block. The reader has to stop
            // at the block's end and not take the byte from the next record.
            if (withFlag)
                inner.WriteChar(0);
        }
        out.WriteInt(block.GetSize());
        out.WriteBytes(block.GetData(), block.GetSize());
    }
};

TEST_F(ArcwayLaneRecords, MalformedLaneListsAreRefusedAndUnknownElementsDropped)
{
    const std::string id = SVUUID::Generate().ToString();
    const int style = StyleOf("Outline 2");
    struct Case {
        const char* what;
        std::function<void(SVOStream&)> write;
        bool read;
        std::size_t lanes;
    };
    // Levels 2 to 11 are accepted, so 1 and 12 sit just outside. The byte \xff cannot occur in
    // UTF-8. An unknown element drops its record alone, but if that leaves nothing the list is
    // refused, while a list sent with count 0 is read as empty.
    const Case cases[] = {
        {"a count beyond the data", [&](SVOStream& out) { out.WriteInt(1000000); WriteLane(out, id, style, 5, "A"); }, false, 0},
        {"a negative count", [&](SVOStream& out) { out.WriteInt(-1); }, false, 0},
        {"a record longer than the data", [&](SVOStream& out) { out.WriteInt(1); out.WriteInt(4000); out.WriteString(id); }, false, 0},
        {"a name that is no UTF-8", [&](SVOStream& out) { out.WriteInt(1); WriteLane(out, id, style, 5, "Act \xff"); }, false, 0},
        {"a name too long", [&](SVOStream& out) { out.WriteInt(1); WriteLane(out, id, style, 5, std::string(300, 'a')); }, false, 0},
        {"a level below 2", [&](SVOStream& out) { out.WriteInt(1); WriteLane(out, id, style, 1, "A"); }, false, 0},
        {"a level above 11", [&](SVOStream& out) { out.WriteInt(1); WriteLane(out, id, style, 12, "A"); }, false, 0},
        {"no id", [&](SVOStream& out) { out.WriteInt(1); WriteLane(out, "lane", style, 5, "A"); }, false, 0},
        {"an unknown element beside a known one",
         [&](SVOStream& out) {
             out.WriteInt(2);
             WriteLane(out, id, 9999, 5, "A");
             // Written without its last byte and after a dropped record, so reading it right also
             // shows that the reader moved past the first block exactly.
             WriteLane(out, SVUUID::Generate().ToString(), style, 5, "B", false);
         },
         true, 1},
        {"only unknown elements", [&](SVOStream& out) { out.WriteInt(1); WriteLane(out, id, 9999, 5, "A"); }, false, 0},
        {"an empty list", [&](SVOStream& out) { out.WriteInt(0); }, true, 0},
    };
    for (const Case& c : cases) {
        SVMemObject bytes = Bytes(c.write);
        SVIStream in(bytes);
        std::string error;
        const auto lanes = SVArcwayLaneRecords::ReadUpdateLanes(in, *board, error);
        // A refusal is an empty optional, which differs from an accepted list without lanes.
        EXPECT_EQ(lanes.has_value(), c.read) << c.what << ": " << error;
        if (lanes) {
            EXPECT_EQ(lanes->size(), c.lanes) << c.what;
            // A record without its last byte is an outline lane, read within its own block.
            for (const SVArcwayLaneInfo& lane : *lanes)
                EXPECT_FALSE(lane.isScriptLane);
        } else {
            EXPECT_FALSE(error.empty()) << c.what;
        }
    }
}

TEST_F(ArcwayLaneRecords, MalformedLaneEditsAndCommandsAreRefused)
{
    const SVArcwayLaneInfo lane = board->GetLanes()[1];
    // Captures by value, since the returned writer runs in the loop below, long after this call
    // has ended. The type is a plain number so that the table can name kinds the reader must
    // refuse.
    const auto edit = [&](int type, int index, SVArcwayLaneInfo changed) {
        return [type, index, changed](SVOStream& out) {
            SVArcwayPanel::UpdateInfo info(static_cast<SVArcwayPanel::UpdateInfoType>(type), index, changed, false);
            out.WriteObject(info);
        };
    };
    // Each copy departs from a valid lane in a single field, so a refusal can be traced to that
    // field.
    SVArcwayLaneInfo renamed = lane;
    renamed.name = "Act Beats";
    SVArcwayLaneInfo flat = lane;
    flat.level = 0;
    SVArcwayLaneInfo unknown = lane;
    unknown.styleID = 4242;
    struct Case {
        const char* what;
        std::function<void(SVOStream&)> write;
        bool read;
    };
    // The index is checked as well as the lane: 2 is the script lane, which may not be edited, and
    // 7 and -1 are no lanes. The last row announces 500 bytes and supplies one number.
    const Case cases[] = {
        {"a rename", edit(4, 1, renamed), true},
        {"the script lane", edit(4, 2, board->GetLanes()[2]), false},
        {"an index past the lanes", edit(4, 7, renamed), false},
        {"a negative index", edit(4, -1, renamed), false},
        {"an add, which only the panel asks about", edit(1, 1, renamed), false},
        {"a level of 0", edit(4, 1, flat), false},
        {"an unknown element", edit(3, 1, unknown), false},
        {"a block cut short", [](SVOStream& out) { out.WriteInt(500); out.WriteInt(4); }, false},
    };
    for (const Case& c : cases) {
        SVMemObject bytes = Bytes(c.write);
        SVIStream in(bytes);
        std::string error;
        EXPECT_EQ(SVArcwayLaneRecords::ReadUpdateLane(in, *board, error).has_value(), c.read) << c.what << ": " << error;
    }
    struct CommandCase {
        const char* what;
        int command;
        int lane;
        int style;
        bool read;
    };
    // Style 105 is unknown here because this test adds no element with it. With such an element in
    // the list, the same numbers would be read.
    for (const CommandCase& c : {CommandCase{"a move", SVArcwayPanel::kMoveLaneDown, 0, 0, true},
                                 CommandCase{"a lane past the end", SVArcwayPanel::kMoveLaneDown, 3, 0, false},
                                 CommandCase{"an unknown style", SVArcwayPanel::kAddLane, 0, 105, false}}) {
        SVMemObject bytes = Bytes([&c](SVOStream& out) {
            out.WriteInt(c.command);
            out.WriteInt(c.lane);
            out.WriteInt(c.style);
        });
        SVIStream in(bytes);
        std::string error;
        EXPECT_EQ(SVArcwayLaneRecords::ReadPanelCommand(in, *board, error).has_value(), c.read) << c.what;
    }
    // Holds the command number without the lane and the style. The reader must refuse it and not
    // go on with made-up values.
    SVMemObject shortCommand = Bytes([](SVOStream& out) { out.WriteInt(SVArcwayPanel::kMoveLaneUp); });
    SVIStream in(shortCommand);
    std::string error;
    EXPECT_FALSE(SVArcwayLaneRecords::ReadPanelCommand(in, *board, error));
}

TEST_F(ArcwayLaneRecords, TheTokensThisWriterSendsReplayToTheSameLanes)
{
    AddLaneFor("Outline 3");
    const std::string start = LaneBytes();
    std::vector<SVMemObject> sent;
    std::string moved;
    {
        SessionDelegate session(*board);
        ASSERT_TRUE(panel->HandleCommand(SVArcwayPanel::kMoveLaneDown, 0));
        moved = LaneBytes();
        // Copied out, since the session delegate and its list end with the block.
        sent = session.sent;
    }
    ASSERT_FALSE(sent.empty());
    // Puts the lanes back first, so that the replay starts from the same state the sender had.
    ASSERT_TRUE(panel->HandleCommand(SVArcwayPanel::kMoveLaneUp, 1));
    ASSERT_EQ(LaneBytes(), start);
    // Replayed on the board without a strip: a panel is made for the replay.
    board->SetPanel({});
    SVIStream in(sent.front());
    std::string name;
    std::string boardID;
    // Name and board id are taken off the stream before Replay, which gets the name separately and
    // reads on from there.
    in.ReadString(name);
    in.ReadString(boardID);
    const SVArcwayLaneRecords::ReplayOutcome outcome = SVArcwayLaneRecords::Replay(*board, name, in);
    EXPECT_EQ(outcome.result, SVArcwayLaneRecords::ReplayResult::kApplied) << outcome.error;
    // Equal bytes mean that the replay leads to the same order, ids and names as the command did
    // for its sender.
    EXPECT_EQ(LaneBytes(), moved);
    // A lane list replayed as it was sent.
    SVMemObject list;
    {
        // Written in the order the readers expect: token name, board id, number of lanes, then
        // each lane as an object.
        SVOStream out(list);
        out.WriteString(SVArcwayPanel::kUpdateLanesToken);
        out.WriteString(boardID);
        // Leaves out the last lane. The script lane is not part of the list that is sent, and the
        // board still has it afterwards.
        SVArcwayPanel::Lanes lanes(board->GetLanes().begin(), board->GetLanes().end() - 1);
        // Needs three outline lanes, which is why "Outline 3" was added at the start. Swapping the
        // ends makes it the first lane.
        std::swap(lanes[0], lanes[2]);
        out.WriteInt(static_cast<int>(lanes.size()));
        for (const SVArcwayLaneInfo& lane : lanes)
            out.WriteObject(lane);
    }
    SVIStream listIn(list);
    listIn.ReadString(name);
    listIn.ReadString(boardID);
    EXPECT_EQ(SVArcwayLaneRecords::Replay(*board, name, listIn).result, SVArcwayLaneRecords::ReplayResult::kApplied);
    EXPECT_EQ(board->GetLanes()[0].name, "Outline 3");
}

} // namespace arcwaypanel
