#include "model/boards/commands/BoardCommandsFixture.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/commands/SVPlotwallFindReplace.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"
#include "support/boards/RecordingBoardCmdDelegate.h"
#include "support/fakes/SVTestDisplayMgr.h"

namespace {

namespace a = sv::attributes;

class PlotwallFindReplaceTest : public BoardCommandsFixture {
protected:
    void SetUp() override
    {
        BoardCommandsFixture::SetUp();
        display->frontScript = &Script();
    }
    // A beat with the title and body whose id sorts at the place given (ids made in byte order).
    SVUUID Beat(char digit, const std::string& title, const std::string& body)
    {
        const SVUUID id = SVUUID::Repeated(digit);
        board->CreateItemInRect({100, 100, 240, 100}, SVItemType::Beat, id);
        const std::shared_ptr<SVListItem> item = board->FindListItem(id);
        item->FindAttribute(a::Title)->SetValue(title);
        Body(id)->InsertString(body, SVRangeSpec(0, 0));
        return id;
    }
    std::shared_ptr<SVGalleyText> Body(const SVUUID& id)
    {
        return board->FindListItem(id)->FindAttribute(a::Content)->GetValue()->GetSharedText();
    }
    std::string Title(const SVUUID& id) { return board->FindListItem(id)->FindAttribute(a::Title)->GetValue(); }
    SVGenericRange<int> Selection(const SVUUID& id) { return board->FindItem(id)->GetSavedSelection(); }

    SVScopedTestDisplayMgr display;
    SVPlotwallFindReplace finder;
};

// Titles are searched in UTF-16 units: a match after "é" and an astral character is selected
// where it stands; the bodies follow in id order; an empty search text finds nothing.
TEST_F(PlotwallFindReplaceTest, FindsInTitlesThenBodiesInIdOrder)
{
    const SVUUID first = Beat('1', "\xC3\xA9\xF0\x9F\x8E\xAC Storm", "A storm comes.");
    const SVUUID second = Beat('2', "Calm", "The STORM ends.");
    board->UnSelectAll();
    ASSERT_TRUE(finder.Find("storm", false, false, false, SV::kForward, true));
    EXPECT_EQ(board->GetSelectedItemIDs(true).front(), first);
    EXPECT_EQ(board->FindItem(first)->GetActiveControlID(), SVPlotwallFindReplace::kTitleControl);
    EXPECT_EQ(Selection(first), (SVGenericRange<int>{4, 9, false}));
    ASSERT_TRUE(finder.Find("storm", false, false, false, SV::kForward, true));
    EXPECT_EQ(board->FindItem(first)->GetActiveControlID(), SVPlotwallFindReplace::kContentControl);
    EXPECT_EQ(Selection(first), (SVGenericRange<int>{2, 7, false}));
    ASSERT_TRUE(finder.Find("storm", false, false, false, SV::kForward, true));
    EXPECT_EQ(board->GetSelectedItemIDs(true).front(), second);
    EXPECT_FALSE(finder.Find("storm", false, false, false, SV::kForward, true));
    EXPECT_FALSE(finder.Find("", false, false, false, SV::kForward, true));
}

// A backward search finds a title match before the title's selection.
TEST_F(PlotwallFindReplaceTest, ABackwardSearchFindsTheTitleBeforeTheSelection)
{
    const SVUUID beat = Beat('1', "Rain, more rain", "");
    SelectOnly({beat});
    board->FindItem(beat)->SetActiveControlID(SVPlotwallFindReplace::kTitleControl);
    board->FindItem(beat)->SetSavedSelection({11, 15, false});
    ASSERT_TRUE(finder.Find("rain", false, false, false, SV::kBackward, true));
    EXPECT_EQ(Selection(beat), (SVGenericRange<int>{0, 4, false}));
}

// Replace All over three beats replaces every match, titles and bodies, each body change one
// undo step; a title whose token is refused stays as it was and the rest are still replaced.
TEST_F(PlotwallFindReplaceTest, ReplaceAllOverThreeBeatsSkipsARefusedTitle)
{
    const SVUUID x = Beat('1', "Night", "The night falls.");
    const SVUUID y = Beat('2', "Day", "By night.");
    const SVUUID z = Beat('3', "Night two", "");
    owner.manager.ClearUndoStacks();
    EXPECT_EQ(finder.ReplaceAll("night", "day", false, false), 4);
    EXPECT_EQ(Title(x), "Day");
    EXPECT_EQ(Title(z), "Day two");
    EXPECT_EQ(Body(x)->GetTextSize(), 14);
    EXPECT_EQ(Body(y)->GetTextSize(), 7);
    EXPECT_EQ(owner.manager.GetUndoCount(), 2u);

    RecordingBoardCmdDelegate tokens(*board);
    tokens.refused = {"SetListItemString"};
    Body(y)->InsertString(" Night.", SVRangeSpec(7, 7));
    board->FindListItem(y)->FindAttribute(a::Title)->SetValue("Night");
    EXPECT_EQ(finder.ReplaceAll("night", "dusk", false, false), 1);
    EXPECT_EQ(Title(y), "Night");
    EXPECT_EQ(Body(y)->GetTextSize(), 13);
}

} // namespace
