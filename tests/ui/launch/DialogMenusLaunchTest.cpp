// Replace Character, Edit Bookmarks and Welcome from the running program's menus, as a writer
// chooses them over a script window.
#include "ui/launch/LaunchTestSupport.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/runs/SVParDataInfo.h"
#include "model/scripttext/SVSPText.h"
#include "platform/documents/SCNSDocument.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/recent/SCOnLaunchDialogController.h"
#include "ui/app/recent/SCOnLaunchDialogViewController.h"
#include "ui/dialogs/SCEditBookmarksDialogController.h"
#include "ui/dialogs/SCReplaceCharacterDlgController.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace dialog_menus_launch {

using namespace sv::ui::menus;

bool Choose(SCGalleyTextView& view, int menuID, int id) { return ChooseMenuItem(view, menuID, id); }

TEST(DialogMenusLaunchTest, ReplaceCharacterEditBookmarksAndWelcomeRunFromTheMenus)
{
    const SVTempFolder folder;
    const std::string path = WriteScript(folder.File("Porch.svx"), {{"Scene Heading", "EXT. PORCH - NIGHT"},
                                                                     {"Character", "JOHN"},
                                                                     {"Dialogue", "Where is Mary?"},
                                                                     {"Character", "MARY"},
                                                                     {"Dialogue", "Here, John."}});
    // The steps inside the launch only record what they see; the values are checked after
    // RunLaunch has returned.
    bool replaced = false;
    bool edited = false;
    bool welcomed = false;
    std::string text;
    std::string bookmark;
    bool modified = false;
    bool welcomeShown = false;
    // The launch gets its steps first and then one handler for each dialog, in the order in which
    // the menu choices open them. The Welcome window has no handler and is closed in the steps.
    const int status = RunLaunch(
        {"scrivora", path},
        [&](SCInteractiveLaunch& launch) {
            SCGalleyTextView* view = ScriptView();
            SCNSDocument* document = launch.GetApp().GetDocumentController().GetFrontDocument();
            auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
            // Status 2 ends the launch early and fails the check for 0 below, so a missing view or
            // document does not pass unseen.
            if (!view || !platform)
                return QCoreApplication::exit(2);
            SVSPText& script = *platform->GetSPDocument()->GetScriptText();
            // Puts the bookmark straight into the data of paragraph 0, so that the bookmarks
            // dialog has exactly one row to rename.
            SVParDataInfo::SetParagraphData(*script.GetScriptParagraphDataMgr(), SVParDataInfo::kBookmark, "Porch", 0);
            // Setting up the bookmark must not count as an edit.
            document->GetSCDocument()->SetModified(false);

            // The steps that follow count on the dialog having been answered and its change made
            // by the time the choice returns.
            replaced = Choose(*view, kScriptMenu, 90123);
            // The rename marks the document edited of itself; the bookmarks are seen on their own.
            document->GetSCDocument()->SetModified(false);
            edited = Choose(*view, kEditMenu, 32931);
            text = script.GetText(SVRangeSpec(0, script.GetTextSize()), 0, 0, 0, 0);
            bookmark = SVParDataInfo::GetParagraphDataString(*script.GetScriptParagraphDataMgr(),
                                                             SVParDataInfo::kBookmark, 0);
            // Read before Welcome is chosen, so the flag speaks for the bookmark's rename alone.
            modified = document->IsDocumentEdited();
            welcomed = Choose(*view, kHelpMenu, 90115);
            SCOnLaunchDialogController* welcome = sv::ui::GetOnLaunchDialog();
            // The window may take a few turns of the event loop to appear, so its visibility is
            // awaited. A null controller leaves the flag false.
            welcomeShown = welcome && Await([&] { return welcome->GetWindow().isVisible(); });
            if (welcome)
                welcome->Close();
            // With no edits pending, the quit does not stop at a question about saving.
            document->GetSCDocument()->SetModified(false);
            launch.RequestQuit();
        },
        {[](QDialog& dialog) {
             // A dialog of another kind is left alone, and the checks at the end then miss the
             // change.
             auto* replace = dynamic_cast<SCReplaceCharacterDlgController*>(&dialog);
             if (!replace)
                 return;
             // The first entry of the cast list is JOHN here, as the checks on the text show.
             replace->GetCastListPopUpButton()->setCurrentIndex(0);
             QTest::keyClicks(replace->GetNewNameTextField(), "Jack");
             QTest::mouseClick(replace->GetOkButton(), Qt::LeftButton);
         },
         [](QDialog& dialog) {
             auto* bookmarks = dynamic_cast<SCEditBookmarksDialogController*>(&dialog);
             if (!bookmarks)
                 return;
             EXPECT_EQ(bookmarks->GetBookmarksTable()->count(), 1);
             // The old title is selected first, so that typing replaces "Porch" instead of adding
             // to it.
             bookmarks->GetTitleField()->selectAll();
             QTest::keyClicks(bookmarks->GetTitleField(), "Stoop");
             QTest::mouseClick(bookmarks->GetOkButton(), Qt::LeftButton);
         }});
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(replaced);
    EXPECT_TRUE(edited);
    EXPECT_TRUE(welcomed);
    // The new name is typed as "Jack" but takes the case of each place: the cue JOHN becomes JACK,
    // while "Here, John." becomes "Here, Jack.".
    EXPECT_NE(text.find("JACK"), std::string::npos) << text;
    EXPECT_NE(text.find("Here, Jack."), std::string::npos) << text;
    // The search minds case, so it looks for a cue left unchanged.
    EXPECT_EQ(text.find("JOHN"), std::string::npos) << text;
    EXPECT_EQ(bookmark, "Stoop");
    EXPECT_TRUE(modified) << "the bookmark's rename marks the document edited";
    EXPECT_TRUE(welcomeShown);
}

} // namespace dialog_menus_launch
