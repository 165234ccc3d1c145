/*
 * Checks that a long text import can be cancelled from its progress window while the call that
 * opens the document is still running. The fixture installs that window for imports and clears the
 * static progress maker of SVImportObject afterwards. OpenDocumentWithContentsOfURL returns only
 * when the import is over, so a timer looks at the window and clicks Cancel from inside the call,
 * and the expectations read what the timer recorded. A second, tiny import shows that the window
 * can stay hidden.
 */
#include "ui/exchange/SCImportProgressWindow.h"

#include "model/exchange/import/SVImportObject.h"
#include "model/exchange/import/SVScriptOrTextQuestion.h"
#include "ui/app/SCTextWayIn.h"
#include "ui/app/UIDocumentsTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The interactive program's import window, for the test's imports.
class SCImportProgressWindowTest : public UIDocumentsTest {
protected:
    SCImportProgressWindowTest() {
        sv::ui::RegisterTextWayIn(Factory());
        sv::ui::InstallImportProgressWindow();
    }
    // The maker is static state that outlives the fixture, so it is set back to null here and not
    // left for the tests that follow.
    ~SCImportProgressWindowTest() override { SVImportObject::SetProgressMaker(nullptr); }

    static SCImportProgressWindow* ShownWindow() {
        // A window that exists but is hidden counts as none, so "never shown" and "gone again" are
        // both a comparison with nullptr.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* window = dynamic_cast<SCImportProgressWindow*>(widget); window && window->isVisible())
                return window;
        }
        return nullptr;
    }
};

// Scenes of a plain-text script, repeated to about the size in bytes.
std::string PlainTextScript(std::size_t size) {
    std::string text;
    // The size is tested before a whole scene is added, so the text ends at or a little past it:
    // 200 gives two scenes of 128 bytes each. A size of 0 gives an empty text.
    for (int scene = 1; text.size() < size; ++scene) {
        text += "INT. HOUSE " + std::to_string(scene) + " - NIGHT\n\nRain on the roof, and the lamp goes out.\n\n";
        text += "                      ANNA\n          Go home before it floods.\n\n";
    }
    return text;
}

std::string Bytes(const std::string& path) {
    // Binary mode keeps the line ends as they are on disk, so the later comparison is byte for
    // byte.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A large text file opened as a script shows the import's window with a moving bar; its Cancel
// stops the import: no document is opened, no window is left, and no file is written or changed.
// A small file opens without the window showing at all.
TEST_F(SCImportProgressWindowTest, CancelStopsALargeImportAndLeavesNothingBehind) {
    const sv::exchange::ScriptOrTextAnswerScope asScript(sv::exchange::OpenAs::kScript);
    const std::string large = PlainTextScript(8u * 1024u * 1024u);
    const std::string path = Write("files/Flood.txt", large);
    const std::vector<std::string> before = FolderEntries(home.Path("files"));

    std::string caption;
    bool barMoved = false;
    bool cancelShown = false;
    QTimer watcher;
    // Each tick overwrites the records, so they describe the last tick that found the window
    // visible. The click waits for the bar to move, which makes sure the cancel hits an import
    // already under way.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        SCImportProgressWindow* window = ShownWindow();
        if (!window)
            return;
        caption = window->GetCaption()->text().toStdString();
        barMoved = window->GetBar()->value() > window->GetBar()->minimum() &&
                   window->GetBar()->maximum() > window->GetBar()->minimum();
        cancelShown = window->GetCancelButton()->isVisible() && window->GetCancelButton()->isEnabled();
        if (barMoved)
            QTest::mouseClick(window->GetCancelButton(), Qt::LeftButton);
    });
    watcher.start(10);
    bool completed = false;
    // The flag turns true only if the callback runs and is given a null document, so a callback
    // that never comes fails the test too.
    const SCNSDocument* opened = controller->OpenDocumentWithContentsOfURL(
        path, true, [&](SCNSDocument* document, bool) { completed = document == nullptr; });
    watcher.stop();

    EXPECT_EQ(opened, nullptr);
    EXPECT_TRUE(completed);
    EXPECT_NE(caption.find("Flood"), std::string::npos) << caption;
    EXPECT_TRUE(barMoved);
    EXPECT_TRUE(cancelShown);
    EXPECT_TRUE(controller->GetOpenDocuments().empty());
    EXPECT_EQ(ShownWindow(), nullptr);
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
    EXPECT_EQ(FolderEntries(home.Path("files")), before);
    // Compared inside EXPECT_TRUE, so a failure does not print eight megabytes of text.
    EXPECT_TRUE(Bytes(path) == large);
    EXPECT_TRUE(dialogs->alerts.empty()) << "a cancel is no failure to tell";

    bool shown = false;
    QTimer small;
    // Once true, the flag stays true: a single tick that sees the window is enough to fail the
    // test.
    QObject::connect(&small, &QTimer::timeout, [&] { shown = shown || ShownWindow() != nullptr; });
    small.start(1);
    const SCNSDocument* script = controller->OpenDocumentWithContentsOfURL(
        Write("files/Short.txt", PlainTextScript(200)), false, [](SCNSDocument*, bool) {});
    small.stop();
    ASSERT_NE(script, nullptr);
    EXPECT_NE(ScriptTextOf(script).find("Go home before it floods."), std::string::npos);
    EXPECT_FALSE(shown);
}

} // namespace
