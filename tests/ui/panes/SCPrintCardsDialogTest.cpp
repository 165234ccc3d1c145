#include "ui/panes/CardPaneTestSupport.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/print/SVPrintContext.h"
#include "model/panes/printing/SVIndexCardPrinter.h"
#include "platform/SCAnsweringPresenter.h"
#include "support/recording/SVAnsweringPrintDialogs.h"
#include "support/recording/SVRecordingPrintContext.h"
#include "ui/panes/cards/SCPrintCardsAdjustmentDialog.h"
#include "ui/panes/cards/SCPrintCardsDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>

#include <stdexcept>

namespace {

using PrintCardsDialogTest = CardPaneFixture;

void Press(QWidget& dialog, const char* name)
{
    auto* button = dialog.findChild<QAbstractButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    // Near the left edge: a radio button takes clicks on its mark and title only.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(8, button->height() / 2));
}

// Which of the five controls the presets switch are enabled: card size, across, down, frame, grey.
std::vector<bool> Enabled(const SCPrintCardsDialog& sheet)
{
    return {sheet.GetCardSize()->isEnabled(), sheet.GetCardsAcrossPopUp()->isEnabled(),
            sheet.GetCardsDownPopUp()->isEnabled(), sheet.GetFrameCardCheck()->isEnabled(),
            sheet.GetPaintGreyBackGround()->isEnabled()};
}

// A print dialog that fails as a broken printer system would.
class ThrowingPrintDialogs : public SVAnsweringPrintDialogs {
public:
    std::unique_ptr<SVPrintDialog> CreatePrintDialog(SVDocument*) override
    {
        flagWhileAsked = SVGraphics::GetPrintingFlag();
        throw std::runtime_error("no print system");
    }
    bool flagWhileAsked = false;
};

} // namespace

// The sheet opens with one card per sheet, only the card size enabled and 3 across, 5 down in
// the grid's menus; the grid enables its four controls, three per sheet none. The presets never
// change a value: a frame switched on stays on while disabled and the printer still reads it.
// The sheet gets the selected cards in selection order and the script-text flag.
TEST_F(PrintCardsDialogTest, TheLayoutsSwitchTheSheetsControls)
{
    Open(4);
    pane->SelectScene(3);
    pane->AddSceneToSelection(1);
    pane->SetDisplayMode(1);
    SCScopedPresenter presenter;
    bool answered = false;
    presenter.Then([&](QDialog& dialog) {
        auto* sheet = dynamic_cast<SCPrintCardsDialog*>(&dialog);
        ASSERT_NE(sheet, nullptr);
        answered = true;
        EXPECT_EQ(sheet->GetSelectedCards(), (std::list<int>{3, 1}));
        EXPECT_EQ(sheet->GetLayout(), 0);
        EXPECT_EQ(Enabled(*sheet), (std::vector<bool>{true, false, false, false, false}));
        EXPECT_EQ(sheet->GetCardsAcrossPopUp()->currentText(), QStringLiteral("3"));
        EXPECT_EQ(sheet->GetCardsDownPopUp()->currentText(), QStringLiteral("5"));
        EXPECT_EQ(sheet->GetCardsAcross(), 3);
        EXPECT_EQ(sheet->GetCardsDown(), 5);

        Press(*sheet, "layoutChoice2");
        EXPECT_EQ(sheet->GetLayout(), 2);
        EXPECT_EQ(Enabled(*sheet), (std::vector<bool>{false, true, true, true, true}));
        QTest::mouseClick(sheet->GetFrameCardCheck(), Qt::LeftButton, {}, QPoint(8, sheet->GetFrameCardCheck()->height() / 2));
        ASSERT_TRUE(sheet->GetFrameCards());

        Press(*sheet, "layoutChoice1");
        EXPECT_EQ(sheet->GetLayout(), 1);
        EXPECT_TRUE(sheet->IsThreeCardLayout());
        EXPECT_EQ(Enabled(*sheet), (std::vector<bool>{false, false, false, false, false}));
        EXPECT_TRUE(sheet->GetFrameCards()) << "disabled, still on";
        const SVIndexCardPrinter::Settings settings = SVIndexCardPrinter::SettingsOf(*sheet);
        EXPECT_TRUE(settings.frameCard);
        EXPECT_EQ(settings.layout, 1);

        sheet->SelectLayoutChoice(7);
        EXPECT_EQ(sheet->GetLayout(), 1) << "no preset for another number";
        Press(*sheet, "cancelButton");
    });
    pane->Print();
    EXPECT_TRUE(answered);
    EXPECT_EQ(presenter->titles, (std::vector<std::string>{SCPrintCardsDialog::kTitle}));
}

// Adjustments of 0.25 and -0.50 confirmed show so when the adjustment opens again and move the
// three-card area by 18 and -36 points; a cancelled adjustment keeps the values before it; the
// next sheet starts at 0.0 again.
TEST_F(PrintCardsDialogTest, ThePrinterAdjustmentMovesTheThreeCardArea)
{
    Open(4);
    SCScopedPresenter presenter;
    SVIndexCardPrinter::Settings settings;
    presenter.Then([&](QDialog& dialog) {
        auto& sheet = dynamic_cast<SCPrintCardsDialog&>(dialog);
        Press(sheet, "layoutChoice1");
        Press(sheet, "printerAdjustment");
        Press(sheet, "printerAdjustment");
        Press(sheet, "printerAdjustment");
        settings = SVIndexCardPrinter::SettingsOf(sheet);
        Press(sheet, "cancelButton");
    });
    presenter.Then([](QDialog& dialog) {
        auto& adjustment = dynamic_cast<SCPrintCardsAdjustmentDialog&>(dialog);
        EXPECT_EQ(adjustment.GetHorizontalField()->text(), QStringLiteral("0.00"));
        adjustment.GetHorizontalField()->selectAll();
        QTest::keyClicks(adjustment.GetHorizontalField(), QStringLiteral("0.25"));
        adjustment.GetVerticalField()->selectAll();
        QTest::keyClicks(adjustment.GetVerticalField(), QStringLiteral("-0.5"));
        Press(adjustment, "okButton");
    });
    presenter.Then([](QDialog& dialog) {
        auto& adjustment = dynamic_cast<SCPrintCardsAdjustmentDialog&>(dialog);
        EXPECT_EQ(adjustment.GetHorizontalField()->text(), QStringLiteral("0.25"));
        EXPECT_EQ(adjustment.GetVerticalField()->text(), QStringLiteral("-0.50"));
        adjustment.GetHorizontalField()->setValue(1.0);
        Press(adjustment, "cancelButton");
    });
    presenter.Then([](QDialog& dialog) {
        auto& adjustment = dynamic_cast<SCPrintCardsAdjustmentDialog&>(dialog);
        EXPECT_EQ(adjustment.GetHorizontalField()->text(), QStringLiteral("0.25")) << "the cancel kept nothing";
        Press(adjustment, "cancelButton");
    });
    pane->Print();
    EXPECT_EQ(presenter->answers.size(), 0u);
    EXPECT_DOUBLE_EQ(settings.horizontalOffset, 0.25);
    EXPECT_DOUBLE_EQ(settings.verticalOffset, -0.5);

    auto context = std::make_shared<SVRecordingPrintContext>();
    SVIndexCardPrinter printer(nullptr, nullptr, SVPrintContext(context), "cards", &script, {}, 0);
    printer.Configure(settings);
    SVGraphics graphics = SVPrintContext(context).GetGraphics();
    const SVGenericRect<int> area = printer.GetCardArea(graphics);
    EXPECT_EQ(area, (SVGenericRect<int>{126 + 18, 72 - 36, 360, 648}));

    presenter.Then([](QDialog& dialog) {
        auto& sheet = dynamic_cast<SCPrintCardsDialog&>(dialog);
        EXPECT_EQ(sheet.GetHorizontalAdjustment(), 0.0);
        EXPECT_EQ(sheet.GetVerticalAdjustment(), 0.0);
        Press(sheet, "cancelButton");
    });
    pane->Print();
}

// The sheet closes and the printing flag is back however the job ends: a cancelled print dialog
// prints nothing, a failing print system is caught.
TEST_F(PrintCardsDialogTest, TheSheetClosesAndThePrintingFlagIsRestoredOnEveryExit)
{
    Open(4);
    const bool before = SVGraphics::GetPrintingFlag();
    SCScopedPresenter presenter;
    bool closed = false;
    const auto print = [&](QDialog& dialog) {
        Press(dialog, "okButton");
        closed = !dialog.isVisible() && dialog.result() == QDialog::Accepted;
    };

    auto cancelling = std::make_unique<SVAnsweringPrintDialogs>();
    SVAnsweringPrintDialogs& answering = *cancelling;
    answering.confirm = false;
    SVCommonDialogFactory::GetInstance(std::move(cancelling));
    presenter.Then(print);
    pane->Print();
    EXPECT_TRUE(closed);
    ASSERT_EQ(answering.pageCounts.size(), 1u);
    EXPECT_EQ(answering.pageCounts.front(), 12) << "one card per sheet";
    EXPECT_EQ(SVGraphics::GetPrintingFlag(), before);

    auto throwing = std::make_unique<ThrowingPrintDialogs>();
    ThrowingPrintDialogs& failing = *throwing;
    SVCommonDialogFactory::GetInstance(std::move(throwing));
    closed = false;
    presenter.Then(print);
    EXPECT_NO_THROW(pane->Print());
    EXPECT_TRUE(failing.flagWhileAsked);
    EXPECT_TRUE(closed);
    EXPECT_EQ(SVGraphics::GetPrintingFlag(), before);
    SVCommonDialogFactory::Reset();
}
