// Crash recovery as a writer meets it: a program (this test executable, running one launch in a
// child process) opens a script, a short scene is typed into its window with real key events, and
// the child is killed with SIGKILL once the typing has been kept. The next launch asks whether to
// recover, names the script, and opens it with the typed scene, modified, with its own file, which
// nobody wrote meanwhile; the killed program's socket does not stop the new launch from listening.
// Saved, or closed without saving, nothing is offered again.
#include "ui/launch/LaunchTestSupport.h"

#include "platform/documents/SCNSDocument.h"
#include "support/SVShortScene.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCProgramRunner.h"
#include "ui/app/SCSPDocument.h"
#include "ui/app/SCScrivoraApp.h"
#include "platform/documents/SCDocument.h"
#include "platform/windows/SCWindow.h"
#include "ui/app/launch/SCInstanceChannel.h"
#include "ui/app/recovery/SCDocumentRecovery.h"
#include "ui/textview/SCGalleyTextView.h"

#include <gtest/gtest.h>

#include <QLocalSocket>
#include <QMessageBox>
#include <QTest>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <map>
#include <string>

namespace recovery_launch {

namespace fs = std::filesystem;

// What the child is told through its environment: the script to type into, and the file it
// writes once the typing has been kept.
constexpr char kChildScript[] = "SCRIVORA_RECOVERY_CHILD_SCRIPT";
constexpr char kChildTyped[] = "SCRIVORA_RECOVERY_CHILD_TYPED";
// What the child types into a new untitled document.
constexpr char kUntitledWords[] = "Nobody saved this one.";

// The text of every paragraph of the document, each followed by a line end.
std::string TextOf(const SCNSDocument& document) {
    auto* platform = dynamic_cast<SCSPDocument*>(document.GetSCDocument());
    std::string text;
    if (platform)
        for (const sv::test::ScriptParagraph& paragraph : sv::test::ParagraphsOf(*platform->GetSPDocument()))
            text += paragraph.text + "\n";
    return text;
}

void TypeInto(SCGalleyTextView& view, const std::function<void(SCGalleyTextView&)>& type) {
    view.window()->activateWindow();
    (void)QTest::qWaitForWindowActive(view.window());
    view.setFocus();
    type(view);
}


std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Whether a recovery file below the folder holds the text.
bool KeptBelow(const std::string& folder, const std::string& text) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder, error))
        if (entry.path().extension() == ".svx" && Read(entry.path().string()).find(text) != std::string::npos)
            return true;
    return false;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The child's part: it types and waits to be killed. Only run by the test below.
TEST(DocumentRecoveryLaunchTest, DISABLED_ChildTypesAShortSceneAndWaitsToBeKilled) {
    const std::string script = Environment(kChildScript);
    const std::string typed = Environment(kChildTyped);
    ASSERT_FALSE(script.empty() || typed.empty());
    RunLaunch({"scrivora", script}, [&](SCInteractiveLaunch& launch) {
        SCGalleyTextView* view = ScriptView();
        ASSERT_NE(view, nullptr);
        TypeInto(*view, [](SCGalleyTextView& into) { sv::test::TypeShortScene(&into); });
        // And a new document, never saved.
        SCDocument* made = launch.GetApp().NewDocument();
        SCWindow* window = made ? made->GetDocumentWindow() : nullptr;
        auto* untitled = window ? window->GetWidget()->findChild<SCGalleyTextView*>() : nullptr;
        ASSERT_NE(untitled, nullptr);
        TypeInto(*untitled, [](SCGalleyTextView& into) { QTest::keyClicks(&into, QString::fromUtf8(kUntitledWords)); });
        ASSERT_TRUE(QTest::qWaitFor(
            [] {
                return KeptBelow(SCDocumentRecovery::DefaultFolder(), sv::test::kSceneSpeech) &&
                       KeptBelow(SCDocumentRecovery::DefaultFolder(), kUntitledWords);
            },
            60000));
        std::ofstream(typed) << "typed\n";
        // Killed now; a parent that never kills ends it after a while.
        QTest::qWait(120000);
    });
}

TEST(DocumentRecoveryLaunchTest, AfterAKillTheNextLaunchOffersTheTypedSceneAndRecoversItIntoItsScript) {
    const SVTempFolder folder;
    const std::string script = folder.File("Night Shift.svx");
    std::ofstream(script, std::ios::binary) << sv::test::kEmptySceneHeadingScript;
    const std::string typed = folder.File("typed");
    // The child shares this process's home, settings, data and runtime folders.
    std::map<std::string, std::string> environment = {
        {"HOME", Environment("HOME")},
        {"XDG_CONFIG_HOME", Environment("XDG_CONFIG_HOME")},
        {"XDG_DATA_HOME", Environment("XDG_DATA_HOME")},
        {"XDG_RUNTIME_DIR", Environment("XDG_RUNTIME_DIR")},
        {"QT_QPA_PLATFORM", "offscreen"},
        {"PATH", "/usr/bin:/bin"},
        {"SCRIVORA_TEST_KEEP_HOME", "1"},
        {kChildScript, script},
        {kChildTyped, typed},
    };
    if (const std::string cache = Environment("XDG_CACHE_HOME"); !cache.empty())
        environment["XDG_CACHE_HOME"] = cache;
    const SCProgramRun child =
        RunProgram("/proc/self/exe",
                   {"--gtest_also_run_disabled_tests", "--gtest_filter=DocumentRecoveryLaunchTest.DISABLED_*"},
                   environment, folder.GetPath(), std::nullopt, 240, SCProgramSignal{SIGKILL, std::chrono::seconds(180), typed});
    ASSERT_TRUE(child.signalled) << child.out << child.err;
    EXPECT_EQ(Read(script), sv::test::kEmptySceneHeadingScript) << "the script's own file was written";
    std::string channelError;
    const std::string socket = *SCInstanceChannel::DefaultFolder(channelError) + "/" + SCInstanceChannel::kSocketName;
    EXPECT_TRUE(fs::exists(socket)) << "the killed program left its socket";

    std::string question;
    std::string named;
    bool listening = false;
    std::vector<sv::test::ScriptParagraph> recovered;
    bool modified = false;
    std::string file;
    std::string untitledTitle;
    std::string untitledText;
    bool untitledModified = false;
    bool keptAgain = false;
    bool savedLosesItsFile = false;
    bool closedLosesItsFile = false;
    int status = RunLaunch(
        {"scrivora"},
        [&](SCInteractiveLaunch& launch) {
            // The new launch listens where the killed one left its socket.
            QLocalSocket probe;
            probe.connectToServer(QString::fromStdString(socket));
            listening = !launch.Forwarded() && probe.waitForConnected(5000);
            probe.abort();
            SCDocumentController& documents = launch.GetApp().GetDocumentController();
            SCNSDocument* document = documents.FindDocumentForPath(script);
            auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
            SCNSDocument* untitled = nullptr;
            for (SCNSDocument* open : documents.GetOpenDocuments())
                if (open->GetFilePath().empty())
                    untitled = open;
            if (untitled) {
                untitledTitle = untitled->GetDisplayName();
                untitledText = TextOf(*untitled);
                untitledModified = untitled->IsDocumentEdited();
                // Kept again by this launch, then closed without saving: its recovery file goes.
                keptAgain = QTest::qWaitFor([] { return KeptBelow(SCDocumentRecovery::DefaultFolder(), kUntitledWords); }, 10000);
                documents.CloseWithoutSaving(*untitled);
                closedLosesItsFile = QTest::qWaitFor(
                    [] { return !KeptBelow(SCDocumentRecovery::DefaultFolder(), kUntitledWords); }, 10000);
            }
            if (platform) {
                recovered = sv::test::ParagraphsOf(*platform->GetSPDocument());
                modified = document->IsDocumentEdited();
                file = document->GetFilePath();
                // Kept again, then saved: its recovery file goes too, and its own file holds the scene.
                keptAgain = keptAgain && QTest::qWaitFor(
                    [] { return KeptBelow(SCDocumentRecovery::DefaultFolder(), sv::test::kSceneSpeech); }, 10000);
                document->SaveDocument();
                savedLosesItsFile = QTest::qWaitFor(
                    [] { return !KeptBelow(SCDocumentRecovery::DefaultFolder(), sv::test::kSceneSpeech); }, 10000);
            }
            for (QWidget* window : VisibleWindows())
                window->close();
        },
        {[&](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            ASSERT_NE(box, nullptr);
            question = box->text().toStdString();
            named = box->informativeText().toStdString();
            sv::test::ClickButtonTitled(*box, SCDocumentRecovery::kRecoverButton);
        }});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(question, SCDocumentRecovery::kQuestion);
    EXPECT_EQ(named, fs::canonical(script).string() + "\n" + untitledTitle);
    EXPECT_TRUE(listening) << "the stale socket kept the launch from listening";
    EXPECT_EQ(recovered, sv::test::ShortSceneParagraphs());
    EXPECT_TRUE(modified) << "a recovered document is not yet saved";
    EXPECT_EQ(file, fs::canonical(script).string());
    EXPECT_NE(Read(script).find(sv::test::kSceneSpeech), std::string::npos) << "the recovered scene was saved into the script";
    EXPECT_FALSE(untitledTitle.empty());
    EXPECT_NE(untitledText.find(kUntitledWords), std::string::npos) << untitledText;
    EXPECT_TRUE(untitledModified);
    EXPECT_TRUE(keptAgain) << "the recovered documents are kept again while unsaved";
    EXPECT_TRUE(closedLosesItsFile);
    EXPECT_TRUE(savedLosesItsFile);

    // Saved and closed, nothing is left to offer; the launch that ended normally took its own
    // session along.
    std::error_code error;
    EXPECT_TRUE(fs::is_empty(SCDocumentRecovery::DefaultFolder(), error)) << error.message();
}

} // namespace recovery_launch
