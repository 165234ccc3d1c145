#include "model/boards/BoardFixture.h"

#include "core/services/attributes/SVAttributeKeys.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/SVListItemValues.h"
#include "model/boards/transfer/SVBoardClipboard.h"
#include "model/commands/SVClipboardConversions.h"
#include "model/commands/SVPasteCommand.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPText.h"
#include "support/fakes/SVFakeClipboard.h"

namespace {

namespace a = sv::attributes;

class ListItemToTextTest : public BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        sv::boards::InstallBoardTransfer();
    }
    void TearDown() override
    {
        SVClipboardConversions::Get().listItemPaste = nullptr;
        SVBoardTransfer::Install(nullptr);
        BoardFixture::TearDown();
    }
    SVScopedFakeClipboard clipboard;
};

// Board items pasted into the middle of a paragraph of the script: the paragraph breaks, each item
// starts a paragraph with its title in the element of its style (the outline element for a style
// the script lacks) and its colour on the title's paragraph run, its content below as summary
// paragraphs; the whole paste is one undo step.
TEST_F(ListItemToTextTest, BoardItemsPastedIntoTheScriptBecomeParagraphs)
{
    const SVUUID first = Beat("first", {0, 0, 240, 100});
    const SVUUID second = Beat("second", {300, 0, 240, 100});
    ListItem(first)->FindAttribute(a::Title)->SetValue("First beat");
    ListItem(first)->FindAttribute(a::StyleID)->SetValue(9999);
    ListItem(first)->FindAttribute(a::Color)->SetValue(SVColor::Red());
    ListItem(second)->FindAttribute(a::Title)->SetValue("Second beat");
    ListItem(second)->FindAttribute(a::Content)->GetValue()->GetText()->InsertString("It happens.", SVRangeSpec(0, 0));
    // The items come in the order they were selected in.
    board->SelectItem(first);
    board->SelectItem(second);
    board->Copy();

    SVSPText& text = builder->Text();
    // The script's edits record on the document's manager.
    text.SetOwnerUndoMgr(&owner.manager);
    const std::string start = builder->Dump();
    const int middle = builder->ParagraphStart(1) + 2;
    text.SetSelection(SVRangeSpec(middle, middle), false);
    ASSERT_TRUE(SVScriptPasteCommand(&text).Execute());

    const std::string outline = ScriptBuilder::Abbreviation(Script().GetElementList().GetOutlineElement()->GetName());
    const std::string dump = builder->Dump();
    EXPECT_NE(dump.find("A|A  / "), std::string::npos) << dump;
    const std::size_t firstTitle = dump.find(outline + "|First beat");
    const std::size_t secondTitle = dump.find("|Second beat");
    EXPECT_NE(firstTitle, std::string::npos) << dump;
    EXPECT_NE(secondTitle, std::string::npos) << dump;
    EXPECT_LT(firstTitle, secondTitle) << dump;
    EXPECT_NE(dump.find("It happens.", secondTitle), std::string::npos) << dump;
    EXPECT_NE(dump.find("room."), std::string::npos) << dump;

    const int titleAt = static_cast<int>(text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0).find("First beat"));
    const auto* run = dynamic_cast<const SVSPParagraphRun*>(text.GetScriptParagraphDataMgr()->FindParagraphRunAt(titleAt));
    ASSERT_TRUE(run);
    EXPECT_EQ(run->GetColor(), SVColor::Red());

    EXPECT_EQ(owner.manager.GetUndoCount(), 1u);
    owner.manager.Undo();
    EXPECT_EQ(builder->Dump(), start);
}

} // namespace
