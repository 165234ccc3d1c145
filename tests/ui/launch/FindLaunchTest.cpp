// The find window and the split panes in the running program: Use Selection for Find takes the
// selection up without its trailing blank, Edit → Find replaces every "INT." of the sample script as one undo step, Find Next
// follows the find text, and a panel made by a split checks its spelling as the first one does.
#include "ui/launch/LaunchTestSupport.h"

#include "model/spelling/SpellTestSupport.h"
#include "support/SVBuildTreePaths.h"
#include "support/scoped/SVTempFolder.h"

#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/find/SVFindDialogHolder.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/textpanes/SCGalleyTextPP.h"
#include "model/windows/SVSplitView.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/windows/SCNSWindow.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/find/SCFindController.h"
#include "ui/find/SCFindDialog.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/windows/split/SCSPSplitView.h"
#include "ui/windows/split/SCSplitView.h"
#include "ui/windows/views/SCTextView.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Runs the program twice on a copy of the sample script and works it through command IDs,
// keystrokes and button clicks. Each test hands RunLaunch a lambda that runs inside the event
// loop, stores what it sees in locals of the test, and leaves the expectations to read them once
// the loop has ended. A status of 2 or 3 means a view, dialog or field the steps depend on was not
// found. Otherwise the lambda must end in QuitUnchanged, or the loop runs on until RunLaunch's
// time limit.
constexpr int kFindCommand = 1400;
constexpr int kFindNextCommand = 1401;
constexpr int kUseSelectionForFindCommand = 1405;
constexpr int kUndoCommand = 11;

// Returns the text as a string of its own, so a copy taken before an edit can be compared with the
// text after it.
std::string WholeText(SVGalleyText& text) { return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0); }

// Counts matches that don't overlap, as the search goes on behind each match: "aa" is found once
// in "aaa". The word must not be empty, or the search would never move forward.
int Occurrences(const std::string& text, const std::string& word) {
    int count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + word.size()))
        ++count;
    return count;
}

// The tests edit the script, so they open a copy and leave the sample in the source tree alone.
// copy_file throws when the source is missing or the target exists, so a folder takes one copy.
std::string SampleCopy(const SVTempFolder& folder) {
    const std::string script = folder.File("Sample Script.svx");
    std::filesystem::copy_file(sv::buildtree::SourceResources() + "/Samples/Sample Script.svx", script);
    return script;
}

// The window is activated first because a widget gets the keyboard focus only in the active
// window. A wait that times out is ignored and the test goes on.
void FocusView(SCGalleyTextView& view) {
    QWidget* window = view.window();
    window->activateWindow();
    (void)QTest::qWaitForWindowActive(window);
    view.setFocus();
}

// The script taken as unchanged, so that quitting asks nothing, then the quit road.
void QuitUnchanged(SCInteractiveLaunch& launch, const std::string& script) {
    if (SCNSDocument* document = launch.GetApp().GetDocumentController().FindDocumentForPath(script))
        document->UpdateChangeCount(2);
    launch.RequestQuit();
}

} // namespace

TEST(FindLaunchTest, ReplaceAllFromEditFindIsOneUndoStep) {
    const SVTempFolder folder;
    const std::string script = SampleCopy(folder);
    int before = 0;
    // This and the flags below start at values the expectations refuse, so a lambda that stops
    // early can't pass by default.
    int after = -1;
    std::string result;
    bool restored = false;
    bool findNextWithoutText = true;
    bool findNextWithText = false;
    std::string selectionTaken;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = ScriptView();
        auto* find = dynamic_cast<SCFindDialog*>(SVFindDialogHolder::GetFindDialog());
        if (!view || !find)
            return QCoreApplication::exit(2);
        SCCommandRoad& road = launch.GetApplication().GetCommandRoad();
        SVGalleyText& text = *view->GetGalleyText();
        // Taken before the first change; the undo is measured against this text.
        const std::string original = WholeText(text);
        before = Occurrences(original, "INT.");
        FocusView(*view);
        QAction* findNext = road.GetRegistry().Find(kFindNextCommand);
        // Has to come before Use Selection for Find, which supplies a find text and would turn the
        // item on.
        findNextWithoutText = findNext && road.ValidateAction(findNext);
        // Edit → Use Selection for Find over the first heading's "EXT. " takes "EXT." up.
        view->GetDisplayPane()->SetSelection(SVRangeSpec(0, 5), false);
        road.PerformCommandWithID(kUseSelectionForFindCommand);
        // Read before the find field is typed into, as that changes the find text.
        selectionTaken = find->GetFindText();

        // Edit → Find..., the texts typed into the fields, then Replace All.
        road.PerformCommandWithID(kFindCommand);
        QWidget* panel = find->GetWindow().GetWindow();
        Await([&] { return panel->isVisible(); });
        auto* findField = panel->findChild<QComboBox*>("findField");
        auto* replaceField = panel->findChild<QComboBox*>("replaceField");
        if (!findField || !replaceField)
            return QCoreApplication::exit(3);
        // keyClicks adds to what a field holds, so anything left in it would become part of the
        // search text.
        findField->clearEditText();
        QTest::keyClicks(findField, "INT.");
        QTest::keyClicks(replaceField, "EXT.");
        panel->findChild<QPushButton*>("replaceAllButton")->click();
        // Counted without processing events in between, so Replace All has to finish within the
        // click.
        after = Occurrences(WholeText(text), "INT.");
        result = panel->findChild<QLabel*>("result")->text().toStdString();
        findNextWithText = road.ValidateAction(findNext);

        // One undo brings every occurrence back.
        FocusView(*view);
        // The undo command is sent just once. If each replacement were its own step, only the last
        // would come back and the comparison below would fail.
        road.PerformCommandWithID(kUndoCommand);
        restored = WholeText(text) == original;
        QuitUnchanged(launch, script);
    });
    EXPECT_EQ(status, 0);
    // With a single occurrence, one undo would prove nothing about grouping, so the sample must
    // hold at least two.
    EXPECT_GT(before, 1);
    EXPECT_EQ(after, 0);
    // The panel must report the number counted beforehand: 12 occurrences would read "12
    // replaced".
    EXPECT_EQ(result, std::to_string(before) + " replaced");
    EXPECT_TRUE(restored);
    EXPECT_EQ(selectionTaken, "EXT.");
    EXPECT_FALSE(findNextWithoutText);
    EXPECT_TRUE(findNextWithText);
}

TEST(FindLaunchTest, APanelMadeBySplittingChecksItsSpellingUntilItGoes) {
    const SVTempFolder folder;
    const std::string script = SampleCopy(folder);
    bool checked = false;
    std::string marked;
    bool released = false;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* first = ScriptView();
        auto* splitter = first ? first->window()->findChild<SCSPSplitView*>() : nullptr;
        SCSplitView* split = splitter ? splitter->GetMacSplitView() : nullptr;
        // A missing view or splitter is passed down the chain above as null, so this one test
        // covers them all.
        if (!split)
            return QCoreApplication::exit(2);
        // Autocorrect could change the misspelled word once the blank ends it, and there would be
        // nothing left to mark.
        SVPreferences().SetBool(sv::prefs::kAutocorrect, false);
        split->SetSplitMode(SVSplitView::kStacked);
        // Fetched only after the split mode is set, since the second view comes from the split.
        auto* second = dynamic_cast<SCTextView*>(split->GetSecondView());
        auto* pane = second ? dynamic_cast<SCGalleyTextPP*>(second->GetPane()) : nullptr;
        SCGalleyTextView* view = second ? second->GetGalleyTextView() : nullptr;
        if (!pane || !view)
            return QCoreApplication::exit(3);
        checked = pane->GetAutoSpellChecker() != nullptr;

        // Typed into the new panel, the misspelling is marked by the checker's tick.
        FocusView(*view);
        SVGalleyText& text = *view->GetGalleyText();
        // Puts the caret at the start, so the four typed characters take offsets 0 to 4, the range
        // the marks are read from.
        text.SetSelection(SVRangeSpec(0), false);
        QTest::keyClicks(view, "Teh ");
        // The marks come some time after the typing, so events are processed until they show. On a
        // timeout the next line still records what is there, and the failed expectation prints it.
        Await([&] { return spelltest::Marks(text, 0, 4) == "~~~."; });
        marked = spelltest::Marks(text, 0, 4);

        // Unsplitting lets the inactive panel go with its checker, the first keeps its own.
        first->setFocus();
        // The focus has to be in the first panel by now, because unsplitting drops the inactive
        // one.
        split->SetSplitMode(SVSplitView::kNotSplit);
        auto* kept = dynamic_cast<SCTextView*>(split->GetFirstView());
        auto* keptPane = kept ? dynamic_cast<SCGalleyTextPP*>(kept->GetPane()) : nullptr;
        // True only when the second view is gone and the remaining pane still has a checker;
        // losing both would fail as well.
        released = !split->GetSecondView() && keptPane && keptPane->GetAutoSpellChecker();
        SVPreferences().SetBool(sv::prefs::kAutocorrect, true);
        QuitUnchanged(launch, script);
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(checked);
    // One sign per character: three marked letters of "Teh", then a dot for the unmarked blank.
    EXPECT_EQ(marked, "~~~.");
    EXPECT_TRUE(released);
}
