#include "model/boards/commands/BoardCommandsFixture.h"

#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/boards/commands/SVBoardAttributeUndo.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scrap/SVSPScrapText.h"

namespace {

namespace a = sv::attributes;

// Counts the board's notices around an attribute's undo.
struct AttributeView : RecordingBoardDelegate {
    void WillUndoItemAttribute(SVDisplayBoard&, const SVUUID&, const std::string& attribute) override
    {
        told.push_back("will " + attribute);
    }
    void DidUndoItemAttribute(SVDisplayBoard&, const SVUUID&, const std::string& attribute) override
    {
        told.push_back("did " + attribute);
    }
    std::vector<std::string> told;
};

// The second panel of the window: active when the edit was made, closed since when asked.
struct TwoPanels : SVBoardPanels {
    int GetActivePanelNumber() override { return active; }
    bool ActivatePanel(int number) override
    {
        asked.push_back(number);
        if (number == 2 && secondClosed)
            return false;
        active = number;
        return true;
    }
    int active = 2;
    bool secondClosed = false;
    std::vector<int> asked;
};

class BoardAttributeUndoTest : public BoardCommandsFixture {
protected:
    void SetUp() override
    {
        BoardCommandsFixture::SetUp();
        auto made = std::make_unique<TwoPanels>();
        panels = made.get();
        SVBoardPanels::Install(std::move(made));
        board->AddDelegate(notices);
        beat = AddBeat({100, 100, 240, 100}, "Storm");
        text = board->FindListItem(beat)->FindAttribute(a::Content)->GetValue()->GetSharedText();
        owner.manager.ClearUndoStacks();
        // The writer types into the beat's body in the second panel.
        const SVUndoRecordingScope step(text.get(), 1);
        text->InsertString("Rain", SVRangeSpec(0, 0));
        sv::board::undo::prepareUndoForListItemAttribute({panels->GetActivePanelNumber(), board, beat, "Content"},
                                                        text.get());
        panels->active = 1;
    }
    void TearDown() override
    {
        SVBoardPanels::Install(nullptr);
        BoardCommandsFixture::TearDown();
    }

    std::shared_ptr<AttributeView> notices = std::make_shared<AttributeView>();
    TwoPanels* panels = nullptr;
    SVUUID beat;
    std::shared_ptr<SVGalleyText> text;
};

// Undo, redo and undo again each bring the edited panel back and tell the views once around the
// text's own change.
TEST_F(BoardAttributeUndoTest, UndoAndRedoAlternateThroughTheBoard)
{
    ASSERT_EQ(text->GetTextSize(), 4);
    owner.manager.Undo();
    EXPECT_EQ(text->GetTextSize(), 0);
    owner.manager.Redo();
    EXPECT_EQ(text->GetTextSize(), 4);
    owner.manager.Undo();
    EXPECT_EQ(text->GetTextSize(), 0);
    EXPECT_EQ(notices->told, (std::vector<std::string>{"will Content", "did Content", "will Content", "did Content",
                                                      "will Content", "did Content"}));
    EXPECT_EQ(panels->asked, (std::vector<int>{2, 2, 2}));
}

// With the second panel closed and the beat gone from the board, the text's step is still undone
// (without the views' notices) and can be redone.
TEST_F(BoardAttributeUndoTest, AClosedPanelOrAGoneItemKeepsTheTextStep)
{
    panels->secondClosed = true;
    board->RemoveItem(beat);
    owner.manager.Undo();
    EXPECT_EQ(text->GetTextSize(), 0);
    EXPECT_TRUE(notices->told.empty());
    owner.manager.Redo();
    EXPECT_EQ(text->GetTextSize(), 4);
}

} // namespace
