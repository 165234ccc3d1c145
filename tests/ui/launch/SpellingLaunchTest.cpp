// Spelling in the running program, autocorrection off: a misspelling typed into the sample script
// is marked, fixed from the right-click menu, and the Spelling panel walks the script to its finished message.
#include "ui/launch/LaunchTestSupport.h"

#include "model/spelling/SpellTestSupport.h"
#include "support/fakes/SVPickingContextMenus.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/SVBuildTreePaths.h"
#include "support/SVShortcutClick.h"
#include "support/scoped/SVTempFolder.h"

#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/spelling/SVSpellCheckedTextPane.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/windows/SCNSWindow.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "platform/commands/SCCommandRoad.h"
#include "ui/menus/SCScriptContextMenu.h"
#include "ui/spelling/SCSpellCheckDialog.h"
#include "ui/spelling/SCSpellingController.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

namespace {

constexpr int kSpellingCommand = 1410;

// A right click at the offset of the view's text through the script's context menu.
void RightClickAt(SCGalleyTextView& view, int offset) {
    const SVGenericRect<int> caret = view.GetGalleyText()->GetCaretRect(SVPositionSpec(offset));
    const SVGenericPoint<int> point{caret.x + 2, caret.y + caret.height / 2};
    SCScriptContextMenu menu(point, point, *view.GetDisplayPane(), view);
    menu.PrepareSelection();
    menu.Show();
    QApplication::processEvents();
}

} // namespace

TEST(SpellingLaunchTest, ATypedMisspellingIsMarkedAndFixedFromTheMenuAndThePanelWalksToTheEnd) {
    const SVTempFolder folder;
    const std::string script = folder.File("Sample Script.svx");
    std::filesystem::copy_file(sv::buildtree::SourceResources() + "/Samples/Sample Script.svx", script);
    std::string marked;
    std::string fixed;
    bool offered = false;
    std::string finished;
    bool closed = false;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = ScriptView();
        if (!view)
            return QCoreApplication::exit(2);
        SVPreferences().SetBool(sv::prefs::kAutocorrect, false);
        QWidget* window = view->window();
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        view->setFocus();
        // At the start of the script, in its first scene heading, which shows in capitals: the
        // suggestions come in capitals too.
        SVGalleyText& text = *view->GetGalleyText();
        const int at = 0;
        text.SetSelection(SVRangeSpec(at), false);
        QTest::keyClicks(view, "Teh ");
        // The checker's tick marks the word.
        Await([&] { return spelltest::Marks(text, at, at + 4) == "~~~."; });
        marked = spelltest::Marks(text, at, at + 4);

        SVPickingContextMenus menus;
        RightClickAt(*view, at + 1);
        for (int id = SVSpellCheckedTextPane::kFirstSuggestionCommand; id <= SVSpellCheckedTextPane::kLastSuggestionCommand; ++id)
            if (const SVContextMenuItem::Ptr item = menus.Find(id); item && item->GetTitle().GetText() == "THE") {
                offered = true;
                menus.choice = id;
            }
        RightClickAt(*view, at + 1);
        fixed = text.GetText(SVRangeSpec(at, at + 4), 0, 0, 0, 0);

        // Edit → Spelling... walks the script from its start, ignoring every finding; the end of
        // the script asks whether to go on from the beginning (yes), then says it is done.
        SVScopedDialogFactory<> alerts;
        alerts->answer = 2;
        text.SetSelection(SVRangeSpec(0), false);
        launch.GetApplication().GetCommandRoad().PerformCommandWithID(kSpellingCommand);
        SCSpellCheckDialog& panel = SCSpellCheckDialog::GetSpellCheckDialog();
        for (int guard = 0; guard < 200 && panel.IsVisible() && !panel.GetController().WalkFinished(); ++guard)
            panel.GetController().StartSkip();
        if (!alerts->alerts.empty())
            finished = alerts->alerts.back().message;
        closed = !panel.IsVisible();
        // Saved, so that quitting asks nothing.
        window->activateWindow();
        (void)QTest::qWaitForWindowActive(window);
        view->setFocus();
        ClickShortcut(view, Qt::Key_S, Qt::ControlModifier);
        SVPreferences().SetBool(sv::prefs::kAutocorrect, true);
        launch.RequestQuit();
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(marked, "~~~.");
    EXPECT_TRUE(offered);
    EXPECT_EQ(fixed, "THE ");
    EXPECT_EQ(finished, "The spelling check is complete.");
    EXPECT_TRUE(closed);
}
