// The Arcway's part of a script document: lanes and placed beats saved, reopened and saved again
// give the same bytes; the beats can be moved, repaginated and sent to the script afterwards.
#include "model/arcway/ArcwayFixture.h"
#include "model/scriptxml/characters/CharactersTestSupport.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVBoardTransfer.h"
#include "model/boards/transfer/SVBoardClipboard.h"
#include "model/commands/SVClipboardConversions.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/textcommands/SVDisplayBoardCmdHandler.h"
#include "model/arcway/SVArcwayCommandHandler.h"
#include "model/arcway/SVSendArcwayToScriptCommand.h"
#include "support/recording/SVRecordingCommandUIObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace arcwayxml {

namespace a = sv::attributes;
using characterstest::CharactersDocument;
using characterstest::Element;
using characterstest::WithoutSaveTime;

// Has no boards of its own, so a first load starts without saved lanes or beats. The tests take
// their later inputs from saves of this script.
constexpr char kScript[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content>
    <Paragraph Type="Scene Heading"><Text>INT. HALL - NIGHT</Text></Paragraph>
    <Paragraph Type="Action"><Text>He runs.</Text></Paragraph>
    <Paragraph Type="Outline 1"><Text>Act one</Text></Paragraph>
    <Paragraph Type="Action"><Text>Later.</Text></Paragraph>
  </Content>
</Scrivora>
)";

// Loads a script and takes its first board as an Arcway. The board stays null when there is none
// or it is of another type, so each test asserts it before use.
struct Opened {
    explicit Opened(const std::string& text)
    {
        document.Load(text);
        board = std::dynamic_pointer_cast<SVArcwayDisplayBoard>(document.Script().GetBoard(0, 0));
        // Lanes are built from the script only when loading left the board uninitialised; a board
        // restored from a save keeps what was read.
        if (board && !board->IsInitialized())
            board->InitFromScript();
    }
    // Members are built in this order and destroyed in reverse, so the kind exists before the
    // document loads and outlives both document and board.
    ArcwayKind kind;
    CharactersDocument document;
    std::shared_ptr<SVArcwayDisplayBoard> board;
};

// Start and length are in pages, while the board's update takes eighths of a page: start 6.0 and
// length 2.0 are passed as 48 and 16. A lane index past the end throws. If no item can be made,
// the test is marked failed and the nil ID is returned.
SVUUID PlaceBeat(SVArcwayDisplayBoard& board, std::size_t lane, double start, double length, const std::string& title)
{
    const auto made = board.CreateNewItem(SVItemType::Beat, -1);
    EXPECT_TRUE(made.first);
    if (!made.first)
        return SVUUID::Nil();
    made.first->FindAttribute(a::Title)->SetValue(title);
    const int style = board.GetLanes().at(lane).styleID;
    const double eighths = 8.0 * length;
    board.UpdateBeatPageGoal(made.first->GetID(), &eighths, &style, 8.0 * start);
    board.PushListItemToFront(made.first->GetID(), false);
    return made.first->GetID();
}

// The first line where the two saves differ, with both lines; empty when they agree.
std::string Difference(const std::string& one, const std::string& other)
{
    // One offset serves both texts, because the loop goes on only after equal lines, which have
    // equal lengths. For "a\nb" and "a\nc" the first pass matches, the offset becomes 2, and the
    // second pass returns b against c.
    std::size_t from = 0;
    while (from < one.size() || from < other.size()) {
        const std::size_t a = one.find('\n', from);
        const std::size_t b = other.find('\n', from);
        const std::string lineA = one.substr(from, a == std::string::npos ? std::string::npos : a - from);
        const std::string lineB = other.substr(from, b == std::string::npos ? std::string::npos : b - from);
        if (lineA != lineB)
            return lineA + "\n  against\n" + lineB;
        if (a == std::string::npos)
            break;
        from = a + 1;
    }
    return {};
}

// The board transfer and the list-item paste installed for the test's length.
struct BoardTransferInstalled {
    BoardTransferInstalled() { sv::boards::InstallBoardTransfer(); }
    // The hooks are shared by the whole process, so they are cleared even when a failed ASSERT
    // leaves the test early. Declare this object before the opened document, so that it is
    // destroyed after the board.
    ~BoardTransferInstalled()
    {
        SVClipboardConversions::Get().listItemPaste = nullptr;
        SVBoardTransfer::Install(nullptr);
    }
};

// The goal is in pages. An unknown ID gives -2.0, which matches none of the starts the tests
// expect, so a lost beat shows up as a failed comparison instead of a null access.
double GoalOf(const SVArcwayDisplayBoard& board, const SVUUID& id)
{
    const std::shared_ptr<SVListItem> item = board.FindListItem(id);
    return item ? item->FindAttribute(a::PageGoal)->GetValue() : -2.0;
}

TEST(SVXMLArcwayBoard, LanesAndPlacedBeatsComeBackAndSaveToTheSameBytes)
{
    const BoardTransferInstalled transfer;
    Opened first(kScript);
    ASSERT_TRUE(first.board);
    first.board->SetDisplayArea({0, 0, 0, 300});
    SVArcwayLaneInfo lane = first.board->GetLanes()[1];
    // The update takes the lane as it was and as it should be. The copy keeps the ID, which is why
    // the saved and reloaded lane can be checked against it.
    SVArcwayLaneInfo titled = lane;
    titled.title = "Beats of the hall";
    first.board->UpdateLane(lane, titled);
    // Created out of page order (6, 1, 3) and over two lanes, so a correct order later on cannot
    // simply be the order of creation.
    const SVUUID late = PlaceBeat(*first.board, 0, 6.0, 2.0, "Late");
    const SVUUID early = PlaceBeat(*first.board, 1, 1.0, 0.5, "Early");
    const SVUUID middle = PlaceBeat(*first.board, 1, 3.0, 1.0, "Middle");
    // The save time is removed because it differs between saves and would defeat the byte
    // comparison.
    const std::string saved = WithoutSaveTime(first.document.Save());
    const std::string boards = Element(saved, "DisplayBoards", true);
    EXPECT_NE(boards.find("Type=\"Arcway\""), std::string::npos) << boards;
    EXPECT_NE(boards.find("Label=\"Beats of the hall\""), std::string::npos) << boards;
    EXPECT_NE(boards.find("LaneId=\"" + titled.id.ToString() + "\""), std::string::npos) << boards;

    Opened second(saved);
    ASSERT_TRUE(second.board);
    ASSERT_EQ(second.board->GetLanes().size(), 3u);
    EXPECT_EQ(second.board->GetLanes()[1].title, "Beats of the hall");
    EXPECT_EQ(second.board->GetLanes()[1].id, titled.id);
    EXPECT_DOUBLE_EQ(GoalOf(*second.board, late), 6.0);
    EXPECT_DOUBLE_EQ(GoalOf(*second.board, early), 1.0);
    EXPECT_EQ(Difference(WithoutSaveTime(second.document.Save()), saved), "");

    // Moved through the script's token, repaginated, sent to the script and saved.
    SVScript& script = second.document.Script();
    const double length = 8.0;
    const int style = second.board->GetLanes()[1].styleID;
    // The script takes the same units as the board: a length of 8 eighths is one page, and 8.0 *
    // 0.5 is 4 eighths, so Middle moves from page 3.0 to 0.5, ahead of Early at 1.0.
    script.SetListItemPageGoal(middle, &length, &style, 8.0 * 0.5);
    second.board->CalculatePages(-1);
    EXPECT_DOUBLE_EQ(GoalOf(*second.board, middle), 0.5);
    script.GetText()->SetSelection(SVRangeSpec(0, 0), false);
    SVDisplayBoardCmdHandler(second.board).SendArcwayToScript();
    const std::string text = script.GetText()->GetText(SVDocumentRangeSpec(), 0, 0, 0, 0);
    const std::size_t m = text.find("Middle");
    const std::size_t e = text.find("Early");
    const std::size_t l = text.find("Late");
    ASSERT_NE(m, std::string::npos) << text;
    ASSERT_NE(e, std::string::npos) << text;
    ASSERT_NE(l, std::string::npos) << text;
    // Page order across lanes decides: Middle at 0.5, Early at 1.0, Late at 6.0. Before the move,
    // Early would have come first.
    EXPECT_LT(m, e);
    EXPECT_LT(e, l);
    const std::string resaved = WithoutSaveTime(second.document.Save());
    EXPECT_NE(Element(resaved, "Content", true).find("Middle"), std::string::npos);
}

TEST(SVXMLArcwayBoard, SendingTheArcwayToTheScriptIsOneStepThatUndoesToTheSameBytes)
{
    const BoardTransferInstalled transfer;
    Opened opened(kScript);
    ASSERT_TRUE(opened.board);
    opened.board->SetDisplayArea({0, 0, 0, 300});
    // Starts of 4, 0 and 2 pages, again not in order of creation, so the titles name the order
    // expected in the script.
    PlaceBeat(*opened.board, 0, 4.0, 1.0, "Third");
    PlaceBeat(*opened.board, 1, 0.0, 1.0, "First");
    PlaceBeat(*opened.board, 1, 2.0, 1.0, "Second");
    SVScript& script = opened.document.Script();
    script.GetText()->SetSelection(SVRangeSpec(0, 0), false);
    SVUndoMgr* undo = script.GetUndoMgr();
    ASSERT_TRUE(undo);
    // Placing the beats may leave undo steps; clearing them here lets the count of one below stand
    // for the send alone.
    undo->ClearUndoStacks();
    // Taken after the beats are placed, so undoing must bring back a board that still holds them.
    const std::string before = WithoutSaveTime(opened.document.Save());

    // From a menu: the board validates and performs the command.
    SVArcwayCommandHandler::Install();
    // Stands in for the menu item and records whether the command was enabled, so validation is
    // checked before execution.
    SVRecordingCommandUIObject item(SVSendArcwayToScriptCommand::kCommandID);
    ASSERT_TRUE(opened.board->UpdateCommand(&item));
    EXPECT_EQ(item.enabled, true);
    ASSERT_TRUE(opened.board->ExecuteCommand(SVSendArcwayToScriptCommand::kCommandID));
    // Three beats make one step, so the single undo below has to remove them all.
    ASSERT_EQ(undo->GetUndoCount(), 1u);
    const std::string sent = WithoutSaveTime(opened.document.Save());
    // Only the content is searched, since a title found elsewhere in the save would not show that
    // its beat reached the script.
    const std::string content = Element(sent, "Content", true);
    const std::size_t first = content.find("First");
    const std::size_t second = content.find("Second");
    const std::size_t third = content.find("Third");
    ASSERT_NE(first, std::string::npos) << content;
    ASSERT_NE(second, std::string::npos) << content;
    ASSERT_NE(third, std::string::npos) << content;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);

    undo->Undo();
    EXPECT_EQ(Difference(WithoutSaveTime(opened.document.Save()), before), "");
    ASSERT_EQ(undo->GetRedoCount(), 1u);
    // Redo is compared with the save made right after sending, so it must restore the same bytes
    // and not just the same titles.
    undo->Redo();
    EXPECT_EQ(Difference(WithoutSaveTime(opened.document.Save()), sent), "");
}

TEST(SVXMLArcwayBoard, ALaneOfAnUnknownElementGetsANewOutlineElementAndBadLanesAreDropped)
{
    Opened first(kScript);
    ASSERT_TRUE(first.board);
    std::string saved = WithoutSaveTime(first.document.Save());
    // The search starts at the lanes, so an earlier mention of the same type is left alone. If
    // there are no lanes, the inner search gives npos, the outer one then does too, and the assert
    // below stops the test.
    const std::size_t type = saved.find("Type=\"Outline 2\"", saved.find("<Lanes"));
    ASSERT_NE(type, std::string::npos) << saved;
    // 16 is the length of Type="Outline 2" with both quotes; change it together with the searched
    // text.
    saved.replace(type, 16, "Type=\"Subplot\"");
    // A lane at a level no outline lane has is dropped.
    const std::size_t close = saved.find("</Lanes>");
    ASSERT_NE(close, std::string::npos);
    saved.insert(close, "<Lane Id=\"x\" Label=\"Deep\" Level=\"40\" Type=\"Nowhere\"/>");
    Opened second(saved);
    ASSERT_TRUE(second.board);
    const SVElement* made = second.document.Script().GetElementList().FindElement("Subplot");
    ASSERT_TRUE(made);
    // The three original lanes remain: the retyped one is kept and the inserted fourth is gone.
    ASSERT_EQ(second.board->GetLanes().size(), 3u);
    EXPECT_EQ(second.board->GetLanes()[1].name, "Subplot");
    // The dropped lane must not leave an element behind, although the kept lane's unknown type did
    // create one.
    EXPECT_FALSE(second.document.Script().GetElementList().FindElement("Nowhere"));
}

} // namespace arcwayxml
