#include "core/services/app/SVAppPrefs.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cast/SVCharacter.h"
#include "model/documents/SVSPDocument.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/speech/tableread/SVSpeechControlState.h"
#include "model/speech/tableread/SVTableReadExport.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"
#include "platform/QtTestLoop.h"
#include "platform/loop/SCMainThreadQueue.h"
#include "platform/speech/SCWavFileSink.h"
#include "platform/speech/SpeechTestSounds.h"
#include "support/fakes/SVFakeSpeechEngine.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/app/SCSPDocument.h"
#include "ui/documents/DocumentWindowsTest.h"
#include "ui/documents/SCDocumentActions.h"
#include "ui/documents/SCDocumentCommandLink.h"
#include "ui/speech/SCSpeechEngine.h"
#include "ui/speech/panel/SCSpeechControlDialog.h"
#include "ui/speech/panel/SCSpeechControlDialogController.h"
#include "ui/windows/support/SCWindowAppearance.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr int kSpeechControl = 1421;
constexpr char kLine[] = "The rain keeps falling on the long grey road while the old car waits by the gate.";

using Controller = SCSpeechControlDialogController;

// The reading controls as the writer sees them.
struct Seen {
    bool play, stop, skip, back, readAlong;
    std::string icon;
    std::string status;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& seen) {
    return out << "{play " << seen.play << ", stop " << seen.stop << ", skip " << seen.skip << ", back " << seen.back
               << ", read along " << seen.readAlong << ", " << seen.icon << ", " << seen.status << "}";
}

const Seen kStopped{true, true, false, false, true, "media-playback-start", "Status: Stopped"};
const Seen kPlaying{true, true, true, true, true, "media-playback-pause", "Status: Playing"};
const Seen kPaused{true, true, true, true, true, "media-playback-start", "Status: Paused"};

// A WAV sink whose sounds, once written, have not yet been heard: each end is told only when the
// test says, so that a read is seen playing however fast the synthesis runs.
class HeldWavSink : public SCAudioSink {
public:
    explicit HeldWavSink(std::string folder) : mWav(std::move(folder)) {
        mWav.SetEndHandler([this](bool completed) {
            const std::lock_guard<std::mutex> lock(mMutex);
            mWritten = true;
            mCompleted = completed;
        });
    }
    void Begin(int sampleRate, int channels) override {
        {
            const std::lock_guard<std::mutex> lock(mMutex);
            mWritten = false;
        }
        mWav.Begin(sampleRate, channels);
    }
    void Append(const std::int16_t* samples, std::size_t count) override { mWav.Append(samples, count); }
    void End() override { mWav.End(); }
    void Stop() override {
        mWav.Stop();
        const std::lock_guard<std::mutex> lock(mMutex);
        mWritten = false;
    }
    void Pause() override {}
    void Resume() override {}

    bool IsWritten() const {
        const std::lock_guard<std::mutex> lock(mMutex);
        return mWritten;
    }
    // The written sound has been heard: its end is told.
    void Hear() {
        bool completed = false;
        {
            const std::lock_guard<std::mutex> lock(mMutex);
            if (!mWritten)
                return;
            mWritten = false;
            completed = mCompleted;
        }
        ReportEnd(completed);
    }
    const SCWavFileSink& GetWav() const { return mWav; }

private:
    SCWavFileSink mWav;
    mutable std::mutex mMutex;
    bool mWritten = false;
    bool mCompleted = false;
};

// Deletes the panel when it goes: before the speech engine a test installs.
struct PanelGoes {
    PanelGoes() = default;
    PanelGoes(const PanelGoes&) = delete;
    PanelGoes& operator=(const PanelGoes&) = delete;
    ~PanelGoes() { SCSpeechControlDialog::DestroyIfPresent(); }
};

// Script windows whose Speech Control item shows the panel, over a speech engine that sounds
// when the test says; the panel goes with each test.
class SpeechControlDialogTest : public DocumentWindowsTest {
protected:
    // The export reports on the main thread.
    SpeechControlDialogTest() {
        sv::platform::InstallMainThreadQueue();
        SCDocumentActions::SetSpeechPanelOpener(&SCSpeechControlDialog::Show);
    }
    ~SpeechControlDialogTest() override {
        SCDocumentActions::SetSpeechPanelOpener(nullptr);
        SCSpeechControlDialog::DestroyIfPresent();
        SVMainThreadQueue::Reset();
    }

    // Opens a script of one action line, read by the narrator cast with the voice.
    void OpenScript(const std::string& voice) {
        document = DocumentWindowsTest::OpenScript("read.svx", kLine);
        auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
        ASSERT_NE(platform, nullptr);
        text = platform->GetSPDocument()->GetScriptText();
        SVSPTextData& data = text->GetTextData();
        data.GetActors() = {SVActor("Narrator", SVVoiceSpec(voice, 4, 2, 0, 2))};
        SVCharacter narrator;
        narrator.SetActor("Narrator");
        data.GetVoicePrefs().SetNarrator(narrator);
        data.GetVoicePrefs().SetMutedElements({});
    }
    // The panel as the Speech Control item of the script's window shows it.
    Controller* ShowFromMenu() {
        QWidget* window = QtWindowOf(document);
        if (!window)
            return nullptr;
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
        Settle();
        if (!road.PerformCommandWithID(kSpeechControl))
            return nullptr;
        Settle();
        SCSpeechControlDialog* panel = SCSpeechControlDialog::GetExisting();
        return panel ? &panel->GetController() : nullptr;
    }
    static SVTextToSpeechPlayer& Player() { return *SCSpeechControlDialog::GetExisting()->GetPlayer(); }
    static void Click(QAbstractButton* button) {
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        button->click();
        Settle();
    }
    static Seen Look(const Controller& panel) {
        return {panel.GetPlayButton()->isEnabled(),
                panel.GetStopButton()->isEnabled(),
                panel.GetFFButton()->isEnabled(),
                panel.GetRWButton()->isEnabled(),
                panel.GetReadAlongButton()->isEnabled(),
                panel.GetPlayButton()->property(Controller::kIconNameProperty).toString().toStdString(),
                panel.GetStatusLabel()->text().toStdString()};
    }

    SVScopedProgramStrings strings;
    SVScopedSpeechEngine<> engine{std::vector<SVTextToSpeechEngine::Voice>{{"reader01", "Reader", 1, 0}}};
    SCNSDocument* document = nullptr;
    std::shared_ptr<SVSPText> text;
};

// Script → Speech Control on a script window opens the tool window; a paragraph read by
// espeak-ng into WAV files plays, pauses, resumes and stops from its buttons, which follow.
TEST_F(SpeechControlDialogTest, TheMenuShowsThePanelWhoseButtonsFollowARealTableRead) {
    const SVTempFolder sounds;
    auto sink = std::make_unique<HeldWavSink>(sounds.GetPath());
    HeldWavSink* held = sink.get();
    const SCWavFileSink* wav = &held->GetWav();
    SVScopedSpeechEngine<SCSpeechEngine> espeak(std::move(sink));
    const PanelGoes panelGoes;
    ASSERT_NO_FATAL_FAILURE(OpenScript(espeak->FindVoice("English (Great Britain)")));
    Controller* panel = ShowFromMenu();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(panel->windowFlags().testFlag(Qt::Tool));
    EXPECT_EQ(Look(*panel), kStopped);

    Click(panel->GetPlayButton());
    EXPECT_EQ(Player().GetState(), SVTextToSpeechPlayer::kPlaying);
    EXPECT_EQ(Look(*panel), kPlaying);
    EXPECT_EQ(panel->GetPlayButton()->toolTip().toStdString(), SVSpeechControlState::kPauseToolTip);
    Click(panel->GetPlayButton());
    EXPECT_TRUE(espeak->IsPaused());
    EXPECT_EQ(Look(*panel), kPaused);
    Click(panel->GetPlayButton());
    EXPECT_FALSE(espeak->IsPaused());
    EXPECT_EQ(Look(*panel), kPlaying) << "resumed";

    // Heard to the end: "Finished Speaking" brings the buttons back.
    ASSERT_TRUE(sv::test::SpinUntil([&] { return held->IsWritten(); }, 60000));
    held->Hear();
    ASSERT_TRUE(sv::test::SpinUntil([&] { return Player().GetState() == SVTextToSpeechPlayer::kStopped; }, 60000));
    Settle();
    EXPECT_EQ(Look(*panel), kStopped);
    ASSERT_EQ(wav->GetSoundCount(), 1);
    const speechtest::WavFacts facts = speechtest::ReadWav(wav->FilePath(1));
    EXPECT_GT(facts.frames, 22050 / 2);
    EXPECT_GT(facts.peak, 0.05);

    Click(panel->GetPlayButton());
    EXPECT_EQ(Look(*panel), kPlaying) << "played again from the selection";
    Click(panel->GetStopButton());
    EXPECT_EQ(Player().GetState(), SVTextToSpeechPlayer::kStopped);
    EXPECT_FALSE(espeak->IsSpeaking());
    EXPECT_EQ(Look(*panel), kStopped);
}

// Closing the window stops the reading; the menu shows the same panel again, read-along kept.
TEST_F(SpeechControlDialogTest, ClosingTheWindowStopsTheReadingAndTheMenuShowsTheSamePanel) {
    ASSERT_NO_FATAL_FAILURE(OpenScript("reader01"));
    Controller* panel = ShowFromMenu();
    ASSERT_NE(panel, nullptr);
    const SVTextToSpeechPlayer* player = &Player();
    Click(panel->GetReadAlongButton());
    EXPECT_FALSE(Player().GetReadAlong());
    Click(panel->GetPlayButton());
    ASSERT_EQ(Player().GetState(), SVTextToSpeechPlayer::kPlaying);
    panel->close();
    Settle();
    EXPECT_EQ(Player().GetState(), SVTextToSpeechPlayer::kStopped);
    EXPECT_GE(engine->stops, 1);

    EXPECT_EQ(ShowFromMenu(), panel);
    EXPECT_EQ(&Player(), player);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->GetReadAlongButton()->isChecked());
}

// Without a script window in front, or without a speech engine, every reading control but Stop
// is disabled; without an engine the menu item is disabled too.
TEST_F(SpeechControlDialogTest, WithoutAScriptInFrontOrASpeechEngineOnlyStopIsEnabled) {
    const Seen disabled{false, true, false, false, false, "media-playback-start", ""};
    SCSpeechControlDialog::Show();
    ASSERT_NE(SCSpeechControlDialog::GetExisting(), nullptr);
    EXPECT_EQ(Look(SCSpeechControlDialog::GetExisting()->GetController()), disabled) << "no window";
    SCSpeechControlDialog::DestroyIfPresent();
    EXPECT_EQ(SCSpeechControlDialog::GetExisting(), nullptr);

    ASSERT_NO_FATAL_FAILURE(OpenScript("reader01"));
    std::unique_ptr<SVTextToSpeechEngine> held = SVTextToSpeechEngine::SetInstance(nullptr);
    {
        const PanelGoes panelGoes;
        EXPECT_EQ(ShowFromMenu(), nullptr) << "the item is disabled without an engine";
        SCSpeechControlDialog::Show();
        Controller& panel = SCSpeechControlDialog::GetExisting()->GetController();
        EXPECT_EQ(SCSpeechControlDialog::GetExisting()->GetPlayer(), nullptr);
        EXPECT_EQ(Look(panel), disabled) << "no speech engine";
        panel.GetStopButton()->click(); // asks nothing of a player that is not there
    }
    SVTextToSpeechEngine::SetInstance(std::move(held));
}

// Assign Voices runs the script window's own Assign Voices once the panel has gone (the reading
// stopped); the menu then makes a fresh panel.
TEST_F(SpeechControlDialogTest, AssignVoicesClosesThePanelAndRunsTheScriptWindowsAssignVoices) {
    ASSERT_NO_FATAL_FAILURE(OpenScript("reader01"));
    Controller* panel = ShowFromMenu();
    ASSERT_NE(panel, nullptr);

    auto* window = dynamic_cast<SCResponder*>(WindowObjectOf(document)->GetController());
    ASSERT_NE(window, nullptr);
    auto* link = dynamic_cast<SCDocumentCommandLink*>(window->GetNextResponder());
    ASSERT_NE(link, nullptr);
    int opened = 0;
    bool panelGoneFirst = false;
    link->AddAction(Controller::kEditActorsAction, [&](SVCommandUIObject&) {
        ++opened;
        panelGoneFirst = SCSpeechControlDialog::GetExisting() == nullptr;
        return true;
    });
    Click(panel->GetPlayButton());
    ASSERT_EQ(engine->steps.size(), 1u);
    const int stops = engine->stops;
    panel->GetAssignVoicesButton()->click();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(panelGoneFirst);
    EXPECT_GT(engine->stops, stops) << "the reading stopped";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Controller* fresh = ShowFromMenu();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Player().GetState(), SVTextToSpeechPlayer::kStopped) << "a new player";
}

// The pop-up shows the stored voice level when the window loads, stores the chosen one, and the
// premium voices' cost warning shows exactly while they are chosen.
TEST_F(SpeechControlDialogTest, TheVoicesPopUpShowsAndStoresTheLevelWithTheCostWarning) {
    SVPreferences().SetString(sv::prefs::kVoicesLevel, "premium");
    SCSpeechControlDialog::Show();
    Controller& panel = SCSpeechControlDialog::GetExisting()->GetController();
    QComboBox& voices = *panel.GetVoicesDropdown();
    EXPECT_EQ(voices.currentData().toInt(), SVSpeechControlState::kPremiumTag);
    EXPECT_TRUE(panel.IsUsingPremiumVoices());
    EXPECT_TRUE(panel.GetCostWarningStackView()->isVisible());
    EXPECT_FALSE(panel.GetUnassignedVoicesWarningLabel()->isVisible());
    for (const int tag : {SVSpeechControlState::kStandardTag, SVSpeechControlState::kPremiumTag,
                          SVSpeechControlState::kStandardTag}) {
        const int item = voices.findData(tag);
        voices.setCurrentIndex(item);
        voices.activated(item);
        std::string level;
        SVPreferences().GetString(sv::prefs::kVoicesLevel, level);
        const bool premium = tag == SVSpeechControlState::kPremiumTag;
        EXPECT_EQ(level, premium ? "premium" : "standard");
        EXPECT_EQ(panel.GetCostWarningStackView()->isVisible(), premium);
    }
}

// The window is dark under any theme but the day theme, after each "Theme changed".
TEST_F(SpeechControlDialogTest, TheWindowFollowsTheTheme) {
    SCSpeechControlDialog::Show();
    const Controller& panel = SCSpeechControlDialog::GetExisting()->GetController();
    const QColor dark = sv::ui::DarkWindowPalette().color(QPalette::Window);
    const QColor light = sv::ui::LightWindowPalette().color(QPalette::Window);
    ASSERT_NE(dark, light);
    SVAppPrefs::GetInstance()->SetNightMode(true);
    EXPECT_EQ(panel.palette().color(QPalette::Window), dark);
    SVAppPrefs::GetInstance()->SetNightMode(false);
    EXPECT_EQ(panel.palette().color(QPalette::Window), light);
}

// Export asks where in a save panel at the proposed file; an export that had nothing to write
// says so in the panel. The folder button opens the export folder as a local file address.
TEST_F(SpeechControlDialogTest, ExportProposesTheFileAndTheFolderButtonOpensOnlyTheLocalFolder) {
    ASSERT_NO_FATAL_FAILURE(OpenScript("reader01"));
    Controller* panel = ShowFromMenu();
    ASSERT_NE(panel, nullptr);
    std::vector<QUrl> opened;
    panel->SetFolderOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    panel->WindowDidBecomeKey();
    const std::string proposed = panel->ExportPath();
    const std::string root = std::filesystem::canonical(GetExportFolderSpec().GetPath()).string();
    ASSERT_EQ(panel->GetExportDir(), SVSpeechControlState::FolderOf(proposed));
    EXPECT_EQ(std::filesystem::path(proposed).filename().string().rfind("The rain keeps falling on-", 0), 0u) << proposed;

    Click(panel->GetExportCheckbox());
    ASSERT_TRUE(panel->GetExportPathStackView()->isVisible());
    Click(panel->GetOpenExportFolderButton());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(opened[0].isLocalFile());
    EXPECT_EQ(opened[0].toLocalFile().toStdString(), std::filesystem::canonical(panel->GetExportDir()).string());
    EXPECT_EQ(opened[0].toLocalFile().toStdString().rfind(root, 0), 0u) << "inside the export folder";

    Click(panel->GetExportButton());
    auto* save = panel->findChild<QFileDialog*>();
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isVisible());
    EXPECT_EQ(save->windowModality(), Qt::WindowModal);
    EXPECT_EQ(save->directory().absolutePath().toStdString(), std::filesystem::canonical(panel->GetExportDir()).string());
    ASSERT_EQ(save->selectedFiles().size(), 1);
    // The panel proposes the name again as the dialog opens: its time stamp may have moved on by
    // a second since the name read above.
    const std::string offered = std::filesystem::path(save->selectedFiles()[0].toStdString()).filename().string();
    EXPECT_TRUE(std::regex_match(offered, std::regex("The rain keeps falling on-[0-9]{14}\\.mp3"))) << offered;
    const std::string chosen = panel->GetExportDir() + "/chosen";
    save->selectFile(QString::fromStdString(chosen));
    ASSERT_TRUE(QMetaObject::invokeMethod(save, "accept"));
    ASSERT_TRUE(sv::test::SpinUntil([&] { return panel->GetExportProgressIndicator()->isHidden(); }, 20000));
    EXPECT_EQ(panel->GetExportPathLabel()->text().toStdString(), "The selection has no premium voice audio to export.");
    EXPECT_FALSE(std::filesystem::exists(chosen + ".mp3")) << "nothing written";
}

} // namespace
