// The voices dialog on a real script window, driven through its controls: opened by the Assign
// Voices action, an actor's speed changed, a character cast through the table, OK, and the table
// read then speaks that character with that actor's voice into WAV files; refused names beep;
// Cancel and a window that goes away put everything back.
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/display/SVDisplayModeMgr.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/base/SVCuewiseLists.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/streamdata/SVSPTextData.h"
#include "model/speech/SVActor.h"
#include "model/speech/SVVoicePrefs.h"
#include "model/speech/SVAssignVoicesCommand.h"
#include "model/speech/tableread/SVTextToSpeechPlayer.h"
#include "model/speech/tableread/VoicesSnapshot.h"
#include "platform/commands/SCResponder.h"
#include "platform/QtTestLoop.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "platform/speech/SCWavFileSink.h"
#include "platform/speech/SpeechTestSounds.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingUserLiason.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVTempFolder.h"
#include "ui/app/SCTextDocumentWindows.h"
#include "ui/speech/RecordingSpeechEngine.h"
#include "ui/speech/SCAssignVoicesDialog.h"
#include "ui/speech/SCAssignVoicesDialogController.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/SCScriptWindowController.h"
#include "ui/windows/WindowTestSupport.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// Three paragraphs: a cue, its dialogue and an action. The table read therefore speaks three
// times, with the dialogue at index 1 and the narrator's line at index 2.
std::string CastScriptXML()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Scrivora DocumentType=\"Script\" Template=\"No\" "
           "Version=\"6\">\n  <Content>\n"
           "    <Paragraph Type=\"Character\"><Text>JOHN</Text></Paragraph>\n"
           "    <Paragraph Type=\"Dialogue\"><Text>Hello there, friend.</Text></Paragraph>\n"
           "    <Paragraph Type=\"Action\"><Text>He leaves the room.</Text></Paragraph>\n"
           "  </Content>\n</Scrivora>\n";
}

// Opens a real script window with a known cast and an engine that records what it speaks. The
// snapshot in start is what a cancelled sheet has to get back to, so it has to hold the cast
// exactly as the constructor set it.
class SCAssignVoicesDialogTest : public WindowTest {
protected:
    // The order matters: the display services, the dialog factory and the speech engine are
    // installed before the document is opened, and the cast is set only once the window has a
    // text. A gtest ASSERT cannot be used in a constructor, so a failed opening just leaves window
    // null and each test asserts on it first.
    SCAssignVoicesDialogTest()
    {
        sv::platform::InstallGraphics();
        SVThemes::GetInstance(std::make_unique<SVThemes>());
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SCDocumentWindows::GetInstance(std::make_unique<SCTextDocumentWindows>());
        sv::ui::InstallAssignVoicesDialogFactory();
        auto sink = std::make_unique<SCWavFileSink>(folder.GetPath());
        // The raw pointers are taken before ownership moves on: the sink goes to the engine, and
        // the engine to SetInstance. Both stay usable until the destructor replaces the instance.
        wav = sink.get();
        auto made = std::make_unique<RecordingSpeechEngine>(std::move(sink), nullptr);
        engine = made.get();
        SVTextToSpeechEngine::SetInstance(std::move(made));

        document = controller->OpenDocumentWithContentsOfURL(Write("cast.svx", CastScriptXML()), true);
        window = document ? dynamic_cast<SCSPWindow*>(document->GetSCDocument()->GetDocumentWindow()) : nullptr;
        if (!window)
            return;
        QWidget* shown = window->GetMainWindow();
        shown->show();
        shown->activateWindow();
        (void)QTest::qWaitForWindowActive(shown);
        Settle();
        SVSPText& text = *window->GetSPText();
        // The engine was made with no text because the window did not exist yet. From here on it
        // can record the selection.
        engine->SetText(&text);
        SVSPTextData& data = text.GetTextData();
        // The number after the voice is the speed. Man 1 starts at 1, which is the value the
        // slider must show before one key press takes it to 2.
        data.GetActors() = {SVActor("Narrator", SVVoiceSpec(engine->FindVoice("English (Great Britain)"), 2, 2, 0, 2)),
                            SVActor("Man 1", SVVoiceSpec(engine->FindVoice("English (America)"), 1, 2, 0, 2)),
                            SVActor("Woman 1", SVVoiceSpec(engine->FindVoice("English (Great Britain)"), 3, 3, 1, 2))};
        SVCharacter narrator;
        narrator.SetActor("Narrator");
        data.GetVoicePrefs().SetNarrator(narrator);
        // With nothing muted, each element in the narrator's table starts out checked and the
        // action line is read aloud.
        data.GetVoicePrefs().SetMutedElements({});
        SVCharacter john("JOHN");
        // JOHN starts with Woman 1, so casting him with another actor in a test is a visible
        // change.
        john.SetActor("Woman 1");
        text.GetCuewiseLists().Characters() = {john};
        // Taken last, because a snapshot made before the cast was set would never match the state
        // that Cancel restores.
        start = VoicesSnapshot::Of(text);
    }
    // Takes things down in the reverse direction: the sheet, then the documents, then the services
    // they use. The engine goes only after the windows are closed, and from then on the engine and
    // wav pointers must not be used.
    ~SCAssignVoicesDialogTest() override
    {
        // A test that stopped at a failed assertion can leave its sheet open, so it is cancelled
        // before its window is closed.
        if (SCAssignVoicesDialog* open = SCAssignVoicesDialog::GetOpenDialog())
            open->GetController().CancelDialog();
        Settle();
        // The front document is asked for anew each time, since closing one brings up the next,
        // until none is left.
        while (SCNSDocument* front = controller->GetFrontDocument())
            controller->CloseWithoutSaving(*front);
        Settle();
        SVAssignVoicesDialogFactory::Reset();
        SVTextToSpeechEngine::SetInstance(nullptr);
        SVDisplayModeMgr::GetInstance(std::make_unique<SVDisplayModeMgr>());
        SVThemes::GetInstance(std::make_unique<SVThemes>());
    }
    // Several rounds give events that were posted while an earlier round ran a chance to be
    // handled too.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
    // Goes through the window, so it must not be called once a test has set window to null.
    SVSPText& Text() const { return *window->GetSPText(); }
    // Needs an open sheet: GetOpenDialog returns null once the sheet has been answered.
    SCAssignVoicesDialogController& Controller() const
    {
        return SCAssignVoicesDialog::GetOpenDialog()->GetController();
    }
    // The Script menu's Assign Voices, sent along the script window's responders as its menu
    // item would be.
    bool AssignVoices() const
    {
        // Starts at the window's controller and climbs to the first responder that answers the
        // action. If the controller is of another type or the chain ends, responder is null and
        // the result is false.
        SCResponder* responder = dynamic_cast<SCScriptWindowController*>(window->GetController());
        while (responder && !responder->RespondsToAction("editActors"))
            responder = responder->GetNextResponder();
        SVCommandUIObject sender;
        return responder && responder->PerformAction("editActors", sender);
    }
    // Clicks the middle of a cell as a user would. The item must exist, and its tab must be the
    // current one for the position to mean anything.
    static void ClickRow(QTableWidget& table, int row, int column = 0)
    {
        // Scrolling comes first because the rectangle is in viewport coordinates: for a row out of
        // sight it would lie outside the viewport and the click would miss. Item views take mouse
        // events on the viewport, not on the table itself.
        table.scrollToItem(table.item(row, column));
        const QRect cell = table.visualItemRect(table.item(row, column));
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    }
    void ExpectAsAtStart() const { EXPECT_EQ(VoicesSnapshot::Of(Text()), start); }

    SVScopedProgramStrings strings;
    SVScopedDialogFactory<> alerts;
    SVScopedRecordingUserLiason liaison;
    // As a member it outlives the destructor's body, so the folder still exists while the engine
    // and the sink that writes into it are destroyed.
    SVTempFolder folder;
    SCWavFileSink* wav = nullptr;
    RecordingSpeechEngine* engine = nullptr;
    SCNSDocument* document = nullptr;
    SCSPWindow* window = nullptr;
    VoicesSnapshot start;
};

TEST_F(SCAssignVoicesDialogTest, ACharacterCastThroughTheSheetIsReadWithThatActorsVoice)
{
    ASSERT_NE(window, nullptr);
    // A validation that leaves enabled unset counts as disabled here.
    EXPECT_TRUE(SVRecordingCommandUIObject::Validated(SVCommand(std::make_shared<SVAssignVoicesCommand>()), 1423)
                    ->enabled.value_or(false));
    ASSERT_TRUE(AssignVoices());
    ASSERT_NE(SCAssignVoicesDialog::GetOpenDialog(), nullptr);
    SCAssignVoicesDialogController& sheet = Controller();
    // A QPointer turns null when its object is deleted, which lets the test see after OK that the
    // dialog is really gone.
    const QPointer<QDialog> shown = sheet.GetDialog();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->parentWidget(), window->GetMainWindow());
    EXPECT_EQ(shown->windowModality(), Qt::WindowModal);
    ASSERT_EQ(sheet.GetTabs()->count(), 3);
    EXPECT_EQ(sheet.GetTabs()->tabText(0), QStringLiteral("Actors"));
    EXPECT_EQ(sheet.GetTabs()->tabText(1), QStringLiteral("Characters"));
    EXPECT_EQ(sheet.GetTabs()->tabText(2), QStringLiteral("Narrator"));
    EXPECT_EQ(sheet.GetVoiceList()->count(), static_cast<int>(engine->GetVoices(3, 4).size()));
    EXPECT_FALSE(sheet.GetSpeedSlider()->isEnabled()) << "no actor is selected yet";

    // Man 1 chosen: its name, voice and speed show; the speed slider moved one step up.
    ClickRow(*sheet.GetActorsTable(), 1);
    EXPECT_EQ(sheet.GetActorsName()->text(), QStringLiteral("Man 1"));
    EXPECT_EQ(sheet.GetVoiceList()->currentText(), QStringLiteral("English (America)"));
    ASSERT_EQ(sheet.GetSpeedSlider()->value(), 1);
    ASSERT_TRUE(sheet.GetSpeedSlider()->isEnabled());
    sheet.GetSpeedSlider()->setFocus();
    // A real key press takes the slider from 1 to 2, so the change travels through the slider's
    // own signal to the controller.
    QTest::keyClick(sheet.GetSpeedSlider(), Qt::Key_Right);
    // The edit reaches the text's actors at once, while the sheet is still open. OK is not what
    // writes it, and Cancel therefore has something to undo.
    EXPECT_EQ(Text().GetTextData().GetActors()[1].GetVoiceSpec(), SVVoiceSpec(engine->FindVoice("English (America)"), 2, 2, 0, 2));
    ASSERT_FALSE(engine->spoken.empty()) << "the changed voice is heard";
    EXPECT_EQ(engine->spoken.back().voice, "English (America)");
    EXPECT_EQ(engine->spoken.back().speed, 2);

    // JOHN is cast with Man 1 in the Characters tab.
    sheet.GetTabs()->setCurrentIndex(SCAssignVoicesDialogController::kCharactersTab);
    QTableWidget& characters = *sheet.GetCharacterTable();
    QTableWidget& actors = *sheet.GetActorsCharacterTable();
    ASSERT_EQ(characters.rowCount(), 1);
    EXPECT_EQ(characters.item(0, 0)->text(), QStringLiteral("JOHN"));
    // Choosing JOHN must select his present actor, Woman 1, in the table beside it. The click on
    // row 1 there then recasts him with Man 1.
    ClickRow(characters, 0);
    ASSERT_EQ(actors.selectedItems().size(), 1);
    EXPECT_EQ(actors.selectedItems().front()->text(), QStringLiteral("Woman 1"));
    ClickRow(actors, 1);
    EXPECT_EQ(Text().GetCuewiseLists().GetCharacters()[0].GetActor(), "Man 1");
    EXPECT_TRUE(sheet.GetCharacterPreviewButton()->isEnabled());

    // The cast has already changed in the text, yet the document counts as modified only once OK
    // is pressed.
    EXPECT_FALSE(CoreOf(document)->IsModified());
    QTest::mouseClick(sheet.GetOKButton(), Qt::LeftButton);
    Settle();
    EXPECT_TRUE(CoreOf(document)->IsModified());
    EXPECT_TRUE(shown.isNull()) << "the sheet is gone once answered";
    EXPECT_EQ(SCAssignVoicesDialog::GetOpenDialog(), nullptr);

    // The table read of the whole script.
    engine->Stop();
    engine->spoken.clear();
    Text().SetSelection(SVRangeSpec(0), false);
    auto player = std::make_shared<SVTextToSpeechPlayer>();
    // The sink already holds the preview sounds, so the read's files are counted from here.
    const int before = wav->GetSoundCount();
    player->Play(SVRangeSpec(0));
    // Play returns while the read is still under way, so the test keeps events running until the
    // player reports that it has stopped.
    ASSERT_TRUE(sv::test::SpinUntil([&] { return player->GetState() == SVTextToSpeechPlayer::kStopped; }, 60000));
    ASSERT_EQ(engine->spoken.size(), 3u);
    EXPECT_EQ(engine->spoken[1].selected, "Hello there, friend.");
    EXPECT_EQ(engine->spoken[1].voice, "English (America)");
    EXPECT_EQ(engine->spoken[1].speed, 2);
    EXPECT_EQ(engine->spoken[2].voice, "English (Great Britain)") << "the narrator reads the action";
    ASSERT_EQ(wav->GetSoundCount(), before + 3);
    // Files are numbered from 1, so the read wrote before + 1 to before + 3, and before + 2 is
    // JOHN's dialogue.
    const speechtest::WavFacts speech = speechtest::ReadWav(wav->FilePath(before + 2));
    // 22050 / 4 is 5512 frames, a quarter of a second at 22050 Hz. The peak check below rules out
    // a file of silence.
    EXPECT_GT(speech.frames, 22050 / 4);
    EXPECT_GT(speech.peak, 0.05);
}

// An actor's cell edited to a taken or empty name beeps and shows the old name again; a valid
// name renames the actor and the character cast with it. Cancel then puts back the actors (a
// deleted one too) and the casting.
TEST_F(SCAssignVoicesDialogTest, ARefusedCellEditBeepsAndCancelRestoresRenamesAndDeletions)
{
    ASSERT_NE(window, nullptr);
    ASSERT_NE(SCAssignVoicesDialog::OpenOnFrontDocument(), nullptr);
    SCAssignVoicesDialogController& sheet = Controller();
    QTableWidget& table = *sheet.GetActorsTable();
    struct Case {
        QString typed;
        std::string kept;
        int beeps;
    };
    // The beep counts add up over the cases: the taken name gives the first, the empty one the
    // second, and the valid name adds none, so the count stays at 2.
    const Case cases[] = {{QStringLiteral("Man 1"), "Woman 1", 1}, {QString(), "Woman 1", 2}, {QStringLiteral("Lead"), "Lead", 2}};
    for (const Case& row : cases) {
        // Setting the item's text raises the same change signal as an edit in the cell. The old
        // name must be back by the time this call returns.
        table.item(2, 0)->setText(row.typed);
        EXPECT_EQ(table.item(2, 0)->text().toStdString(), row.kept);
        EXPECT_EQ(Text().GetTextData().GetActors()[2].GetName(), row.kept);
        EXPECT_EQ(liaison->beeps, row.beeps);
    }
    // JOHN was cast with Woman 1 and casting goes by name, so the rename has to reach his entry or
    // he would point at an actor that no longer exists.
    EXPECT_EQ(Text().GetCuewiseLists().GetCharacters()[0].GetActor(), "Lead");

    // Typing the name of another actor into the name field beeps and keeps the old name.
    ClickRow(table, 1);
    QLineEdit& name = *sheet.GetActorsName();
    // With the whole name selected, the first key replaces "Man 1" instead of adding to it.
    name.selectAll();
    QTest::keyClicks(&name, "Lea");
    EXPECT_EQ(Text().GetTextData().GetActors()[1].GetName(), "Lea");
    // Each key is applied as it is typed. "Lea" is free and is taken over, but one more letter
    // makes "Lead", which row 2 now holds, so the name stays "Lea" and the third beep sounds.
    QTest::keyClicks(&name, "d");
    EXPECT_EQ(Text().GetTextData().GetActors()[1].GetName(), "Lea");
    EXPECT_EQ(liaison->beeps, 3);

    QTest::mouseClick(sheet.GetNewButton(), Qt::LeftButton);
    EXPECT_EQ(table.rowCount(), 4);
    EXPECT_EQ(table.item(3, 0)->text(), QStringLiteral("Actor 3"));
    EXPECT_EQ(table.selectedItems().front()->row(), 3);
    // Set before the click, so an alert raised by the deletion is answered OK at once.
    alerts->answer = kAlertResultOK;
    // Row 0 is the actor the narrator is cast with, so Cancel must bring back an actor that is in
    // use.
    ClickRow(table, 0);
    QTest::mouseClick(sheet.GetDeleteButton(), Qt::LeftButton);
    // Three actors and the new one make four, less the deleted one leaves three. The narrator's
    // table lists the same actors and must shrink with it.
    EXPECT_EQ(table.rowCount(), 3);
    EXPECT_EQ(sheet.GetNarratorVoiceTable()->rowCount(), 3);

    // The narrator reads no transitions any more.
    sheet.GetTabs()->setCurrentIndex(SCAssignVoicesDialogController::kNarratorTab);
    QTableWidget& elements = *sheet.GetNarratorReadTable();
    for (int row = 0; row < elements.rowCount(); ++row) {
        QTableWidgetItem* box = elements.item(row, SCAssignVoicesDialogController::kCheckColumn);
        const QString shown = elements.item(row, SCAssignVoicesDialogController::kElementColumn)->text();
        // Both checks come before the box is cleared, so they see each row in its first state. The
        // Dialogue row is checked as well, but the user cannot clear it.
        EXPECT_EQ(box->checkState(), Qt::Checked) << shown.toStdString();
        EXPECT_EQ((box->flags() & Qt::ItemIsUserCheckable) != 0, shown != QStringLiteral("Dialogue")) << shown.toStdString();
        if (shown == QStringLiteral("Transition"))
            box->setCheckState(Qt::Unchecked);
    }
    // Shows that there is something to undo; without it the comparison after Cancel could pass on
    // a sheet that had changed nothing.
    EXPECT_TRUE(SCAssignVoicesDialog::GetOpenDialog()->HasChanges());

    QTest::mouseClick(sheet.GetCancelButton(), Qt::LeftButton);
    Settle();
    ExpectAsAtStart();
    EXPECT_FALSE(CoreOf(document)->IsModified());
    EXPECT_EQ(SCAssignVoicesDialog::GetOpenDialog(), nullptr);
}

// A sheet whose script window goes away while it is up ends as cancelled.
TEST_F(SCAssignVoicesDialogTest, ASheetWhoseWindowClosesEndsAsCancel)
{
    ASSERT_NE(window, nullptr);
    // Shares ownership of the text, so it can still be compared with the snapshot after the window
    // and document are gone.
    const std::shared_ptr<SVSPText> text = std::dynamic_pointer_cast<SVSPText>(window->GetSharedText());
    ASSERT_TRUE(AssignVoices());
    Controller().GetTabs()->setCurrentIndex(SCAssignVoicesDialogController::kCharactersTab);
    // No character row is clicked first: the test relies on JOHN already being the chosen
    // character when the tab comes up, as the assertion below confirms.
    ClickRow(*Controller().GetActorsCharacterTable(), 0);
    Controller().NewActor();
    ASSERT_EQ(text->GetCuewiseLists().GetCharacters()[0].GetActor(), "Narrator");
    controller->CloseWithoutSaving(*document);
    // The window is closed, so the pointer is cleared to keep Text() and AssignVoices() from
    // reaching it.
    window = nullptr;
    Settle();
    EXPECT_EQ(SCAssignVoicesDialog::GetOpenDialog(), nullptr);
    EXPECT_EQ(VoicesSnapshot::Of(*text), start);
}

} // namespace
