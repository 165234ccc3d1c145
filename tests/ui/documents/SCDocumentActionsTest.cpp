/*
 * Runs menu commands by their ids through the command road, mostly against a script of two scenes
 * opened from XML, and checks the text, notes, revisions, undo steps and dialogs that result. A
 * test opens the document, which fills the fixture's pointers, places the caret or selection where
 * the command needs one, and then calls Run, which performs the command and lets pending events
 * finish. Services shared by the whole program, such as the modifier keys and the dialog factory,
 * are swapped for a test and given back or reset afterwards. Some tests open a rich-text document
 * instead, to show that script commands are refused there.
 */
#include "core/services/app/SVAppPrefs.h"
#include "core/services/documents/SVChangeTracker.h"
#include "core/services/events/SVEvent.h"
#include "core/services/print/SVFormatAssistantFactory.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVReportLauncher.h"
#include "model/documents/SVSPDocument.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagMode.h"
#include "platform/commands/SCCommandRegistry.h"
#include "platform/dialogs/SCDialogFactory.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/recording/SVRecordingCommandUIObject.h"
#include "ui/app/SCSPDocument.h"
#include "ui/cuewise/SCCuewiseSettingsDialog.h"
#include "ui/cuewise/SCCuewiseSettingsDialogController.h"
#include "ui/documents/DocumentWindowsTest.h"
#include "ui/documents/SCDocumentActions.h"
#include "ui/documents/SCDocumentCommandLink.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Command ids of the menu table's rows.
constexpr int kUndo = 11;
constexpr int kRedo = 28;
constexpr int kScriptNote = 2400;
constexpr int kGeneralNote = 2405;
constexpr int kShowScriptNotes = 2402;
constexpr int kAddAlternate = 2700;
constexpr int kRemoveAlternate = 2701;
constexpr int kRevertParagraph = 5007;
constexpr int kOmitScene = 90131;
constexpr int kLowerOSExtension = 1507;
constexpr int kTagMode = 2207;
constexpr int kTagAllCharacters = 2208;
constexpr int kRevisionMode = 2202;
constexpr int kMarkRevised = 2200;
constexpr int kStatisticsReport = 2607;
constexpr int kFormatAssistant = 1415;
constexpr int kCuewise = 1306;
constexpr int kCastList = 1203;
// Unlike its neighbours this is no command id but the bold bit of a font style, used with StylesOn
// and as a mask on GetStyle.
constexpr int kBold = 1;
constexpr int kTargetScriptLength = 2900;

// These texts are both the content of the script and the keys by which StartOf finds a paragraph.
// StartOf takes the first match, so each must not occur earlier in the script.
constexpr char kHeading[] = "INT. HOUSE - DAY";
constexpr char kCue[] = "ANNA";
constexpr char kSpeech[] = "Hello there.";
constexpr char kSecondHeading[] = "EXT. ROAD - NIGHT";

// A script of two scenes: a heading, a cue and its speech, then a second heading and an action.
std::string TwoScenesXML() {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<Scrivora DocumentType=\"Script\" Template=\"No\" Version=\"6\">\n  <Content>\n";
    // Each std::pair deduces two plain character pointers, so entries of different lengths share
    // one type and fit in one list. The texts go into the XML unescaped and must therefore hold no
    // "&" or "<".
    for (const auto& [type, text] : {std::pair{"Scene Heading", kHeading}, std::pair{"Character", kCue},
                                     std::pair{"Dialogue", kSpeech}, std::pair{"Scene Heading", kSecondHeading},
                                     std::pair{"Action", "Wind."}})
        xml += std::string("    <Paragraph Type=\"") + type + "\">\n      <Text>" + text + "</Text>\n    </Paragraph>\n";
    return xml + "  </Content>\n</Scrivora>\n";
}

// The report launcher that records the kinds it is asked to show.
class RecordingReports : public SVReportLauncher {
public:
    explicit RecordingReports(std::vector<int>& kinds) : mKinds(kinds) {}
    void ShowReportDialog(int kind, SVWindow*, SVSPDocument*) override { mKinds.push_back(kind); }

private:
    // Refers to the test's own vector, so the launcher must be reset before that vector goes out
    // of scope.
    std::vector<int>& mKinds;
};

class CountingFormatAssistant : public SVFormatAssistantFactory {
public:
    explicit CountingFormatAssistant(int& shown) : mShown(shown) {}
    void ShowFormatAssistant() override { ++mShown; }
    std::unique_ptr<SVFormatAssistantOptionsDialogImp> CreateOptionsDialogImp() override { return nullptr; }

private:
    // The counter lives in the test, which resets the factory before leaving.
    int& mShown;
};

// Pins the modifier keys the commands read while it lives, whatever an earlier test's events left
// held; the modifier keys it replaced come back after.
class HeldModifiers {
public:
    // Moving out of the shared holder leaves it empty until the next line installs the pinned
    // keys, so the two steps belong together.
    explicit HeldModifiers(bool option) : mSaved(std::move(SVModifierKeys::GetInstance())) {
        SVModifierKeys::GetInstance(std::make_unique<Keys>(option));
    }
    // If the holder was empty at the start, plain modifier keys are installed, so the holder is
    // not left null.
    ~HeldModifiers() { SVModifierKeys::GetInstance(mSaved ? std::move(mSaved) : std::make_unique<SVModifierKeys>()); }
    HeldModifiers(const HeldModifiers&) = delete;
    HeldModifiers& operator=(const HeldModifiers&) = delete;

private:
    struct Keys : SVModifierKeys {
        explicit Keys(bool option) : mOption(option) {}
        // Only the second flag, Option, varies; the other three are pinned to not held.
        SVModifierFlags GetCurrentModifiers() const override { return {false, mOption, false, false}; }
        bool mOption;
    };
    std::unique_ptr<SVModifierKeys> mSaved;
};

// A script window and a rich-text window whose menu items run through the road. Adding an
// alternate shows the alternates; the fixture gives the program's setting back.
class DocumentActionsTest : public DocumentWindowsTest {
protected:
    DocumentActionsTest() {
        // The holder can be empty. Then there is no setting to remember, and the destructor skips
        // the restoring in the same way.
        if (const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance())
            altsShown = prefs->GetShowAlts();
    }
    ~DocumentActionsTest() override {
        if (const SVAppPrefs::Holder& prefs = SVAppPrefs::GetInstance())
            prefs->SetShowAlts(altsShown);
    }
    void OpenTwoScenes() {
        // Goes from the opened document to its platform document, then to the script and its text.
        // A failed ASSERT ends only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE;
        // otherwise they would go on with null pointers.
        document = OpenActive("scenes.svx", TwoScenesXML());
        auto* platform = document ? dynamic_cast<SCSPDocument*>(document->GetSCDocument()) : nullptr;
        ASSERT_NE(platform, nullptr);
        script = platform->GetSPDocument();
        text = script->GetScriptText();
    }
    std::string Text() const { return text->GetText(SVRangeSpec(0, text->GetTextSize()), 0, 0, 0, 0); }
    // Gives the offset of the first match, or -1 when the text is not there, since npos is cast to
    // int.
    int StartOf(const std::string& paragraph) const { return static_cast<int>(Text().find(paragraph)); }
    void Caret(int at) const { text->SetSelection(SVRangeSpec(at, at), false); }
    // Runs the menu item of the id as the writer's click does, validated first.
    bool Run(int id) {
        // False means the command was not performed, for instance because its item is disabled.
        // The events are settled before returning, so callers can check the result at once.
        const bool ran = road.PerformCommandWithID(id);
        Settle();
        return ran;
    }
    // The link is the responder right after the window's controller. Each cast that fails leads to
    // null, which the tests check for.
    SCDocumentCommandLink* LinkOf(const SCNSDocument* opened) const {
        auto* window = dynamic_cast<SCDocumentWindow*>(opened->GetSCDocument()->GetDocumentWindow());
        auto* windowController = window ? dynamic_cast<SCResponder*>(window->GetController()) : nullptr;
        return windowController ? dynamic_cast<SCDocumentCommandLink*>(windowController->GetNextResponder()) : nullptr;
    }

    SCNSDocument* document = nullptr;
    SVSPDocument* script = nullptr;
    bool altsShown = false;
    std::shared_ptr<SVSPText> text;
};

} // namespace

TEST_F(DocumentActionsTest, UndoingEveryTypedStepGivesTheOpenedTextAndRedoingThemTheTypedOne) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    const std::string opened = Text();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" It rains."));
    Settle();
    const std::string typed = Text();
    ASSERT_NE(typed, opened);
    int steps = 0;
    // How many steps the typing makes is left open, so they are counted here and the same number
    // is redone below. The limit of 100 ends the loop if undoing does not use up the steps.
    while (script->CanUndo() && steps < 100) {
        ASSERT_TRUE(Run(kUndo));
        ++steps;
    }
    EXPECT_GT(steps, 0);
    EXPECT_EQ(Text(), opened);
    // With nothing left to undo, the item fails its validation and the command does not run.
    EXPECT_FALSE(Run(kUndo));
    for (int step = 0; step < steps; ++step)
        ASSERT_TRUE(Run(kRedo));
    EXPECT_EQ(Text(), typed);
    EXPECT_FALSE(script->CanRedo());
}

TEST_F(DocumentActionsTest, NotesAreAddedAtTheSelectionAndShownOrHidden) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    SVScriptNoteMgr& notes = *text->GetScriptNoteMgr();
    Caret(StartOf(kSpeech) + 2);
    ASSERT_TRUE(Run(kScriptNote));
    EXPECT_EQ(notes.GetNoteCount(), 1);
    ASSERT_TRUE(Run(kGeneralNote));
    EXPECT_EQ(notes.GetNoteCount(), 2);
    EXPECT_TRUE(document->IsDocumentEdited());

    // The command toggles, so both checks compare with the state found here and do not assume that
    // notes start out shown.
    const bool hidden = notes.AreNotesHidden();
    ASSERT_TRUE(Run(kShowScriptNotes));
    EXPECT_NE(notes.AreNotesHidden(), hidden);
    ASSERT_TRUE(Run(kShowScriptNotes));
    EXPECT_EQ(notes.AreNotesHidden(), hidden);
    EXPECT_NE(Text().find(kSpeech), std::string::npos);
}

TEST_F(DocumentActionsTest, AnAlternateAddedToASpeechIsRemovedAgain) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    const std::string opened = Text();
    Caret(StartOf(kSpeech) + 3);
    ASSERT_TRUE(Run(kAddAlternate));
    // The line is emptied for its new version.
    EXPECT_EQ(Text().find(kSpeech), std::string::npos);
    ASSERT_TRUE(Run(kRemoveAlternate));
    EXPECT_EQ(Text(), opened);
}

TEST_F(DocumentActionsTest, RevertParagraphClearsTheParagraphsOwnFormattingOnlyWithOptionHeld) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    const int speech = StartOf(kSpeech);
    // Covers "Hello", the first five characters of the speech; the caret set below lies inside it.
    const SVRangeSpec word(speech, speech + 5);
    text->SetFontDesc(SVFontDesc::StylesOn(kBold), word, false, false);
    Caret(speech + 2);
    {
        // The block ends the pinning before the next one begins, so the second pin does not save
        // the first one's keys. Without Option the command still runs and returns true, but the
        // bold stays.
        const HeldModifiers none(false);
        ASSERT_TRUE(Run(kRevertParagraph));
    }
    EXPECT_NE(text->GetFontDesc(word).GetStyle() & kBold, 0u);
    {
        const HeldModifiers option(true);
        ASSERT_TRUE(Run(kRevertParagraph));
    }
    EXPECT_EQ(text->GetFontDesc(word).GetStyle() & kBold, 0u);
    EXPECT_NE(Text().find(kSpeech), std::string::npos);
}

TEST_F(DocumentActionsTest, OmitSceneOmitsTheSceneAtTheCaret) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    Caret(StartOf(kSecondHeading) + 2);
    ASSERT_TRUE(Run(kOmitScene));
    SVScript& scenes = *script->GetScript();
    // Rebuilds the list so that the flags read below reflect the command. The omitted scene still
    // counts: there are two scenes, and only index 1, the one with the caret, is omitted.
    scenes.ForceBuildSceneList();
    ASSERT_EQ(scenes.GetSceneCount(), 2);
    EXPECT_FALSE(scenes.GetScene(0).IsOmitted());
    EXPECT_TRUE(scenes.GetScene(1).IsOmitted());
    EXPECT_TRUE(script->CanUndo());
}

TEST_F(DocumentActionsTest, TheLowerCaseOffScreenExtensionFollowsTheCharacterName) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    Caret(StartOf(kCue) + 2);
    ASSERT_TRUE(Run(kLowerOSExtension));
    // The extension goes after the name with one space between, in small letters.
    EXPECT_NE(Text().find("ANNA (o.s.)"), std::string::npos) << Text();
    EXPECT_NE(Text().find(kSpeech), std::string::npos);
}

TEST_F(DocumentActionsTest, TagModeTurnsOnAndOffAndTagAllCharactersTagsTheCuesInTagModeOnly) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    SVScript& owner = *script->GetScript();
    const SVRangeSpec cue(StartOf(kCue), StartOf(kCue) + 4);
    // Tag mode is shared by the whole program. The results are therefore collected in local
    // variables and the old mode is set again before the first check, with no ASSERT in between
    // that could leave the test early.
    const bool was = IsTagModeOn();
    SetTagMode(false);
    // The return value is ignored on purpose: what counts is that no cue is tagged while the mode
    // is off.
    Run(kTagAllCharacters);
    const int taggedOff = owner.CountTaggedRuns(cue);
    const bool turnedOn = Run(kTagMode) && IsTagModeOn();
    Run(kTagAllCharacters);
    const int taggedOn = owner.CountTaggedRuns(cue);
    const bool turnedOff = Run(kTagMode) && !IsTagModeOn();
    SetTagMode(was);
    EXPECT_EQ(taggedOff, 0);
    EXPECT_TRUE(turnedOn);
    EXPECT_EQ(taggedOn, 1);
    EXPECT_TRUE(turnedOff);
}

TEST_F(DocumentActionsTest, RevisionModeTurnsOnAndMarkRevisedMarksTheSelectionWithTheActiveRevision) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    SVRevisionMgr& revisions = text->GetRevisionMgr();
    // The command toggles, so the mode must be off at the start for the next call to turn it on.
    ASSERT_FALSE(revisions.GetRevisionMode());
    ASSERT_TRUE(Run(kRevisionMode));
    EXPECT_TRUE(revisions.GetRevisionMode());

    const int speech = StartOf(kSpeech);
    const SVRangeSpec word(speech, speech + 5);
    text->SetSelection(word, false);
    ASSERT_TRUE(Run(kMarkRevised));
    // Starts at -1 so that the comparison below rests on a number filled in by GetRevision.
    int revision = -1;
    EXPECT_TRUE(text->GetRevision(revision, word));
    EXPECT_EQ(revision, revisions.GetActiveRevision().GetID());
}

TEST_F(DocumentActionsTest, LockedPagesAreUnlockedAgainByUnlockAllPages) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    // Set before the first command and left in place for the second, so a question that either one
    // asks is confirmed.
    dialogs->answer = SVSPCommandHndlr::kConfirm;
    ASSERT_TRUE(Run(SVSPCommandHndlr::kLockPages));
    EXPECT_TRUE(text->HasLockedPages());
    ASSERT_TRUE(Run(SVSPCommandHndlr::kUnlockAllPages));
    EXPECT_FALSE(text->HasLockedPages());
    EXPECT_NE(Text().find(kSpeech), std::string::npos);
}

// The script document's handler validates the locked-page items by their ids: each item runs the
// command its id names.
TEST_F(DocumentActionsTest, EachLockedPageItemRunsTheCommandItsIdIsValidatedAs) {
    struct Row {
        int id;
        const char* action;
    };
    // Pairs each id with its action name separately. If two ids were swapped, every item would
    // still be found, and only the comparison of names would fail.
    const Row rows[] = {
        {SVSPCommandHndlr::kLockPages, "lockPages"},
        {SVSPCommandHndlr::kUnlockAPages, "unlockAPages"},
        {SVSPCommandHndlr::kUnlockAllPages, "unlockAllPages"},
        {SVSPCommandHndlr::kRelockPages, "relockPages"},
        {SVSPCommandHndlr::kAdjustCurrentLockedPage, "adjustCurrentLockedPage"},
        {SVSPCommandHndlr::kEditLockedPageNumber, "editLockedPageNumber"},
        {SVSPCommandHndlr::kAddLockedPage, "addLockedPage"},
        {SVSPCommandHndlr::kUnlockPage, "unlockPage"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    for (const Row& row : rows) {
        const QAction* item = road.GetRegistry().Find(row.id);
        ASSERT_NE(item, nullptr) << row.id;
        EXPECT_EQ(SCCommandRegistry::ActionName(item), row.action) << row.id;
    }
}

TEST_F(DocumentActionsTest, TheStatisticsReportReachesTheReportLauncherWithItsCommandId) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    std::vector<int> shown;
    // The launcher holds a reference to the vector above, so it is reset right after the command,
    // before any check.
    SVReportLauncher::GetInstance(std::make_unique<RecordingReports>(shown));
    const bool ran = Run(kStatisticsReport);
    SVReportLauncher::Reset();
    EXPECT_TRUE(ran);
    EXPECT_EQ(shown, std::vector<int>{kStatisticsReport});
}

TEST_F(DocumentActionsTest, TheFormatAssistantOpensThroughThePlatformsFormatAssistant) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    int shown = 0;
    // Reset after the run for the same reason: the factory refers to the local counter.
    SVFormatAssistantFactory::GetInstance(std::make_unique<CountingFormatAssistant>(shown));
    const bool ran = Run(kFormatAssistant);
    SVFormatAssistantFactory::Reset();
    EXPECT_TRUE(ran);
    EXPECT_EQ(shown, 1);
}

TEST_F(DocumentActionsTest, TheCuewiseItemOpensItsSettingsOnTheScriptsWindow) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    ASSERT_TRUE(Run(kCuewise));
    // The settings stay open after the command has returned, so the test can look at them from
    // outside, with no handler on the presenter.
    SCCuewiseSettingsDialog* settings = SCCuewiseSettingsDialog::GetOpenDialog();
    ASSERT_NE(settings, nullptr);
    QDialog& shown = *settings->GetController().GetDialog();
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(shown.parentWidget(), QtWindowOf(document));
    // Closing takes effect through events, so the check that no dialog is open comes after they
    // have been processed.
    shown.reject();
    Settle();
    EXPECT_EQ(SCCuewiseSettingsDialog::GetOpenDialog(), nullptr);
}

// The Cast List item runs its dialog modally on the script's window; a choice confirmed there
// marks the document edited, so that closing it asks first.
TEST_F(DocumentActionsTest, TheCastListItemRunsItsDialogAndAConfirmedChoiceEditsTheDocument) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    QWidget* parent = nullptr;
    // The dialog is modal and gone when Run returns, so its parent has to be noted from inside the
    // handler, which must be queued before the command.
    presenter.Then([&parent](QDialog& dialog) {
        parent = dialog.parentWidget();
        EXPECT_TRUE(sv::test::ClickButtonTitled(dialog, QStringLiteral("Custom order")));
        EXPECT_TRUE(sv::test::ClickButtonTitled(dialog, QStringLiteral("OK")));
    });
    EXPECT_FALSE(document->IsDocumentEdited());
    ASSERT_TRUE(Run(kCastList));
    EXPECT_EQ(presenter->titles, (std::vector<std::string>{"Cast List"}));
    EXPECT_EQ(parent, QtWindowOf(document));
    // Option 2 is what "Custom order" stores. The custom order then holds the script's one cue
    // name, although the test arranged nothing by hand.
    EXPECT_EQ(script->GetScript()->GetCastListSortOption(), 2);
    EXPECT_EQ(script->GetScript()->GetCustomCastOrder(), std::vector<std::string>{kCue});
    EXPECT_TRUE(document->IsDocumentEdited());
}

// Script → Target Script Length... asks for the pages, showing the script's own, and gives the
// script the answer; Cancel leaves it.
TEST_F(DocumentActionsTest, TargetScriptLengthAsksForThePagesAndGivesTheScriptTheAnswer) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    auto saved = std::move(SVDialogFactory::GetInstance());
    // Installs the factory that shows real dialogs, so that the presenter's handler gets a dialog
    // with a field and buttons to work on.
    SVDialogFactory::GetInstance(std::make_unique<SCDialogFactory>());
    // Cancel comes first on purpose: it leaves 120, so both passes expect the field to open with
    // 120. The other way round, the second pass would find 150.
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "OK" : "Cancel");
        presenter->titles.clear();
        QString shown;
        presenter.Then([&shown, confirm](QDialog& dialog) {
            QLineEdit* field = nullptr;
            // Takes the last visible line edit and passes over hidden ones, so a field the dialog
            // does not show is not typed into.
            for (QLineEdit* each : dialog.findChildren<QLineEdit*>())
                field = each->isVisible() ? each : field;
            ASSERT_NE(field, nullptr);
            shown = field->text();
            // With the old number selected, the keys replace it; otherwise the digits would be
            // added to "120".
            field->selectAll();
            QTest::keyClicks(field, QStringLiteral("150"));
            EXPECT_TRUE(sv::test::ClickButtonTitled(dialog, confirm ? QStringLiteral("OK") : QStringLiteral("Cancel")));
        });
        ASSERT_TRUE(Run(kTargetScriptLength));
        EXPECT_EQ(presenter->titles, (std::vector<std::string>{"Target Script Length"}));
        EXPECT_EQ(shown, QStringLiteral("120"));
        EXPECT_EQ(script->GetScript()->GetTargetScriptLength(), confirm ? 150 : 120);
    }
    SVDialogFactory::GetInstance(std::move(saved));
}

TEST_F(DocumentActionsTest, JoinCollaborationFailsInsideItsActionAndHostCollaborationChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    SCDocumentCommandLink* link = LinkOf(document);
    ASSERT_NE(link, nullptr);
    const std::string opened = Text();
    std::shared_ptr<SVRecordingCommandUIObject> recorder;
    SVCommandUIObject item = SVRecordingCommandUIObject::Make(0, recorder);
    // Starts as true so that the false checked below must come from PerformAction. The failure has
    // to stay inside the action: no exception may reach the caller.
    bool joined = true;
    EXPECT_NO_THROW(joined = link->PerformAction(SCDocumentActions::kJoinCollaborationAction, item));
    EXPECT_FALSE(joined);
    // This action reports success, so its lack of effect shows only in the unchanged text and the
    // unedited document.
    EXPECT_TRUE(link->PerformAction(SCDocumentActions::kHostCollaborationAction, item));
    EXPECT_EQ(Text(), opened);
    EXPECT_FALSE(document->IsDocumentEdited());
}

TEST_F(DocumentActionsTest, AScriptActionDoesNothingInARichTextWindowWhereUndoStillWorks) {
    SCNSDocument* notes = OpenActive("notes.svx", RichTextXML("Plain notes."));
    ASSERT_NE(notes, nullptr);
    SVDocument* core = CoreOf(notes);
    // The rich-text window has a command link too, so the refusals below do not come from a
    // missing one.
    ASSERT_NE(LinkOf(notes), nullptr);
    for (const int id : {kScriptNote, kOmitScene, kLowerOSExtension, kStatisticsReport})
        EXPECT_FALSE(Run(id)) << id;
    EXPECT_FALSE(notes->IsDocumentEdited());
    EXPECT_FALSE(core->CanUndo());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("!"));
    Settle();
    ASSERT_TRUE(core->CanUndo());
    // Undoes until nothing is left, however the typing was split into steps; a refused Undo ends
    // the test at once and so cannot loop forever.
    while (core->CanUndo())
        ASSERT_TRUE(Run(kUndo));
    EXPECT_TRUE(core->CanRedo());
}

TEST_F(DocumentActionsTest, TrackedChangesAreTurnedOnRejectedAtTheCaretAcceptedAllAndTurnedOffThroughTheScriptMenu) {
    constexpr int kToggle = 1104;
    constexpr int kAcceptAll = 1105;
    constexpr int kReject = 1108;
    constexpr int kNext = 1110;
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    QAction* toggle = road.GetRegistry().Find(kToggle);
    QAction* reject = road.GetRegistry().Find(kReject);
    QAction* next = road.GetRegistry().Find(kNext);
    ASSERT_TRUE(toggle && reject && next);
    // Validation also sets the item's title, so the text is read only after it. The "&" that marks
    // a menu shortcut is removed before comparing.
    EXPECT_TRUE(road.ValidateAction(toggle));
    EXPECT_EQ(toggle->text().remove(u'&').toStdString(), "Turn On Tracking");
    ASSERT_TRUE(Run(kToggle));
    ASSERT_EQ(static_cast<SVChangeTracker&>(*script).GetState(), SVChangeTracker::kTrackingOn);
    EXPECT_FALSE(road.ValidateAction(next)) << "no tracked change yet";

    // "Hello" of the speech inserted by the first writer, who turned tracking on.
    const int speech = StartOf(kSpeech);
    const SVRangeSpec hello(speech, speech + 5);
    // Each description carries one attribute, so the writer's number and the time of the insertion
    // are set by two calls over the same range.
    text->SetFontDesc(SVFontDesc::OnlyTrackedAdditionNumber(1), hello, true, false);
    text->SetFontDesc(SVFontDesc::OnlyTrackedAdditionTimestamp(1700000000), hello, true, false);
    const std::string typed = Text();
    // The range is speech to speech + 5 with its end left out. A caret at the end is already
    // outside, so Reject is disabled; at the start it is on the first inserted character, and
    // Reject is enabled.
    Caret(speech + 5);
    EXPECT_FALSE(road.ValidateAction(reject)) << "the caret just after the insertion";
    Caret(speech);
    EXPECT_TRUE(road.ValidateAction(reject));
    EXPECT_TRUE(road.ValidateAction(next));
    // Rejecting an insertion removes its characters: "Hello there." becomes " there.", with the
    // space kept because it was not part of the insertion.
    ASSERT_TRUE(Run(kReject));
    EXPECT_EQ(Text().find(kSpeech), std::string::npos);
    EXPECT_NE(Text().find(" there."), std::string::npos);
    // Undo has to bring back the tracking marks along with the characters, or Accept All below
    // would have nothing to accept.
    ASSERT_TRUE(Run(kUndo));
    EXPECT_EQ(Text(), typed);
    EXPECT_TRUE(text->HasTrackedChanges());

    // Accepting keeps the characters and removes only their marks, so the text is the same as
    // before while no tracked change remains.
    ASSERT_TRUE(Run(kAcceptAll));
    EXPECT_EQ(Text(), typed);
    EXPECT_FALSE(text->HasTrackedChanges());
    EXPECT_TRUE(road.ValidateAction(toggle));
    EXPECT_EQ(toggle->text().remove(u'&').toStdString(), "Turn Off Tracking");
    // With no tracked change left, tracking goes off straight away; with changes present, the same
    // command first asks what to do with them.
    ASSERT_TRUE(Run(kToggle)) << "nothing left to ask about";
    EXPECT_EQ(static_cast<SVChangeTracker&>(*script).GetState(), SVChangeTracker::kTrackingOff);
}

TEST_F(DocumentActionsTest, TrackingItemsAreDisabledInARichTextWindow) {
    SCNSDocument* rich = OpenActive("notes.svx", RichTextXML("Plain notes."));
    ASSERT_NE(rich, nullptr);
    for (const int id : {1104, 1110, 1111}) {
        // The items exist whichever document is in front, so each must be found first; what
        // changes with a rich-text document is the result of the validation.
        QAction* item = road.GetRegistry().Find(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_FALSE(road.ValidateAction(item)) << id;
    }
}

TEST_F(DocumentActionsTest, TurningTrackingOffAsksInAWindowModalSheetWhoseLaterAnswerRejectsEveryChange) {
    // Real dialogs are needed here, because the test presses a button of the message box itself.
    SVScopedDialogFactory<SCDialogFactory> sheets;
    ASSERT_NO_FATAL_FAILURE(OpenTwoScenes());
    ASSERT_TRUE(Run(1104));
    const int speech = StartOf(kSpeech);
    // Six characters, so the space after "Hello" belongs to the insertion and goes with it when
    // the change is rejected.
    const SVRangeSpec hello(speech, speech + 6);
    text->SetFontDesc(SVFontDesc::OnlyTrackedAdditionNumber(1), hello, true, false);
    text->SetFontDesc(SVFontDesc::OnlyTrackedAdditionTimestamp(1700000000), hello, true, false);

    // Returns while the question is still on the screen. Tracking must stay on until a button is
    // pressed, so the state is checked once before the answer and once after it.
    ASSERT_TRUE(Run(1104));
    QMessageBox* box = sheets->GetTopAlert();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->text().toStdString(), "Turn Off Change Tracking");
    // The default is the choice that keeps the writer's text, so the test must look for the
    // rejecting button by its title.
    EXPECT_EQ(box->defaultButton()->text().toStdString(), "Accept All Changes");
    EXPECT_EQ(static_cast<SVChangeTracker&>(*script).GetState(), SVChangeTracker::kTrackingOn) << "not yet answered";

    QAbstractButton* rejectAll = nullptr;
    for (QAbstractButton* button : box->buttons())
        if (button->text() == QStringLiteral("Reject All Changes"))
            rejectAll = button;
    ASSERT_NE(rejectAll, nullptr);
    // The answer arrives after the command has returned, and it must do both things: remove the
    // tracked insertion and turn tracking off.
    rejectAll->click();
    Settle();
    EXPECT_EQ(static_cast<SVChangeTracker&>(*script).GetState(), SVChangeTracker::kTrackingOff);
    EXPECT_EQ(Text().find(kSpeech), std::string::npos);
    EXPECT_NE(Text().find("there."), std::string::npos);
    EXPECT_FALSE(text->HasTrackedChanges());
    EXPECT_TRUE(document->IsDocumentEdited());
}
