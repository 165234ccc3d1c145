// The list items and display boards of a script document: saved, reopened and saved again they
// give the same bytes, and hostile values open cleanly.
#include "model/plotwall/PlotwallFixture.h"
#include "model/scriptxml/characters/CharactersTestSupport.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/messages/SVBoardMessages.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVTabStop.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scriptxml/boards/SVXMLListItemsNode.h"
#include "model/xml/SVXML.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScriptUtils.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/adornments/SVParagraphLinks.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace a = sv::attributes;
using characterstest::CharactersDocument;
using characterstest::Element;
using characterstest::WithoutSaveTime;

// The script holds no ListItems or DisplayBoards node, so the board a test gets from it is one the
// document supplies itself. The "Outline 1" paragraph is the one the link test looks up by its
// text "Act one".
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

// Loads a document as soon as it is constructed and keeps the beat board beside it. The cast gives
// null when the board is missing or of another kind, and ASSERT_TRUE(first.board) then stops a
// test before a null pointer is used.
struct Opened {
    explicit Opened(const std::string& text)
    {
        document.Load(text);
        board = std::dynamic_pointer_cast<SVBeatDisplayBoard>(document.Script().GetBoard(1, 0));
    }
    // Members are built in this order and destroyed in reverse: kind exists before document and
    // outlives it, and the board reference is released before the document goes.
    PlotwallKind kind;
    CharactersDocument document;
    std::shared_ptr<SVBeatDisplayBoard> board;
};

// A malformed text records a failure but the id is returned all the same, because a function with
// a result cannot use gtest's ASSERT macros.
SVUUID Id(const std::string& text)
{
    SVUUID id;
    EXPECT_TRUE(SVUUID::FromString(text, id));
    return id;
}

// The first line where the two saves differ, with both lines; empty when they agree.
std::string Difference(const std::string& one, const std::string& other)
{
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

// The items and boards of the "Did update ListItem" messages posted while it lives.
class UpdateRecorder : public SVObserver {
public:
    // The centre is given this object's address, so the destructor has to take it out again. A
    // recorder made after a document is opened misses the messages posted during loading, which
    // keeps the counts in the test exact.
    UpdateRecorder() { SVNotificationCenter::GetInstance().AddObserver(this, "Did update ListItem"); }
    ~UpdateRecorder() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    void Notify(const SVNotification& notification) override
    {
        if (const auto* message = dynamic_cast<const SVDidUpdateItem*>(notification.GetMessage()))
            updates.emplace_back(message->GetFirstID(), message->GetSecondID());
    }
    std::vector<std::pair<SVUUID, SVUUID>> updates;
};

std::shared_ptr<SVListItem> ItemOf(const Opened& opened, const SVUUID& id)
{
    // GetListItem reports the item's type through this argument. The helper drops it, so one call
    // serves beats, structure points and links alike.
    SVListItemType type = SVListItemType::None;
    return opened.document.Script().GetListItem(id, type);
}

TEST(SVXMLBoardsNodes, BeatsLinksColoursGoalsAndPlacesComeBackAndSaveToTheSameBytes)
{
    Opened first(kScript);
    ASSERT_TRUE(first.board);
    // With snapping off, the rectangles given below are not pulled to a grid, which the exact
    // coordinate checks after reopening rely on.
    first.board->SetSnapToGrid(false);
    std::vector<SVUUID> beats;
    for (int i = 0; i < 12; ++i) {
        const SVUUID id = first.board->CreateItemInRect({300 * (i % 4), 200 * (i / 4), 240, 100}, SVItemType::Beat,
                                                        SVUUID::Generate());
        ASSERT_FALSE(id.is_nil());
        const std::shared_ptr<SVListItem> item = first.board->FindListItem(id);
        item->FindAttribute(a::Title)->SetValue("Beat " + std::to_string(i));
        // Beats 0, 3, 6 and 9 get a colour, with green rising by 8192 from 0 to 24576; the others
        // stay without one, so both states pass through the file.
        if (i % 3 == 0)
            item->FindAttribute(a::Color)->SetValue(SVColor(65535, 8192 * (i / 3), 0));
        if (i % 4 == 1) {
            // As the script places a goal of an outline element.
            const double length = 8;
            // Both arguments count eighths: beat 1 passes 21 and 8, and the reopened item holds 21
            // / 8 = 2.625 as its goal and 1.0 as its length. Beats 1, 5 and 9 get a goal; beat 0
            // has none and reads back as -1.
            item->SetPageGoal(20 + i, &length);
            const SVElement* outline = first.document.Script().GetElementList().FindElement("Outline 2");
            ASSERT_TRUE(outline && outline->GetParagraphSpec());
            // The item holds the id of the outline style, while the file names the level: the
            // search for Level="Outline 2" further down depends on this assignment.
            item->FindAttribute(a::StyleID)->SetValue(outline->GetParagraphSpec()->GetStyleSheetID().GetParagraphStyleID());
        }
        beats.push_back(id);
    }
    for (int i = 0; i < 5; ++i) {
        const std::shared_ptr<SVPeerLinkItem> link = first.board->ConnectBeats(beats[i], beats[i + 6]);
        ASSERT_TRUE(link);
        link->SetEndCap(i % 2 ? "Arrow" : "None");
    }
    // Moved after linking, resized, shown as title only.
    first.board->SetItemRect(*first.board->FindItem(beats[2]), {2000, 1500, 300, 140}, false);
    first.board->FindItem(beats[3])->ReplaceAttributes({&a::Title});
    // A structure point goes to the file as a beat.
    const std::shared_ptr<SVListItem> point =
        first.document.Script().CreateListItemWithID(SVListItemType::StructurePoint, SVUUID::Generate());
    ASSERT_TRUE(first.board->AddListItemToBoard(point));

    const std::string saved = WithoutSaveTime(first.document.Save());
    const std::string items = Element(saved, "ListItems", true);
    EXPECT_EQ(std::count(items.begin(), items.end(), '\n') > 0, true);
    EXPECT_NE(items.find("Type=\"PeerLink\""), std::string::npos) << items;
    EXPECT_NE(items.find(point->GetID().ToString()), std::string::npos) << "the structure point is stored";
    EXPECT_NE(Element(saved, "DisplayBoards", true).find("Left=\"2000\" Top=\"1500\" Width=\"300\" Height=\"140\""),
              std::string::npos);

    Opened reopened(saved);
    ASSERT_TRUE(reopened.board);
    EXPECT_EQ(reopened.board->GetID(), first.board->GetID()) << "the board takes the stored id";
    EXPECT_EQ(reopened.board->FindItem(beats[2])->GetRect(), SVGenericRect<int>(2000, 1500, 300, 140));
    EXPECT_TRUE(reopened.board->FindItem(beats[3])->GetShownAttributes().contains(&a::Title));
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(reopened.board->FindPeerLink(beats[i], beats[i + 6])) << i;
    EXPECT_EQ(ItemOf(reopened, beats[0])->FindAttribute(a::Color)->GetValue(), SVColor(65535, 0, 0));
    EXPECT_EQ(ItemOf(reopened, beats[1])->FindAttribute(a::PageGoal)->GetValue(), 21.0 / 8)
        << "no Arcway: the goal is kept on the item";
    EXPECT_EQ(ItemOf(reopened, beats[1])->FindAttribute(a::GoalLength)->GetValue(), 1.0);
    EXPECT_EQ(ItemOf(reopened, beats[0])->FindAttribute(a::PageGoal)->GetValue(), -1.0);
    EXPECT_NE(items.find("Level=\"Outline 2\""), std::string::npos);
    EXPECT_TRUE(ItemOf(reopened, point->GetID()));
    EXPECT_EQ(Difference(WithoutSaveTime(reopened.document.Save()), saved), "");

    // Opened, each value of a beat or link still tells the board of its change.
    UpdateRecorder recorder;
    // Beat 4 got neither a colour (4 % 3 is 1) nor a goal (4 % 4 is 0) above, so the values set
    // below are real changes. SetPageGoal accounts for two messages, goal and length, which makes
    // four in all.
    const std::shared_ptr<SVListItem> beat = ItemOf(reopened, beats[4]);
    beat->FindAttribute(a::Title)->SetValue("Renamed");
    beat->FindAttribute(a::Color)->SetValue(SVColor(0, 0, 65535));
    beat->SetPageGoal(3.0);
    const std::shared_ptr<SVPeerLinkItem> link = reopened.board->FindPeerLink(beats[0], beats[6]);
    ASSERT_TRUE(link && link->GetListItem());
    // Link 0 was saved with the cap "None", so "Arrow" changes it and one message is expected.
    link->GetListItem()->FindAttribute(a::EndCap)->SetValue("Arrow");
    const std::pair<SVUUID, SVUUID> beatOnBoard(beats[4], reopened.board->GetID());
    EXPECT_EQ(std::count(recorder.updates.begin(), recorder.updates.end(), beatOnBoard), 4) << "title, colour, goal, length";
    const std::pair<SVUUID, SVUUID> linkOnBoard(link->GetListItem()->GetID(), reopened.board->GetID());
    EXPECT_EQ(std::count(recorder.updates.begin(), recorder.updates.end(), linkOnBoard), 1);
}

// The "ListItems" node of the script written into a document of its own.
std::string WrittenListItems(SVScript& script, bool emptyContentDirectly)
{
    const std::unique_ptr<SVXMLDocument> xml = SVXMLDocumentFactory::GetInstance()->CreateFromString(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" Version=\"6\"/>\n");
    EXPECT_TRUE(xml);
    if (!xml)
        return {};
    SVXML& tree = xml->GetXML();
    // The cursor is put on the root first, so that both variants write the node at the same place.
    tree.SetCurrentNode(tree.GetRootNode());
    SVXMLListItemsNode node(tree, script);
    node.SetWritingEmptyContentDirectly(emptyContentDirectly);
    node.Write();
    return tree.WriteToString();
}

// Writes one script twice, with the flag on and off, and expects the same bytes. Content can be
// empty in several ways, and a shortcut for it must not drop formatting.
TEST(SVXMLBoardsNodes, EmptyContentWrittenStraightGivesTheParagraphWritersBytes)
{
    Opened first(kScript);
    ASSERT_TRUE(first.board);
    first.board->SetSnapToGrid(false);
    const auto centred = [] {
        SVParagraphDesc desc;
        desc.SetAlignment(1);
        return desc;
    };
    // Each beat's content as the case leaves it.
    const struct {
        const char* name;
        std::function<void(SVGalleyText&)> edit;
    } cases[] = {
        {"empty", [](SVGalleyText&) {}},
        {"empty, centred, with a tab stop",
         [&centred](SVGalleyText& text) {
             // The range 0 to 0 formats the single paragraph that empty text still has, so content
             // with no characters can carry settings that have to be written.
             text.SetParagraphDesc(centred(), SVRangeSpec(0, 0));
             text.SetTabStop(SVTabStop(144, 1, false), SVRangeSpec(0, 0));
         }},
        {"typed, then emptied",
         [](SVGalleyText& text) {
             // "Gone" fills 0 to 4, and inserting "" over that range removes it again, leaving
             // text that is empty but has been edited.
             text.InsertText("Gone", SVRangeSpec(0, 0), false, false);
             text.InsertText("", SVRangeSpec(0, 4), false, false);
         }},
        {"plain", [](SVGalleyText& text) { text.InsertText("What happens.", SVRangeSpec(0, 0), false, false); }},
        {"formatted, two paragraphs",
         [&centred](SVGalleyText& text) {
             // "Bold then plain" takes 0 to 15 and the break is character 15, so "Next" spans 16
             // to 20. The font range covers "Bold" and the paragraph range touches the second
             // paragraph alone.
             text.InsertText("Bold then plain\rNext", SVRangeSpec(0, 0), false, false);
             text.SetFontDesc(SVFontDesc::StylesOn(SVFontSpec::kBold), SVRangeSpec(0, 4), false);
             text.SetParagraphDesc(centred(), SVRangeSpec(16, 20));
         }},
        {"ending in a break", [](SVGalleyText& text) { text.InsertText("Line\r", SVRangeSpec(0, 0), false, false); }},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const SVUUID id = first.board->CreateItemInRect({300 * static_cast<int>(i), 0, 240, 100}, SVItemType::Beat,
                                                        SVUUID::Generate());
        const std::shared_ptr<SVListItem> item = first.board->FindListItem(id);
        ASSERT_TRUE(item);
        // The edit goes through the scrap that the item itself holds, so the beat's content
        // changes in place and nothing needs to be set back on the attribute.
        const std::shared_ptr<SVSPScrapText>& scrap = item->FindAttribute(a::Content)->GetValue();
        ASSERT_TRUE(scrap && scrap->GetText()) << cases[i].name;
        cases[i].edit(*scrap->GetText());
    }
    SVScript& script = first.document.Script();
    const std::string straight = WrittenListItems(script, true);
    EXPECT_EQ(Difference(straight, WrittenListItems(script, false)), "");
    EXPECT_NE(straight.find("Alignment=\"Center\""), std::string::npos) << straight;
    // One case alone sets a tab stop, the empty centred one. Finding it shows that its formatting
    // was written, which equality by itself would not, since both writers could have dropped it.
    EXPECT_NE(straight.find("<Tabstops"), std::string::npos) << straight;

    // Saved, opened and saved again: the same bytes.
    const std::string saved = WithoutSaveTime(first.document.Save());
    Opened reopened(saved);
    EXPECT_EQ(Difference(WithoutSaveTime(reopened.document.Save()), saved), "");
    EXPECT_EQ(Difference(WrittenListItems(reopened.document.Script(), true),
                         WrittenListItems(reopened.document.Script(), false)), "");
}

// Mixes malformed, out-of-range and repeated values. A bad value falls back while the item or
// board around it stays; a board entry without a usable id is left out.
TEST(SVXMLBoardsNodes, HostileValuesOpenCleanlyAndKeepWhatTheyCannotPlace)
{
    const std::string beat = SVUUID::Generate().ToString();
    const std::string other = SVUUID::Generate().ToString();
    const std::string board = SVUUID::Generate().ToString();
    const std::string text = std::string(R"(<?xml version="1.0" encoding="UTF-8"?>
<Scrivora DocumentType="Script" Template="No" Version="6">
  <Content><Paragraph Type="Action"><Text>A.</Text></Paragraph></Content>
  <ListItems>
    <ListItem Id="not-a-uuid" Title="Bad id" Type="Beat"/>
    <ListItem Id=")") + beat + R"(" Title="One" Type="Beat" Color="zz">
      <SubordinateTo Type="PageGoal" Number="NaN" Order="x" Length="0.05"/>
    </ListItem>
    <ListItem Id=")" + other + R"(" Title="Two" Type="Structure">
      <SubordinateTo Type="PageGoal" Number="1e12" Length="1"/>
    </ListItem>
    <ListItem Id=")" + beat + R"(" Title="Twice" Type="Beat"/>
    <ListItem Id="00000000-0000-0000-0000-00000000000a" Type="PeerLink" StartPoint="nope" EndPoint=")" + beat + R"("/>
    <ListItem Type="Mystery"/>
  </ListItems>
  <DisplayBoards>
    <DisplayBoard Type="Navigator" Id=")" + SVUUID::Generate().ToString() + R"(" Height="5" Width="5"><Item Id="x"/></DisplayBoard>
    <DisplayBoard Type="Beat" Id=")" + board + R"(" Height="-1" Width="0" ScrollOrigin="junk" ZoomLevel="1e308">
      <Item Id=")" + beat + R"(" Left="2147483647" Top="5" Width="240" Height="100" Visible="junk;Title"/>
      <Item Id=")" + other + R"(" Left="10" Top="10" Width="-1" Height="0" Visible="junk"/>
      <Item Id="bad"/>
    </DisplayBoard>
  </DisplayBoards>
</Scrivora>
)";
    Opened opened(text);
    ASSERT_TRUE(opened.board);
    SVScript& script = opened.document.Script();
    // The Navigator board comes first in the text, yet the lookup gives the second one, so boards
    // are told apart by type and not by their place in the file.
    EXPECT_EQ(opened.board->GetID().ToString(), board);
    EXPECT_EQ(opened.board->GetDisplayArea(), SVBeatDisplayBoard::kDisplayArea);
    // 1e308 parses as a finite double, so it takes a range limit, not a parse failure, to bring
    // the zoom down to the maximum.
    EXPECT_GT(opened.board->GetZoomLevel(), 0.0);
    EXPECT_LE(opened.board->GetZoomLevel(), opened.board->GetMaxZoomLevel());
    ASSERT_TRUE(ItemOf(opened, Id(beat)));
    EXPECT_EQ(ItemOf(opened, Id(beat))->FindAttribute(a::Title)->GetValue(), "One")
        << "an id read twice keeps its first item";
    EXPECT_EQ(ItemOf(opened, Id(beat))->FindAttribute(a::Color)->GetValue(), SVColor::NoColor());
    EXPECT_EQ(ItemOf(opened, Id(beat))->FindAttribute(a::GoalLength)->GetValue(), 0.5);
    // Left is the largest 32-bit int, so adding the width of 240 to it would overflow.
    const SVGenericRect<int> placed = opened.board->FindItem(Id(beat))->GetRect();
    EXPECT_LT(placed.x, 24000) << "a rectangle far outside is placed by the board";
    // Visible is a list split at semicolons: "junk;Title" loses the unknown name and keeps Title,
    // while "junk" alone leaves nothing shown.
    EXPECT_TRUE(opened.board->FindItem(Id(beat))->GetShownAttributes().contains(&a::Title));
    EXPECT_TRUE(opened.board->FindItem(Id(other))->GetShownAttributes().empty());
    // Three Item nodes are read and two remain: the one with Id "bad" is dropped, but Width -1 and
    // Height 0 do not cost the other its place.
    EXPECT_EQ(opened.board->GetItemCount(), 2);
    EXPECT_FALSE(ItemOf(opened, Id("00000000-0000-0000-0000-00000000000a"))) << "a link to no id";
    (void)script;
    // The navigator's board is written back as it came.
    const std::string saved = WithoutSaveTime(opened.document.Save());
    EXPECT_NE(saved.find("Type=\"Navigator\""), std::string::npos) << saved;
    // The first save differs from the input because values were replaced on opening, so stability
    // is checked from that save onwards.
    Opened again(saved);
    EXPECT_EQ(Difference(WithoutSaveTime(again.document.Save()), saved), "");
}

TEST(SVXMLBoardsNodes, AnOutlineParagraphLinkedToABeatReadsBackLinkedAndItsMarkerSelectsTheBeat)
{
    Opened first(kScript);
    ASSERT_TRUE(first.board);
    const SVUUID beat = first.board->CreateItemInRect({100, 100, 240, 100}, SVItemType::Beat, SVUUID::Generate());
    SVSPText& text = *first.document.Document().GetScriptText();
    const std::string all = text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
    // The paragraph's character offset in the whole script text. It serves for the reopened
    // document too, whose text is the same.
    const int outline = static_cast<int>(all.find("Act one"));
    SVSPParagraphRun* run = SVScriptUtils::GetOrCreateParagraphRun(*text.GetScriptParagraphDataMgr(), SVPositionSpec(outline)).first;
    ASSERT_TRUE(run);
    run->AddLink(beat, text.GetWeakOwner(), 0);
    const std::string saved = WithoutSaveTime(first.document.Save());
    EXPECT_NE(saved.find("<Link Type=\"ListItem\" Id=\"" + beat.ToString() + "\""), std::string::npos) << saved;

    Opened reopened(saved);
    SVSPText& read = *reopened.document.Document().GetScriptText();
    // Looked up with FindRun and not with the creating call used above, so a link lost in the file
    // shows as a null run instead of being hidden by a fresh empty one.
    SVSPParagraphRun* readRun = read.GetScriptParagraphDataMgr()->FindRun(SVPositionSpec(outline));
    ASSERT_TRUE(readRun);
    int links = 0;
    // Counting, not just searching, catches a link read in twice as well as one that was lost.
    readRun->ForEachLink([&links, &beat](SVSPParagraphRun::Link& link) { links += link.GetID() == beat ? 1 : 0; });
    EXPECT_EQ(links, 1);
    // No link may remain in the stored list: the one that was read is now among those ForEachLink
    // visits.
    EXPECT_TRUE(readRun->GetStoredLinks().empty());
    SVSPParagraphRunLinks::LinkAction(*readRun, read, 1);
    const SVDisplayBoard::IDs& selected = reopened.board->GetSelectedItemIDs(true);
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected.front(), beat);
    // Saved after the marker selected the beat, so this also shows that the selection leaves the
    // file unchanged.
    EXPECT_EQ(Difference(WithoutSaveTime(reopened.document.Save()), saved), "");
}

} // namespace
