// The writer's script tools from the running program's menus over a script window: a paragraph
// reformatted in the palette, a name of the shipped names database added to the characters, a
// macro defined, and an omitted scene opened in its window, edited and saved with the script.
#include "ui/launch/LaunchTestSupport.h"

#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCharacter.h"
#include "model/documents/SVSPDocument.h"
#include "model/elements/SVElement.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"
#include "model/script/SVScript.h"
#include "model/script/scenes/SVScene.h"
#include "model/scripttext/SVSPText.h"
#include "platform/documents/SCNSDocument.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/dialogs/tools/SCMacrosDialogController.h"
#include "ui/dialogs/tools/SCNamesDatabaseDialogController.h"
#include "ui/dialogs/tools/SCOmittedSceneWindow.h"
#include "ui/dialogs/tools/SCReformatDialog.h"
#include "ui/dialogs/tools/SCReformatDialogController.h"
#include "ui/menus/SCMenuTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace script_tools_launch {

using namespace sv::ui::menus;

// Returns the first visible top-level widget of the given class, or null. The visibility test
// matters because a closed or hidden window may still exist and would otherwise be taken for an
// open one.
template <class Window>
Window* FindWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* found = dynamic_cast<Window*>(widget); found && found->isVisible())
            return found;
    return nullptr;
}

// Reads the saved script unchanged, byte for byte. A file that can't be opened gives an empty
// string, which the search for the omitted scene then reports.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScriptToolsLaunchTest, AWriterReformatsAddsANameDefinesAMacroAndEditsAnOmittedScene)
{
    const SVTempFolder folder;
    // Each pair is an element and its text. JOHN starts as Action, so turning it into Character is
    // a real change, and the two headings give a second scene that can be omitted while the first
    // stays.
    const std::string path = WriteScript(folder.File("Road.svx"), {{"Action", "JOHN"},
                                                                    {"Dialogue", "Where now?"},
                                                                    {"Scene Heading", "EXT. ROAD - NIGHT"},
                                                                    {"Action", "A car waits."},
                                                                    {"Scene Heading", "INT. CAR - NIGHT"},
                                                                    {"Action", "Quiet."}});
    // Every step records its outcome here and the checks follow after the launch. The starting
    // values all fail those checks, so a step that is skipped because a menu item or window wasn't
    // found is reported.
    std::string reformatted;
    bool namesFound = false;
    bool nameAdded = false;
    std::string macroName;
    bool modifiedByMacros = false;
    bool markerSelected = false;
    bool sceneOpened = false;
    bool modifiedByScene = false;
    bool saved = false;
    const int status = RunLaunch(
        {"scrivora", path},
        [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = ScriptView();
        SCNSDocument* document = launch.GetApp().GetDocumentController().GetFrontDocument();
        auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
        // A non-null platform also means that document is non-null, which is why document is used
        // further down without another check.
        if (!view || !platform)
            return QCoreApplication::exit(2);
        SVSPText& text = *platform->GetSPDocument()->GetScriptText();
        SVScript& script = *platform->GetSPDocument()->GetScript();
        // Puts the caret in the first paragraph, the one the palette is to reformat.
        text.SetSelection(SVRangeSpec(0, 0), true);

        // Tools → Reformat...: the first paragraph becomes a character cue.
        if (ChooseMenuItem(*view, kToolsMenu, 1414)) {
            SCReformatDialog* dialog = SCReformatDialog::GetShared();
            SCReformatDialogController* palette = dialog ? &dialog->GetController() : nullptr;
            if (palette && Await([&] { return palette->isVisible(); })) {
                palette->UpdateWindow();
                const SVElementList& elements = script.GetElementList();
                QListWidget& rows = *palette->GetElementsTable();
                // Uses the element's index in the script's list as its row, so the table must show
                // the elements in that same order. The dereference needs an element named
                // "Character" to exist.
                QListWidgetItem* row = rows.item(elements.IndexOf(*elements.FindElement("Character")));
                if (row) {
                    // The row's rectangle is measured in the viewport. If the row were scrolled
                    // out of view, the centre would lie outside the viewport and the click would
                    // miss it.
                    rows.scrollToItem(row);
                    QTest::mouseClick(rows.viewport(), Qt::LeftButton, {}, rows.visualItemRect(row).center());
                }
                // Taken from the script's text and not from the palette, so it shows that the
                // paragraph itself changed.
                reformatted = text.GetElementAt(SVRangeSpec(0)).GetName();
                palette->close();
            }
        }

        // Tools → Names Database...: the names beginning "ma", the first added to the characters.
        if (ChooseMenuItem(*view, kToolsMenu, 1450)) {
            auto* names = FindWindow<SCNamesDatabaseDialogController>();
            if (names) {
                QTest::keyClicks(names->GetNameTextField(), "ma");
                QTest::keyClick(names->GetNameTextField(), Qt::Key_Return);
                QListWidget& found = *names->GetLookUpTable();
                // The count is tested first, so item(0) exists by the time its text is read.
                namesFound = found.count() > 3 && found.item(0)->text() == "Madeleine";
                if (namesFound && names->GetAddToCuewiseButton()->isEnabled()) {
                    QTest::mouseClick(found.viewport(), Qt::LeftButton, {}, found.visualItemRect(found.item(0)).center());
                    QTest::mouseClick(names->GetAddToCuewiseButton(), Qt::LeftButton);
                    // Looks through the whole character list, as the new name may stand beside
                    // others such as the cue made above.
                    for (const SVCharacter& character : text.GetCuewiseLists().GetCharacters())
                        nameAdded |= character.GetName() == "Madeleine";
                }
                names->hide();
            }
        }

        // Script → Macros...: the first macro named; OK marks the script window edited.
        document->GetSCDocument()->SetModified(false);
        (void)Await([&] { return !view->window()->isWindowModified(); });
        // This dialog is looked up among the children of the script's window, unlike the names
        // window, which is searched for among the top-level widgets.
        if (ChooseMenuItem(*view, kScriptMenu, 1308)) {
            auto* macros = view->window()->findChild<SCMacrosDialogController*>();
            if (macros && Await([&] { return macros->isVisible(); }) && macros->GetMacroTable()->count() > 0) {
                // Selects the present title so that typing replaces it. Otherwise "Fade" would be
                // added to whatever the field already holds.
                macros->GetMacroTitle()->selectAll();
                QTest::keyClicks(macros->GetMacroTitle(), "Fade");
                QTest::mouseClick(macros->GetOkButton(), Qt::LeftButton);
                macroName = text.GetMacros().empty() ? std::string() : text.GetMacros()[0].GetName();
                // The modified state was cleared just before the dialog was opened, so a true
                // value here comes from the macro step and not from the reformatting or the added
                // name.
                modifiedByMacros = Await([&] { return view->window()->isWindowModified(); });
            }
        }

        // The second scene omitted, opened by a double-click on its marker, edited, closed, saved.
        script.ForceBuildSceneList();
        // Scenes count from 0, so this is "INT. CAR - NIGHT". The list is rebuilt first, so that
        // the index refers to the scenes as the text now stands.
        script.GetScene(1).Omit();
        int markerAt = 0;
        text.FindEmbeddedRef(markerAt, kEmbeddedOmittedScene);
        // Clears any change left by omitting the scene, so that the edited state awaited later can
        // be put down to the scene window.
        document->GetSCDocument()->SetModified(false);
        FocusScriptView(*view);
        // Handling one event may post others, such as layout and then painting. A few rounds let
        // the marker settle in its place before the click is aimed at it.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        // The kind is checked first, so a search that found no marker doesn't lead to a
        // double-click on some other part of the text.
        markerSelected = text.GetEmbeddedRef(markerAt).GetKind() == kEmbeddedOmittedScene &&
                         DoubleClickObject(*view, text, markerAt);
        SCOmittedSceneWindow* scene = nullptr;
        // The condition also stores the window it finds, so scene is ready for use once this
        // succeeds and stays null otherwise.
        sceneOpened = Await([&] { return (scene = FindWindow<SCOmittedSceneWindow>()) != nullptr; });
        if (scene) {
            scene->activateWindow();
            (void)QTest::qWaitForWindowActive(scene);
            scene->GetTextView()->setFocus();
            // With the caret at the very start, the typed "Later " goes in front of the heading,
            // which gives the "Later INT. CAR - NIGHT" looked for in the file.
            scene->GetText()->SetSelection(SVRangeSpec(0, 0), false);
            QTest::keyClicks(scene->GetTextView(), "Later ");
            scene->close();
            // The window writes the scene back once its close has ended.
            modifiedByScene = Await([&] { return document->IsDocumentEdited(); });
            // File → Save.
            saved = ChooseMenuItem(*view, kFileMenu, 5) && Await([&] { return !document->IsDocumentEdited(); });
        }
        // If an earlier step failed, the script may still be marked as modified. Clearing the mark
        // keeps the quit from stopping at the close question.
        document->GetSCDocument()->SetModified(false);
        launch.RequestQuit();
        });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(reformatted, "Character");
    EXPECT_TRUE(namesFound);
    EXPECT_TRUE(nameAdded);
    EXPECT_EQ(macroName, "Fade");
    EXPECT_TRUE(modifiedByMacros) << "the macros' OK shows the script window edited";
    EXPECT_TRUE(markerSelected) << "the scene is omitted behind its marker, which is double-clicked";
    EXPECT_TRUE(sceneOpened);
    EXPECT_TRUE(modifiedByScene);
    EXPECT_TRUE(saved);
    const std::string file = ReadFile(path);
    // The edit is saved inside the omitted scene, which stays omitted.
    const std::size_t omitted = file.find("<OmittedScene>");
    ASSERT_NE(omitted, std::string::npos) << file;
    // The search begins at the tag, so the same words earlier in the file don't count. The > and <
    // around them require the heading to be the complete text between two tags.
    EXPECT_NE(file.find(">Later INT. CAR - NIGHT<", omitted), std::string::npos) << file;
}

} // namespace script_tools_launch
