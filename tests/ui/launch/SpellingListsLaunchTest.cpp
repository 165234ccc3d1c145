// The script's own words in the running program: a script stored without Cuewise lists opens
// with its speakers' names and the words its writer chose to ignore accepted, a character typed in
// a new cue is accepted once the lists learn it, and Edit → Check Spelling as You Type shows and
// switches the checking.
#include "ui/launch/LaunchTestSupport.h"

#include "model/spelling/SpellTestSupport.h"
#include "support/scoped/SVTempFolder.h"

#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "platform/commands/SCCommandRoad.h"
#include "platform/documents/SCNSDocument.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraApp.h"
#include "ui/app/launch/SCScrivoraApplication.h"
#include "ui/menus/SCMenuBarBuilder.h"
#include "ui/menus/SCMenuTable.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include <map>
#include <string>

namespace spelling_lists_launch {

constexpr int kCheckAsYouTypeCommand = 1271;

std::string KitchenScript(const SVTempFolder& folder) {
    return WriteScript(folder.File("Kitchen.svx"),
                       {{"Scene Heading", "INT. KITCHEN - NIGHT"},
                        {"Action", "Theo crosses the kitchen to the street door."},
                        {"Character", "THEO"},
                        {"Dialogue", "Okafor is late, the zorblat wrnog."},
                        {"Character", "OKAFOR"},
                        {"Dialogue", "Traffic."}},
                       "  <SpellCheckIgnoreLists>\n    <IgnoredRanges />\n    <IgnoredWords>\n"
                       "      <Word>zorblat</Word>\n    </IgnoredWords>\n  </SpellCheckIgnoreLists>\n");
}

std::string TextOf(const SVGalleyText& text) { return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0); }

// The marks of the first occurrence of the word at or after the offset.
std::string MarksOf(const SVGalleyText& text, const std::string& word, std::size_t from = 0) {
    const std::size_t at = TextOf(text).find(word, from);
    if (at == std::string::npos)
        return "missing";
    return spelltest::Marks(text, static_cast<int>(at), static_cast<int>(at + word.size()));
}

// The strongly red pixels the view shows in and just under the word: the misspelling wave.
int WavePixels(SCGalleyTextView& view, const std::string& word) {
    const SVGalleyText& text = *view.GetGalleyText();
    const std::size_t at = TextOf(text).find(word);
    if (at == std::string::npos)
        return -1;
    const SVGenericRect<int> drawn = text.GetTextRect(
        SVRangeSpec(static_cast<int>(at), static_cast<int>(at + word.size())), true, true);
    const QImage image = view.grab().toImage();
    int red = 0;
    for (int y = drawn.y; y < drawn.y + drawn.height + 6 && y < image.height(); ++y)
        for (int x = drawn.x; x < drawn.x + drawn.width && x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.red() > 180 && pixel.green() < 90 && pixel.blue() < 90 ? 1 : 0;
        }
    return red;
}

// Opens the Edit menu as Qt does; answers its Check Spelling as You Type item.
QAction* OpenedCheckAsYouTypeItem(QWidget& window) {
    QMenu* edit = sv::ui::menus::FindMenu(window.findChild<QMenuBar*>(), sv::ui::menus::kEditMenu);
    if (!edit)
        return nullptr;
    edit->popup(QPoint(0, 0));
    QAction* found = nullptr;
    for (QAction* action : edit->actions())
        if (action->data().toInt() == kCheckAsYouTypeCommand)
            found = action;
    edit->hide();
    return found;
}

TEST(SpellingListsLaunchTest, TheScriptsNamesAndIgnoredWordsAreAcceptedAndTheMenuSwitchesChecking) {
    const SVTempFolder folder;
    const std::string script = KitchenScript(folder);
    std::map<std::string, std::string> marks;
    int nameWave = -1, misspeltWave = -1;
    bool checkedWhileOn = false, uncheckedWhenOff = false, clearedWhenOff = false, markedWhenOn = false;
    std::string typedCue;
    const int status = RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = ScriptView();
        if (!view)
            return QCoreApplication::exit(2);
        SVPreferences().SetBool(sv::prefs::kAutocorrect, false);
        QWidget* window = FocusScriptView(*view);
        SVGalleyText& text = *view->GetGalleyText();
        text.SetSelection(SVRangeSpec(0, 0), true);
        // The checker's ticks reach the misspelling: the whole short script is checked by then.
        Await([&] { return MarksOf(text, "wrnog") == "~~~~~"; });
        for (const char* word : {"KITCHEN", "Theo", "kitchen", "street", "THEO", "Okafor", "zorblat", "OKAFOR", "wrnog"})
            marks[word] = MarksOf(text, word);
        nameWave = WavePixels(*view, "OKAFOR");
        misspeltWave = WavePixels(*view, "wrnog");

        // A new character typed in a new cue: accepted once the lists learn it.
        const std::string whole = TextOf(text);
        const int end = static_cast<int>(whole.size()) - 1;
        text.SetSelection(SVRangeSpec(end, end), true);
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClicks(view, "MBEKI");
        QTest::keyClick(view, Qt::Key_Return);
        QTest::keyClicks(view, "Yes.");
        Await([&] { return MarksOf(text, "MBEKI") == "....."; });
        typedCue = MarksOf(text, "MBEKI");

        // Edit → Check Spelling as You Type: checked while checking, off clears the marks, on
        // brings them back.
        QAction* item = OpenedCheckAsYouTypeItem(*window);
        if (!item)
            return launch.RequestQuit();
        checkedWhileOn = item->isEnabled() && item->isCheckable() && item->isChecked();
        item->trigger();
        clearedWhenOff = Await([&] { return MarksOf(text, "wrnog") == "....."; });
        item = OpenedCheckAsYouTypeItem(*window);
        uncheckedWhenOff = item && item->isEnabled() && !item->isChecked();
        if (item)
            item->trigger();
        markedWhenOn = Await([&] { return MarksOf(text, "wrnog") == "~~~~~"; });

        SVPreferences().SetBool(sv::prefs::kAutocorrect, true);
        if (SCNSDocument* document = launch.GetApp().GetDocumentController().FindDocumentForPath(script))
            document->UpdateChangeCount(2);
        launch.RequestQuit();
    });
    EXPECT_EQ(status, 0);
    for (const char* word : {"KITCHEN", "Theo", "kitchen", "street", "THEO", "Okafor", "zorblat", "OKAFOR"})
        EXPECT_EQ(marks[word], std::string(std::string(word).size(), '.')) << word;
    EXPECT_EQ(marks["wrnog"], "~~~~~");
    // No wave under a character's name; the misspelling's shows.
    EXPECT_EQ(nameWave, 0);
    EXPECT_GT(misspeltWave, 0);
    EXPECT_EQ(typedCue, ".....");
    EXPECT_TRUE(checkedWhileOn);
    EXPECT_TRUE(clearedWhenOff);
    EXPECT_TRUE(uncheckedWhenOff);
    EXPECT_TRUE(markedWhenOn);
}

} // namespace spelling_lists_launch
