// Stepping through a real script text paragraph by paragraph with the reformat palette's model.
#include "model/dialogs/SVReformatDialog.h"

#include "model/ScriptBuilder.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include "core/services/undo/SVUndoMgr.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagMode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace range = sv::textinterface::range;
using Range = SVGenericRange<int>;

// Drives the reformat palette's model over a five-paragraph script and checks what it selects,
// changes and lets the writer undo. The fixture attaches one undo manager to the script's text and
// gives the same text to the dialog through ScriptReformat, which borrows the pointer and does not
// own it. The stepping and editing tests first place the palette with ShowParagraph, then read the
// outcome from the text's own selection and from the builder's dump. The tag mode test needs no
// paragraph and only pairs Shown with Hidden.
class ScriptReformat : public SVReformatDialog {
public:
    explicit ScriptReformat(SVSPText* text) : mText(text) {}
    SVSPText* GetScriptText() const override { return mText; }

private:
    SVSPText* mText;
};

// Paragraph starts: 0 "INT. HALL" / 10 "Rain." / 16 "" / 17 "JOHN" / 22 "Wet.".
class ReformatSteps : public GalleyEngineFixture {
protected:
    ReformatSteps() { Text().SetOwnerUndoMgr(&undo); }
    // Runs before the members are destroyed, so the text lets go of the undo manager while both
    // still exist.
    ~ReformatSteps() override { Text().SetOwnerUndoMgr(nullptr); }
    SVSPText& Text() const { return script.Text(); }
    Range Selection() const { return Text().GetRange(range::SELECTION); }
    int ElementIndex(const std::string& name) const {
        const SVElementList& elements = script.Script().GetElementList();
        return elements.IndexOf(*elements.FindElement(ScriptBuilder::ElementName(name)));
    }

    // Order matters: dialog takes the address of script's text, so script has to be declared
    // before it.
    SVUndoMgr undo;
    ScriptBuilder script{{{"A", "INT. HALL"}, {"A", "Rain."}, {"A", ""}, {"A", "JOHN"}, {"A", "Wet."}}};
    SVScopedDialogFactory<> alerts;
    ScriptReformat dialog{&script.Text()};
};

TEST_F(ReformatSteps, NextSelectsEachParagraphThenWrapsAfterTheAlert) {
    dialog.ShowParagraph(3);
    EXPECT_EQ(Selection(), Range(0, 9));
    dialog.NextParagraph();
    EXPECT_EQ(Selection(), Range(10, 15));
    // The empty paragraph is selected through its end mark.
    dialog.NextParagraph();
    EXPECT_EQ(Selection(), Range(16, 17));
    dialog.NextParagraph();
    dialog.NextParagraph();
    EXPECT_EQ(Selection(), Range(22, 26));
    EXPECT_TRUE(alerts->alerts.empty());
    dialog.NextParagraph();
    ASSERT_EQ(alerts->alerts.size(), 1u);
    EXPECT_EQ(alerts->alerts[0].buttonSet, 0) << "a single OK button";
    EXPECT_EQ(Selection(), Range(0, 9));
}

TEST_F(ReformatSteps, BackStepsToThePreviousParagraphAndStaysOnTheFirst) {
    dialog.ShowParagraph(18);
    dialog.PreviousParagraph();
    EXPECT_EQ(Selection(), Range(16, 17));
    dialog.PreviousParagraph();
    dialog.PreviousParagraph();
    EXPECT_EQ(Selection(), Range(0, 9));
    dialog.PreviousParagraph();
    EXPECT_EQ(Selection(), Range(0, 9));
}

TEST_F(ReformatSteps, ChoosingAnElementAppliesItAsOneStepAndMovesOn) {
    dialog.ShowParagraph(0);
    // ChooseElement moves on by itself: after "SH" on "INT. HALL" the palette stands on "Rain.",
    // so two further steps reach "JOHN". "C" there moves on to "Wet.", which takes "D".
    dialog.ChooseElement(ElementIndex("SH"));
    dialog.NextParagraph();
    dialog.NextParagraph();
    dialog.ChooseElement(ElementIndex("C"));
    dialog.ChooseElement(ElementIndex("D"));
    EXPECT_EQ(script.Dump(), "SH|INT. HALL / A|Rain. / A| / C|JOHN / D|Wet.");
    // Choosing on the last paragraph wraps to the first.
    EXPECT_EQ(Selection(), Range(0, 9));
    undo.Undo();
    EXPECT_EQ(script.Dump(), "SH|INT. HALL / A|Rain. / A| / C|JOHN / A|Wet.");
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(script.Dump(), "A|INT. HALL / A|Rain. / A| / A|JOHN / A|Wet.");
}

TEST_F(ReformatSteps, DeleteRemovesTheParagraphWithItsEndMarkAsOneUndoStep) {
    const std::string before = script.Dump();
    dialog.ShowParagraph(11);
    // Position 11 lies in "Rain.", so characters 10 to 15 and the end mark go, six in all. The
    // empty paragraph slides from 16 to 10 and is selected as (10, 11).
    dialog.DeleteParagraph();
    EXPECT_EQ(script.Dump(), "A|INT. HALL / A| / A|JOHN / A|Wet.");
    // The paragraph that followed is current.
    EXPECT_EQ(Selection(), Range(10, 11));
    dialog.DeleteParagraph();
    EXPECT_EQ(script.Dump(), "A|INT. HALL / A|JOHN / A|Wet.");
    EXPECT_EQ(Selection(), Range(10, 14));
    undo.Undo();
    undo.Undo();
    EXPECT_EQ(script.Dump(), before);
}

TEST_F(ReformatSteps, TagModeIsOffWhileThePaletteShowsAndComesBack) {
    SetTaggingEnabled(true);
    SetTagMode(true);
    dialog.Shown();
    EXPECT_FALSE(IsTagModeOn());
    // A second Shown while tag mode is already off must not replace the remembered "on", or the
    // Hidden below would restore "off".
    dialog.Shown();
    dialog.Hidden();
    EXPECT_TRUE(IsTagModeOn());
    dialog.Hidden();
    EXPECT_TRUE(IsTagModeOn());
    SetTagMode(false);
}

} // namespace
