#include "core/text/fonts/SVFontMappingMgr.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "platform/dialogs/SCCommonDialogFactory.h"
#include "ui/printing/PageDialogsTestSupport.h"
#include "ui/printing/SCMoreContinuedDialog.h"
#include "ui/printing/SCMoreContinuedOptions.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kMoresAndContinueds = 1206;
const std::vector<ScriptRow> kContinuedsScene = {
    {"SH", "INT. HOUSE - DAY"}, {"C", "JOHN"}, {"D", "We should go."}, {"A", "The door opens."}};
// Straight and typographic apostrophes.
const std::string kCurlyContinued = "(CONT\xE2\x80\x99" "D)";

// The common dialogs of the platform, whose marks' font dialog answers a given font and records
// what it was asked.
class ChoosingDialogs : public SCCommonDialogFactory {
public:
    bool ChooseFont(int identifier, SVFontDesc& font) override
    {
        identifiers.push_back(identifier);
        opened.push_back(font.GetName() + " " + std::to_string(font.GetSize()));
        if (!answer)
            return false;
        font.SetName("Liberation Mono");
        font.SetSize(14);
        return true;
    }
    std::vector<int> identifiers;
    std::vector<std::string> opened;
    bool answer = true;
};

// A font-mapping manager that maps the script font to another name.
class RenamingFontMapping : public SVFontMappingMgr {
public:
    std::string GetMappedFontName(const std::string& name) override
    {
        return name == "Courier Scrivora" ? "Courier Prime" : name;
    }
};

class SCMoreContinuedDialogTest : public PageDialogsTest {
protected:
    SCMoreContinuedDialogTest()
    {
        sv::ui::InstallMoreContinuedDialogFactory();
        OpenRows(kContinuedsScene);
    }
    ~SCMoreContinuedDialogTest() override
    {
        SVMoreContinuedDialogFactory::Reset();
        SVCommonDialogFactory::Reset();
    }

    // Runs the menu item on the script window; answers the sheet it opened.
    SCMoreContinuedOptions* OpenSheet()
    {
        Activate();
        if (!road.PerformCommandWithID(kMoresAndContinueds))
            return nullptr;
        Settle();
        log.clear();
        return SheetOf<SCMoreContinuedOptions>();
    }
    const SVMoreContinued& Stored() const { return *Script().GetMoreContinued(); }
};

} // namespace

// The sheet opens window-modal on the script window with the stored settings; Cancel leaves them
// as they were, lays nothing out and posts nothing; OK with nothing changed keeps every value, yet
// lays the whole script out again, posts "Script Changed" once and marks the document modified.
TEST_F(SCMoreContinuedDialogTest, CancelChangesNothingAndAnUnchangedOkLaysTheScriptOutAgain)
{
    Text().SetSmartQuotes(false);
    core->SetModified(false);
    const SVMoreContinued before = Stored();
    SCMoreContinuedOptions* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->GetDialog().isVisible());
    EXPECT_EQ(sheet->GetDialog().windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->GetDialog().parentWidget(), Window());
    EXPECT_EQ(sheet->GetDialogueBreakBottomOfPageText()->text(), QStringLiteral("(MORE)"));
    EXPECT_EQ(sheet->GetDialogueBreakTopOfNextPageText()->text(), QStringLiteral("(CONT'D)"));
    EXPECT_EQ(sheet->GetSceneBreakBottomOfPageText()->text(), QStringLiteral("(CONTINUED)"));
    EXPECT_EQ(sheet->GetSceneBreakTopOfNextPageText()->text(), QStringLiteral("CONTINUED:"));
    EXPECT_TRUE(sheet->GetDialogueBreakBottomOfPageCheck()->isChecked());
    EXPECT_TRUE(sheet->GetDialogueBreakTopOfNextPageCheck()->isChecked());
    EXPECT_FALSE(sheet->GetSceneBreakBottomOfPageCheck()->isChecked());
    EXPECT_FALSE(sheet->GetSceneBreakTopOfNextPageCheck()->isChecked());
    EXPECT_TRUE(sheet->GetAutomaticCharacterContinuedsCheck()->isChecked());
    EXPECT_FALSE(sheet->GetContinuedNumbCheck()->isChecked());
    EXPECT_EQ(sheet->GetFontLabel()->text(), QStringLiteral("Courier Scrivora 12 pt"));

    QTest::keyClicks(sheet->GetDialogueBreakBottomOfPageText(), QStringLiteral("!"));
    sheet->GetSceneBreakTopOfNextPageCheck()->click();
    QSignalSpy cancelled(&sheet->GetDialog(), &QDialog::finished);
    sheet->GetCancelButton()->click();
    ASSERT_EQ(cancelled.count(), 1);
    EXPECT_EQ(cancelled.at(0).at(0).toInt(), SCMoreContinuedOptions::kCancelled);
    Flush();
    EXPECT_EQ(SheetOf<SCMoreContinuedOptions>(), nullptr);
    EXPECT_TRUE(Stored() == before);
    EXPECT_EQ(Posted(kPaginated), 0);
    EXPECT_EQ(Posted(SVSPDocument::kScriptChanged), 0);
    EXPECT_FALSE(document->IsDocumentEdited());

    sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    QSignalSpy confirmed(&sheet->GetDialog(), &QDialog::finished);
    sheet->GetOkButton()->click();
    ASSERT_EQ(confirmed.count(), 1);
    EXPECT_EQ(confirmed.at(0).at(0).toInt(), SCMoreContinuedOptions::kConfirmed);
    Flush();
    EXPECT_TRUE(Stored() == before);
    EXPECT_GE(Posted(kPaginated), 1);
    EXPECT_EQ(Posted(SVSPDocument::kScriptChanged), 1);
    EXPECT_TRUE(document->IsDocumentEdited());
}

// What the writer sets reaches the script, and the file: an unchecked box leaves its field
// enabled, and the field's text is stored and saved with the mark off.
TEST_F(SCMoreContinuedDialogTest, EveryControlReachesTheScriptAndAnUncheckedMarkKeepsItsText)
{
    SCMoreContinuedOptions* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    struct Mark {
        QCheckBox* check;
        QLineEdit* field;
        int index;
        QString text;
    };
    const Mark marks[] = {
        {sheet->GetDialogueBreakBottomOfPageCheck(), sheet->GetDialogueBreakBottomOfPageText(),
         SVMoreContinued::kDialogueBottom, QStringLiteral("(MORE TO COME)")},
        {sheet->GetDialogueBreakTopOfNextPageCheck(), sheet->GetDialogueBreakTopOfNextPageText(),
         SVMoreContinued::kDialogueTop, QStringLiteral("(CONTINUING)")},
        {sheet->GetSceneBreakBottomOfPageCheck(), sheet->GetSceneBreakBottomOfPageText(), SVMoreContinued::kSceneBottom,
         QStringLiteral("(SCENE GOES ON)")},
        {sheet->GetSceneBreakTopOfNextPageCheck(), sheet->GetSceneBreakTopOfNextPageText(), SVMoreContinued::kSceneTop,
         QStringLiteral("STILL GOING:")},
    };
    std::vector<bool> flags;
    for (const Mark& mark : marks) {
        mark.check->click();
        EXPECT_TRUE(mark.field->isEnabled());
        mark.field->selectAll();
        QTest::keyClicks(mark.field, mark.text);
        flags.push_back(mark.check->isChecked());
    }
    sheet->GetAutomaticCharacterContinuedsCheck()->click();
    sheet->GetContinuedNumbCheck()->click();
    sheet->GetOkButton()->click();
    Flush();

    const auto expectStored = [&](const SVMoreContinued& stored) {
        for (std::size_t k = 0; k < std::size(marks); ++k) {
            SCOPED_TRACE(marks[k].text.toStdString());
            EXPECT_EQ(stored.GetText(marks[k].index), marks[k].text.toStdString());
            EXPECT_EQ(stored.GetFlag(marks[k].index), flags[k]);
        }
        EXPECT_FALSE(stored.GetAutomaticCharacterContinueds());
        EXPECT_TRUE(stored.GetContinuedNumber());
    };
    expectStored(Stored());
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true, true}));
    SaveAndReopen();
    expectStored(Stored());
}

// The CONT'D field shows the text with the document's smart quotes; left as shown, OK keeps the
// stored straight form (the automatic CONT'D matches cues against it); an edited field is taken as
// typed.
TEST_F(SCMoreContinuedDialogTest, TheContinuedFieldShowsSmartQuotesAndAnUntouchedFieldKeepsTheStoredText)
{
    Text().SetSmartQuotes(true);
    SCMoreContinuedOptions* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetDialogueBreakTopOfNextPageText()->text().toStdString(), kCurlyContinued);
    sheet->GetOkButton()->click();
    Flush();
    EXPECT_EQ(Stored().GetDialogueTopText(), "(CONT'D)");

    sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(sheet->GetDialogueBreakTopOfNextPageText(), QStringLiteral("!"));
    sheet->GetOkButton()->click();
    Flush();
    EXPECT_EQ(Stored().GetDialogueTopText(), kCurlyContinued + "!");

    // Smart quotes off: the field shows the straight form of what is stored.
    Text().SetSmartQuotes(false);
    sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetDialogueBreakTopOfNextPageText()->text(), QStringLiteral("(CONT'D)!"));
    sheet->GetOkButton()->click();
    Flush();
    EXPECT_EQ(Stored().GetDialogueTopText(), kCurlyContinued + "!");
}

// The font button runs the common font dialog with identifier 5 on the working font; the chosen
// font shows in the label and is stored on OK; a cancelled font dialog, or Cancel, keeps the
// stored font.
TEST_F(SCMoreContinuedDialogTest, TheFontButtonChoosesTheMarksFontThroughTheCommonFontDialog)
{
    auto made = std::make_unique<ChoosingDialogs>();
    ChoosingDialogs* dialogs = made.get();
    SVCommonDialogFactory::GetInstance(std::move(made));

    SCMoreContinuedOptions* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    dialogs->answer = false;
    sheet->GetFontButton()->click();
    EXPECT_EQ(sheet->GetFontLabel()->text(), QStringLiteral("Courier Scrivora 12 pt"));
    dialogs->answer = true;
    sheet->GetFontButton()->click();
    EXPECT_EQ(dialogs->identifiers, (std::vector<int>{5, 5}));
    EXPECT_EQ(dialogs->opened, (std::vector<std::string>{"Courier Scrivora 12", "Courier Scrivora 12"}));
    EXPECT_EQ(sheet->GetFontLabel()->text(), QStringLiteral("Liberation Mono 14 pt"));
    sheet->GetCancelButton()->click();
    Flush();
    EXPECT_EQ(Stored().GetFont().GetName(), "Courier Scrivora");

    sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    sheet->GetFontButton()->click();
    sheet->GetOkButton()->click();
    Flush();
    EXPECT_EQ(Stored().GetFont().GetName(), "Liberation Mono");
    EXPECT_EQ(Stored().GetFont().GetSize(), 14);
}

// A sheet whose window closes while it is up ends as Cancel and writes nothing, also on a late OK.
TEST_F(SCMoreContinuedDialogTest, ASheetWhoseWindowClosesEndsAsCancel)
{
    const SVMoreContinued before = Stored();
    SCMoreContinuedOptions* sheet = OpenSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(sheet->GetDialogueBreakBottomOfPageText(), QStringLiteral("!"));
    QSignalSpy finished(&sheet->GetDialog(), &QDialog::finished);
    Window()->hide();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.at(0).at(0).toInt(), SCMoreContinuedOptions::kCancelled);
    sheet->Ok();
    EXPECT_TRUE(Stored() == before);
    EXPECT_EQ(Posted(SVSPDocument::kScriptChanged), 0);
    EXPECT_FALSE(document->IsDocumentEdited());
}

// The dialog's working font is the stored one with its name passed through the font-mapping
// manager: the label shows the mapped name, and OK stores it.
TEST_F(SCMoreContinuedDialogTest, TheWorkingFontNameIsTheMappedName)
{
    SVFontMappingMgr::GetInstance(std::make_unique<RenamingFontMapping>());
    SCMoreContinuedOptions* sheet = OpenSheet();
    SVFontMappingMgr::GetInstance(std::make_unique<SVFontMappingMgr>());
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->GetFontLabel()->text(), QStringLiteral("Courier Prime 12 pt"));
    EXPECT_EQ(Stored().GetFont().GetName(), "Courier Scrivora");
    sheet->GetOkButton()->click();
    Flush();
    EXPECT_EQ(Stored().GetFont().GetName(), "Courier Prime");
}
