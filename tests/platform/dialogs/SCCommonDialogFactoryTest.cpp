/*
 * Drives the font dialogs, the progress dialogs and the user liaison. The fixture's factory asks a
 * function for the current text, and the fake text records the changes sent to it, so a test sees
 * exactly which font fields a confirmed dialog passes on. SCScopedPresenter answers each dialog
 * and keeps its title and whether it was modal. One test also swaps the display manager and sets a
 * pane test, which together decide whether the script font dialog or the plain one runs.
 */
#include "platform/dialogs/SCCommonDialogFactory.h"

#include "core/services/dialogs/SVIndeterminateProgressDlg.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayPane.h"
#include "core/text/formats/SVFontDesc.h"
#include "platform/SCAnsweringPresenter.h"
#include "platform/dialogs/SCUserLiason.h"
#include "platform/progress/SCIndeterminateProgressDlg.h"
#include "platform/progress/SCIndeterminateProgressDlgController.h"
#include "support/fakes/SVFakeText.h"
#include "support/scoped/SVScopedTypingState.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A text whose selection has one format and that keeps the changes applied to it.
class FormattedText : public SVFakeText {
public:
    SVFontDesc GetFontDesc(const SVRangeSpec&) const override { return format; }
    // Records the change but leaves format alone, so the next dialog opens on the same format as
    // before.
    void SetFontDesc(const SVFontDesc& desc, const SVRangeSpec&, bool undoable) override {
        changes.push_back(desc);
        undoables.push_back(undoable);
    }

    SVFontDesc format;
    std::vector<SVFontDesc> changes;
    // Runs parallel to changes, with one entry for each call.
    std::vector<bool> undoables;
};

class SCFontDialogTest : public testing::Test {
protected:
    // The function reads target when it is called, so a test can set it to null after the factory
    // is built.
    SCFontDialogTest() : factory([this] { return target; }) {
        text.format.SetName("Courier Scrivora");
        text.format.SetSize(12);
        text.format.SetStyle(SCCommonDialogFactory::kUnderline);
    }

    SVScopedTypingState typing;
    SCScopedPresenter presenter;
    FormattedText text;
    SVTextInterface* target = &text;
    // Declared last, so it is built after the text and target that its function reads, and
    // destroyed before them.
    SCCommonDialogFactory factory;
};

} // namespace

TEST_F(SCFontDialogTest, ConfirmedDialogAppliesOnlyWhatTheWriterChanged) {
    text.format.SetName("DejaVu Sans"); // a family with a bold face
    QFont opened;
    presenter.Then([&](QDialog& dialog) {
        auto& fonts = static_cast<QFontDialog&>(dialog);
        opened = fonts.currentFont();
        // Family and size equal those the dialog opened with, so the style is the only difference
        // left to report.
        QFont chosen = QFontDatabase::font(opened.family(), QStringLiteral("Bold"), 12);
        chosen.setUnderline(false);
        fonts.setCurrentFont(chosen);
        fonts.accept();
    });
    EXPECT_EQ(factory.RunScriptFontDialog(), 1);
    EXPECT_EQ(opened.family(), "DejaVu Sans");
    EXPECT_EQ(opened.pointSize(), 12);
    EXPECT_FALSE(opened.bold());
    EXPECT_FALSE(opened.italic()) << "the dialog opens on the selection's own face";
    EXPECT_TRUE(opened.underline());
    ASSERT_EQ(text.changes.size(), 1u);
    const SVFontDesc& change = text.changes[0];
    // Setting the name again would overwrite the document's own font name, so an unchanged family
    // has to stay marked as not valid.
    EXPECT_FALSE(change.IsFontValid()) << "the family was not changed: the document keeps its font name";
    EXPECT_FALSE(change.IsSizeValid());
    // Valid bits mark what changed, style bits the new state. Bold went on, so it is set in both;
    // underline went off, so it is valid but clear. Italic did not change and stays out of the
    // mask.
    EXPECT_EQ(change.GetValidStyles(), SCCommonDialogFactory::kBold | SCCommonDialogFactory::kUnderline);
    EXPECT_EQ(change.GetStyle() & (SCCommonDialogFactory::kBold | SCCommonDialogFactory::kUnderline),
              SCCommonDialogFactory::kBold);
    EXPECT_EQ(text.undoables, (std::vector<bool>{true}));
    EXPECT_EQ(presenter->modalWhileShown, (std::vector<bool>{true}));
}

TEST_F(SCFontDialogTest, SizeChangeAndCancelAndNoText) {
    presenter.Then([](QDialog& dialog) {
        auto& fonts = static_cast<QFontDialog&>(dialog);
        QFont chosen = fonts.currentFont();
        chosen.setPointSize(14);
        fonts.setCurrentFont(chosen);
        fonts.accept();
    });
    EXPECT_EQ(factory.RunScriptFontDialog(), 1);
    ASSERT_EQ(text.changes.size(), 1u);
    EXPECT_TRUE(text.changes[0].IsSizeValid());
    EXPECT_EQ(text.changes[0].GetSize(), 14);
    // With the size alone changed, no style bit may be marked, or applying the change would reset
    // styles in the text.
    EXPECT_EQ(text.changes[0].GetValidStyles(), 0u);

    presenter.Then([](QDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(factory.RunScriptFontDialog(), 0);
    // Still the one change from the confirmed dialog: the cancelled one sends nothing.
    EXPECT_EQ(text.changes.size(), 1u);

    target = nullptr;
    EXPECT_EQ(factory.RunScriptFontDialog(), 0);
    // The two titles are those of the confirmed and the cancelled dialog; the call without a text
    // adds none.
    EXPECT_EQ(presenter->titles.size(), 2u) << "no dialog without a text";
}

// The font dialog of a caller that keeps the font (the MORE and CONT'D marks) opens on that font,
// whatever the text's selection holds, and hands the chosen family, size and style back to it,
// keeping the other style bits; cancelled, the font stays. The text is never changed.
TEST_F(SCFontDialogTest, ChooseFontHandsTheChosenFontBackAndChangesNoText) {
    SVFontDesc font;
    font.SetName("DejaVu Sans");
    font.SetSize(10);
    // The bit 0x100 is outside what the dialog reports, so it has to come through untouched.
    font.SetStyle(SCCommonDialogFactory::kItalic | 0x100);
    QFont opened;
    presenter.Then([&](QDialog& dialog) {
        auto& fonts = static_cast<QFontDialog&>(dialog);
        opened = fonts.currentFont();
        QFont chosen = QFontDatabase::font(QStringLiteral("DejaVu Sans"), QStringLiteral("Bold"), 14);
        chosen.setUnderline(true);
        fonts.setCurrentFont(chosen);
        fonts.accept();
    });
    EXPECT_TRUE(factory.ChooseFont(5, font));
    EXPECT_EQ(opened.family(), "DejaVu Sans");
    EXPECT_EQ(opened.pointSize(), 10);
    EXPECT_TRUE(opened.italic());
    EXPECT_EQ(font.GetName(), "DejaVu Sans");
    EXPECT_EQ(font.GetSize(), 14);
    // Italic is gone because the chosen face is bold and upright; bold and underline come from the
    // dialog, and 0x100 from the old style.
    EXPECT_EQ(font.GetStyle(), SCCommonDialogFactory::kBold | SCCommonDialogFactory::kUnderline | 0x100);
    EXPECT_EQ(presenter->titles, (std::vector<std::string>{"Font"}));

    presenter.Then([](QDialog& dialog) { dialog.reject(); });
    EXPECT_FALSE(factory.ChooseFont(5, font));
    // The font is passed by reference, and the cancelled run leaves the 14 points of the first
    // one.
    EXPECT_EQ(font.GetSize(), 14);
    EXPECT_TRUE(text.changes.empty());
}

namespace {

// A display manager whose active pane is the one given (none for null).
class OnePaneDisplay : public SVDisplayMgr {
public:
    // The pane is borrowed, so it has to outlive this manager.
    explicit OnePaneDisplay(SVDisplayPane* pane) : mPane(pane) {}
    SVScriptInterface* GetCurrentScript() override { return nullptr; }
    SVDisplayPane* GetActivePane() override { return mPane; }

private:
    SVDisplayPane* mPane;
};

} // namespace

TEST_F(SCFontDialogTest, TheScriptFontDialogRunsAsThePlainOneWhileTheActivePaneShowsNoScriptText) {
    SVDisplayPane scriptPane;
    SVDisplayPane cardsPane;
    // Panes are told apart by address alone, so two plain ones are enough.
    factory.SetPaneTest([&scriptPane](SVDisplayPane& pane) { return &pane == &scriptPane; });
    SVFontDesc given;
    given.SetName("DejaVu Serif");
    given.SetSize(20);
    // One call: the active pane, the identifier and font passed in, then the title expected and
    // the font the dialog should open on.
    struct Case {
        SVDisplayPane* active;
        int identifier;
        const SVFontDesc* desc;
        const char* title;
        bool opensOnGiven; // else on the selection's format
    };
    // Identifier 2 keeps the script dialog over the script pane or with no pane at all. Over the
    // cards pane it becomes the plain dialog and the font passed in is dropped, so it opens on the
    // selection. Identifier 1 is plain from the start and keeps its font.
    const Case cases[] = {
        {&cardsPane, 2, nullptr, "Font", false},
        {&cardsPane, 2, &given, "Font", false},
        {&scriptPane, 2, &given, "Script Font", true},
        {nullptr, 2, nullptr, "Script Font", false},
        {&cardsPane, 1, &given, "Font", true},
    };
    for (const Case& row : cases) {
        // Replaces the manager of the row before, so each row has its own active pane.
        SVDisplayMgr::GetInstance(std::make_unique<OnePaneDisplay>(row.active));
        QString opened;
        presenter.Then([&opened](QDialog& dialog) {
            opened = static_cast<QFontDialog&>(dialog).currentFont().family();
            dialog.reject();
        });
        // Identifier 2 without a font goes through RunScriptFontDialog, so both entry points are
        // covered. The answer rejects each dialog, hence 0.
        EXPECT_EQ(row.identifier == 2 && !row.desc ? factory.RunScriptFontDialog()
                                                   : factory.RunFontDialog(row.identifier, row.desc),
                  0);
        ASSERT_FALSE(presenter->titles.empty());
        EXPECT_EQ(presenter->titles.back(), row.title) << row.identifier;
        // The selection's family is another one, so DejaVu Serif shows that the dialog opened on
        // the font passed in.
        EXPECT_EQ(opened == QStringLiteral("DejaVu Serif"), row.opensOnGiven) << opened.toStdString();
    }
    // The manager points to panes that are locals of this test, so it has to go before they do.
    SVDisplayMgr::Reset();
    // With null as the last argument the identifier stays 2, even over the cards pane.
    EXPECT_EQ(SCCommonDialogFactory::FontDialogIdentifier(2, &cardsPane, nullptr), 2);
}

TEST(SCCommonDialogFactoryTest, MakesModalAndModelessIndeterminateProgressDialogs) {
    SCCommonDialogFactory factory;
    const std::unique_ptr<SVIndeterminateProgressDlg> modal =
        factory.NewModalIndeterminateProgressDialog("Importing", "Reading the PDF file", 1);
    const std::unique_ptr<SVIndeterminateProgressDlg> modeless =
        factory.NewIndeterminateProgressDialog("Exporting", "Writing pages", 0);
    // Modality is read from the platform class's controller, hence the casts; neither dialog has
    // to be shown.
    EXPECT_TRUE(static_cast<SCIndeterminateProgressDlg&>(*modal).GetController().IsModal());
    EXPECT_FALSE(static_cast<SCIndeterminateProgressDlg&>(*modeless).GetController().IsModal());
    EXPECT_TRUE(modal->IsCancellable());
    EXPECT_EQ(modeless->GetTitle(), "Exporting");
}

TEST(SCUserLiasonTest, BeepsAndLeavesTheMacroPromptToTheTextView) {
    // Has to come first, so that GetInstance finds the platform's liaison installed and the cast
    // below succeeds.
    sv::platform::InstallUserLiason();
    const SVUserLiason::Holder& liaison = SVUserLiason::GetInstance();
    ASSERT_NE(dynamic_cast<SCUserLiason*>(liaison.get()), nullptr);
    EXPECT_NO_THROW(liaison->Beep(0));
    // The prompt calls give no result to inspect, so they only have to return without throwing.
    EXPECT_NO_THROW(liaison->ShowMacroPrompt("Tab for \"CONTINUOUS\"", SVGenericRect<int>(10, 10, 80, 14)));
    EXPECT_NO_THROW(liaison->HideMacroPrompt());
}
