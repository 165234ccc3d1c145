/*
 * Checks the dialog with the two Format Assistant choices for printing, both run directly and
 * opened through ShowFormatAssistantOptions, and the factory's hook for showing its panel. A test
 * queues a callback on the presenter before it opens the dialog; during the modal run the callback
 * sets the boxes and clicks a button. What was chosen is then read back from the dialog or from
 * SCPrintOptions, whose state is shared by the whole program.
 */
#include "ui/printing/SCFormatAssistantOptionsDialog.h"

#include "core/services/print/SVScriptPrintOptions.h"
#include "model/formatassistant/SVFormatAssistant.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/print/SCPrintOptions.h"
#include "platform/print/SCScriptPrintOptionsSource.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVTempHome.h"
#include "ui/printing/SCPreScanDialog.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The program's Format Assistant factory and print options over preferences in memory, with a
// presenter that answers the dialog; the project's fonts are set up before any widget shows.
class SCFormatAssistantOptionsDialogTest : public GalleyEngineFixture {
protected:
    SCFormatAssistantOptionsDialogTest() {
        SVFormatAssistantFactory::GetInstance(std::make_unique<SCFormatAssistantFactory>());
        SVScriptPrintOptionsSource::GetInstance(std::make_unique<SCScriptPrintOptionsSource>());
        // The preferences member is constructed before this body runs, so loading finds the scoped
        // preferences in place.
        SCPrintOptions::GetInstance().Load();
    }
    ~SCFormatAssistantOptionsDialogTest() override {
        SVScriptPrintOptionsSource::Reset();
        SVFormatAssistantFactory::Reset();
    }

    // Answers the next dialog: the two boxes set, then the button clicked.
    void Answer(bool scan, bool ask, const char* button) {
        // Captured by value, because this function has returned by the time the dialog runs the
        // callback. The button name is kept as a pointer, so pass a string literal.
        presenter->answers.push_back([=](QDialog& dialog) {
            dialog.findChild<QCheckBox*>("scanBeforePrintingCheck")->setChecked(scan);
            dialog.findChild<QCheckBox*>("alwaysAskBeforePrintingCheck")->setChecked(ask);
            dialog.findChild<QPushButton*>(button)->click();
        });
    }

    SVTempHome home;
    SVScopedPreferences preferences;
    SCScopedPresenter presenter;
};

TEST_F(SCFormatAssistantOptionsDialogTest, OKEndsWithZeroAndCancelWithOne) {
    SCFormatAssistantOptionsDialog dialog;
    dialog.SetScanBeforePrinting(true);
    dialog.SetAlwaysAskBeforePrinting(false);
    EXPECT_TRUE(dialog.GetScanBeforePrinting());
    EXPECT_FALSE(dialog.GetAlwaysAskBeforePrinting());
    // Both boxes are turned to the opposite of what the setters gave them, so a dialog that
    // ignored the boxes would be noticed.
    Answer(false, true, "okButton");
    EXPECT_EQ(dialog.RunModal(), 0);
    EXPECT_FALSE(dialog.GetScanBeforePrinting());
    EXPECT_TRUE(dialog.GetAlwaysAskBeforePrinting());
    Answer(true, true, "cancelButton");
    EXPECT_EQ(dialog.RunModal(), 1);
    EXPECT_EQ(dialog.RunModal(), 1); // closed unanswered
    EXPECT_EQ(presenter->titles.front(), "Format Assistant Options");
}

TEST_F(SCFormatAssistantOptionsDialogTest, TheOptionsOpenFromThePrintChoicesAndOnlyOKStoresThem) {
    struct Case {
        bool scan, ask;
        const char* button;
        bool runAfter, askAfter;
    };
    // Both options start on. The cancel row clears both boxes and still expects both on, while the
    // two OK rows each turn off a different one, so mixed-up options would show.
    for (const Case& c : std::vector<Case>{{false, true, "okButton", false, true},
                                           {false, false, "cancelButton", true, true},
                                           {true, false, "okButton", true, false}}) {
        SCPrintOptions::SetRunFormatAssistant(true);
        SCPrintOptions::SetRunFormatAssistantAsk(true);
        bool openedOn = false;
        // The callback runs inside ShowFormatAssistantOptions below, while the local flag it
        // refers to still exists.
        presenter->answers.push_back([&openedOn, c](QDialog& dialog) {
            openedOn = dialog.findChild<QCheckBox*>("scanBeforePrintingCheck")->isChecked() &&
                       dialog.findChild<QCheckBox*>("alwaysAskBeforePrintingCheck")->isChecked();
            dialog.findChild<QCheckBox*>("scanBeforePrintingCheck")->setChecked(c.scan);
            dialog.findChild<QCheckBox*>("alwaysAskBeforePrintingCheck")->setChecked(c.ask);
            dialog.findChild<QPushButton*>(c.button)->click();
        });
        ShowFormatAssistantOptions();
        EXPECT_TRUE(openedOn) << c.button;
        EXPECT_EQ(SCPrintOptions::GetRunFormatAssistant(), c.runAfter) << c.button;
        EXPECT_EQ(SCPrintOptions::GetRunFormatAssistantAsk(), c.askAfter) << c.button;
    }
}

TEST_F(SCFormatAssistantOptionsDialogTest, TheFactoryShowsThePanelItsWindowInstalled) {
    auto* factory = dynamic_cast<SCFormatAssistantFactory*>(SVFormatAssistantFactory::GetInstance().get());
    ASSERT_NE(factory, nullptr);
    // With no panel shower set, the request has to pass without throwing.
    EXPECT_NO_THROW(factory->ShowFormatAssistant());
    int shown = 0;
    // The counter tells one call from none or several.
    factory->SetPanelShower([&shown] { ++shown; });
    factory->ShowFormatAssistant();
    EXPECT_EQ(shown, 1);
}

} // namespace
