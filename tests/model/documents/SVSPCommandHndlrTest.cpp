// The script commands of a script document: the validation table, cue extensions, paragraph
// revert, revision marks and locked pages, driven through a recording UI object and a dialog
// factory that answers from a script.

#include "model/documents/SVSPDocument.h"

#include "core/services/app/SVCollabControllerBase.h"
#include "core/services/app/SVCollabFactory.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/commands/SVCommand.h"
#include "core/services/undo/SVUndoObject.h"
#include "core/text/formats/SVFontDesc.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/DualDialogueBuilder.h"
#include "model/ScriptBuilder.h"
#include "model/TrackedChangeBuilder.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/notes/dialogs/NoteDialogFakes.h"
#include "model/pagination/continueds/SVMoreContinued.h"
#include "model/pagination/locks/SVLockedPageMgr.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/runs/SVParDataInfo.h"
#include "model/runs/SVSPParagraphDataMgr.h"
#include "model/runs/SVSPParagraphRun.h"
#include "model/script/SVScript.h"
#include "model/tags/SVTagMode.h"
#include "model/scrap/SVSPScrapText.h"
#include "model/scripttext/SVSPText.h"
#include "model/scripttext/display/DisplayTestSupport.h"
#include "model/scripttext/dualdialogue/SVEmbeddedDualDialogue.h"
#include "model/speech/SVTextToSpeechEngine.h"
#include "support/fakes/SVFakeSpeechEngine.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "support/recording/SVRecordingDialogFactory.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A menu item that records what validation told it.
class RecordingItem : public SVCommandUIObjectImp {
public:
    explicit RecordingItem(int id) : mID(id) {}
    void SetTitle(const std::string& text) override { title = text; }
    std::string GetTitle() const override { return title; }
    void SetEnabled(bool on) override
    {
        // Counting the calls lets a test tell an item that was disabled from one that validation
        // never reached, since both read false.
        enabled = on;
        ++enabledCalls;
    }
    void SetState(int value) override { state = value; }
    int GetCommandID() const override { return mID; }

    // A marker no command is expected to use, so a title that was never set can be recognised.
    std::string title = "untouched";
    bool enabled = false;
    int enabledCalls = 0;
    // Neither 0 nor 1, the values the tests expect, so a check fails if validation never set a
    // state.
    int state = -1;

private:
    int mID;
};

// Alerts answer from a queue (the last answer repeats), input dialogs from another queue.
class ScriptedDialogs : public SVRecordingDialogFactory {
public:
    int ShowAlert(const std::string& message, const std::string& informative, int buttonSet,
                  const std::shared_ptr<SVDialogTypeImp>& dialogType, SVWindow* parent, const std::string& firstTitle,
                  const std::string& secondTitle, const std::string& key) override
    {
        // The base class does the recording and its return value is dropped. The reply comes from
        // the answer member, which keeps its value once the queue is empty: with No and Confirm
        // queued, the third alert gets Confirm again.
        SVRecordingDialogFactory::ShowAlert(message, informative, buttonSet, dialogType, parent, firstTitle,
                                            secondTitle, key);
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        return answer;
    }
    InputDialogResult RunInputDialog(const std::string& prompt, const std::string& title, const std::string& initial,
                                     const std::string&, const Filter*) override
    {
        // The initial text is stored last, so a test can cut it out after the final bar.
        prompts.push_back(title + "|" + prompt + "|" + initial);
        // With nothing queued the dialog counts as cancelled: the first argument of the result is
        // the cancel flag, and the entry is the initial text unchanged.
        if (inputs.empty())
            return InputDialogResult(true, initial);
        const InputDialogResult next = inputs.front();
        inputs.pop_front();
        return next;
    }

    int RunSheetAlert(const std::string& caption, const std::string&, const std::string&, const std::string&,
                      const std::string&, const std::string&, bool, bool, bool, SVWindow*, SheetCompletion) override
    {
        // Only the caption is kept and the answer is returned at once. The completion is not
        // called, so a command that waited for it would do nothing here.
        sheets.push_back(caption);
        return sheetAnswer;
    }

    std::deque<int> answers;
    std::deque<InputDialogResult> inputs;
    std::vector<std::string> prompts;
    std::vector<std::string> sheets;
    int sheetAnswer = 0;
};

class Controller : public SVCollabControllerBase {
public:
    // Only lock 0 can be held, and null stands for a free lock. The pointer leads to a member, so
    // it is valid as long as this controller.
    const SVCollabLock* FindLock(int lockId) const override { return lockId == 0 && locked ? &lock : nullptr; }
    std::uint64_t GetMyUserId() const override { return 7; }

    bool locked = false;
    // Held at first by user 8, thus not by user 7, whom GetMyUserId reports; a test changes the
    // holder to turn it into the participant's own lock.
    SVCollabLock lock{8, {}, nullptr};
};

// A running session whose document is the one given.
class SessionFactory : public SVCollabFactory {
public:
    // With sessionDocument left null a session is running, but a real document is not the shared
    // one.
    bool IsSessionDocument(const SVDocument* document) const override { return document == sessionDocument; }
    bool IsInSession() const override { return true; }
    const SVCollabControllerBase* GetController() const override { return &controller; }

    const SVDocument* sessionDocument = nullptr;
    Controller controller;
};

class ScopedSession {
public:
    explicit ScopedSession(const SVDocument* document)
    {
        auto factory = std::make_unique<SessionFactory>();
        factory->sessionDocument = document;
        // Taken before the move, which leaves the local pointer empty. It is good for as long as
        // the factory stays installed, hence until the destructor resets it.
        mFactory = factory.get();
        SVCollabFactory::GetInstance(std::move(factory));
    }
    ~ScopedSession() { SVCollabFactory::Reset(); }
    ScopedSession(const ScopedSession&) = delete;
    ScopedSession& operator=(const ScopedSession&) = delete;
    SessionFactory* operator->() const { return mFactory; }

private:
    SessionFactory* mFactory;
};

class OneVoice : public SVFakeSpeechEngine {
public:
    OneVoice() : SVFakeSpeechEngine(std::vector<Voice>{{"voice001", "Voice"}}) {}
};

class RecordingCounter : public SVUsageEventCounter {
public:
    // The log belongs to the caller and must outlive the installed counter.
    explicit RecordingCounter(std::vector<std::string>* log) : mLog(log) {}
    void Record(const std::string& event, const std::string&, const std::string&) override { mLog->push_back(event); }

private:
    std::vector<std::string>* mLog;
};

// A script document over the rows, owned by a recording platform document; its text records undo
// steps in the document.
class ScriptDocument {
public:
    // The preparation runs on the built script before the document takes it.
    explicit ScriptDocument(const std::vector<ScriptRow>& rows,
                            const std::function<void(ScriptBuilder&)>& prepare = nullptr)
        : platform(std::make_unique<SVSPDocument>())
    {
        // Laid out in pages, so that locked pages have pages to lock.
        const std::unique_ptr<ScriptBuilder> built = displaytest::PagedScript(rows);
        // Works on the builder while the document does not yet have the script, so embedded
        // objects and marks are part of what it receives.
        if (prepare)
            prepare(*built);
        Document().SetScript(built->ReleaseScript());
        // Connected after SetScript, so that it is the text now in the document that reports its
        // undo steps.
        Text().SetOwnerUndoMgr(&Document());
    }
    // The text refers to the document as its undo manager, so the link is cut before the platform
    // member destroys the document.
    ~ScriptDocument() { Text().SetOwnerUndoMgr(nullptr); }
    ScriptDocument(const ScriptDocument&) = delete;
    ScriptDocument& operator=(const ScriptDocument&) = delete;

    SVSPDocument& Document() const { return static_cast<SVSPDocument&>(*platform.GetDocument()); }
    SVSPText& Text() const { return *Document().GetScriptText(); }
    int ParagraphStart(int index) const
    {
        // Steps from paragraph to paragraph, since the end of one range is the start of the next.
        // In kScene the heading has 16 characters and a break, JOHN four and a break, so index 2
        // gives 0, 17, 22. Offsets go stale after an edit and must then be asked for again.
        int start = 0;
        for (int i = 0; i < index; ++i)
            start = Text().GetRange(SVParagraphRangeSpec(SVRangeSpec(start))).end;
        return start;
    }
    std::string Paragraph(int index) const
    {
        // The 1 passed here leaves the closing paragraph break out, unlike the range in
        // ParagraphStart, so results compare equal to plain strings.
        const SVGenericRange<int> range = Text().GetRange(SVParagraphRangeSpec(1, SVRangeSpec(ParagraphStart(index))));
        return Text().GetText(SVRangeSpec(range.start, range.end), 0, 0, 0, 0);
    }
    void Caret(int offset) const { Text().SetSelection(SVRangeSpec(offset, offset), false); }

    // Validates the id; the item, or null when UpdateCommand declined it.
    std::shared_ptr<RecordingItem> Validate(int id) const
    {
        // A new item for every call keeps enabledCalls and the title down to a single validation.
        // Most callers use the result without a null check, so they must pass ids that
        // UpdateCommand accepts.
        auto item = std::make_shared<RecordingItem>(id);
        SVCommandUIObject ui(item);
        return Document().UpdateCommand(ui) ? item : nullptr;
    }

    SVFakePlatformDocument platform;
};

class SVSPCommandHndlrTest : public ::testing::Test {
protected:
    // The galley engine has to be running before a test body builds its first ScriptDocument.
    void SetUp() override { GalleyEngineTestStartUp::Ensure(); }
    SVScopedDialogFactory<ScriptedDialogs> dialogs;
};

// Several tests rely on this layout: the heading is paragraph 0, the cue paragraph 1 and the
// dialogue paragraph 2.
const std::vector<ScriptRow> kScene{{"SH", "INT. HOUSE - DAY"}, {"C", "JOHN"}, {"D", "Hello there."}};

// ---- the validation table ----

TEST_F(SVSPCommandHndlrTest, TheTableEnablesEachIdForPlainReadOnlyAndSharedDocuments)
{
    struct Row {
        int id;
        bool plain;
        bool readOnly;
        bool shared;
    };
    // Rows that are false throughout lack something to act on in a fresh script: 11 needs an undo
    // step, 1421 a speech engine, 2502 and 2507 locked pages. Of the rest, 2400 and 2405 work in
    // all three states, and 2207 works in a session but not when read-only.
    const Row rows[] = {
        {1101, true, false, false}, {1201, true, false, false}, {2510, true, false, false},
        {1211, true, false, false}, {1302, true, true, false},  {2451, true, true, false},
        {2400, true, true, true},   {2405, true, true, true},   {2200, true, false, false},
        {2201, true, false, false}, {2202, true, false, false}, {2207, true, false, true},
        {2402, true, false, false}, {2500, true, false, false}, {2501, false, false, false},
        {2502, false, false, false}, {2507, false, false, false}, {1421, false, false, false},
        {7500, true, true, false},  {11, false, false, false},  {28, false, false, false},
    };
    ScriptDocument script(kScene);
    SVSPDocument& document = script.Document();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const auto plain = script.Validate(row.id);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->enabled, row.plain);
        // Exactly one call: the table decides the state once and nothing corrects it afterwards.
        EXPECT_EQ(plain->enabledCalls, 1);
        document.SetSecurity(true);
        EXPECT_EQ(script.Validate(row.id)->enabled, row.readOnly);
        // Switched off again so that the shared column measures the session alone. The inner scope
        // then ends that session before the next row.
        document.SetSecurity(false);
        {
            const ScopedSession session(&document);
            EXPECT_EQ(script.Validate(row.id)->enabled, row.shared);
        }
    }
    // Ids outside the table are declined and the item is left alone.
    for (const int id : {5, 1102, 2208 + 1, 2505, 2506, 9999}) {
        // Made by hand because Validate returns null for a declined id, which would hide the item
        // this loop has to inspect.
        auto item = std::make_shared<RecordingItem>(id);
        SVCommandUIObject ui(item);
        EXPECT_FALSE(document.UpdateCommand(ui)) << id;
        EXPECT_EQ(item->enabledCalls, 0);
        EXPECT_EQ(item->title, "untouched");
    }
}

TEST_F(SVSPCommandHndlrTest, ChecksAndTitlesFollowTheDocumentState)
{
    ScriptDocument script(kScene);
    SVSPDocument& document = script.Document();
    // The title names what the command will do next, so visible notes read as Hide.
    EXPECT_EQ(script.Validate(2402)->title, "Hide Script Notes");
    script.Text().GetScriptNoteMgr()->SetNotesHidden(true);
    EXPECT_EQ(script.Validate(2402)->title, "Show Script Notes");

    EXPECT_EQ(script.Validate(2202)->state, 0);
    script.Text().GetRevisionMgr().SetRevisionMode(true);
    EXPECT_EQ(script.Validate(2202)->state, 1);

    // Kept for comparison only; the check is that locking changes the title, whatever its wording.
    const std::string unlocked = script.Validate(2500)->title;
    script.Text().GetLockedPageMgr().LockPages();
    EXPECT_NE(script.Validate(2500)->title, unlocked);
    // Locking alone makes 2502 and 2507 available, while 2501 also needs a page added afterwards.
    EXPECT_TRUE(script.Validate(2502)->enabled);
    EXPECT_TRUE(script.Validate(2507)->enabled);
    EXPECT_FALSE(script.Validate(2501)->enabled); // no page was added after locking
    EXPECT_TRUE(document.CanAddLockedPage());

    EXPECT_EQ(script.Validate(7500)->state, 0);
    {
        // A document shared in the running session shows 7500 as checked, yet the item cannot be
        // used.
        const ScopedSession session(&document);
        const auto item = script.Validate(7500);
        EXPECT_EQ(item->state, 1);
        EXPECT_FALSE(item->enabled);
    }

    // The installed engine is reached through a static setter, so it would outlive this test. The
    // last line removes it, because the table test expects 1421 to be disabled for want of an
    // engine.
    SVTextToSpeechEngine::SetInstance(std::make_unique<OneVoice>());
    const auto speech = script.Validate(1421);
    EXPECT_TRUE(speech->enabled);
    EXPECT_EQ(speech->title, "Speech Control\u2026");
    EXPECT_EQ(script.Validate(1423)->title, "Assign Voices\u2026");
    SVTextToSpeechEngine::SetInstance(nullptr);
}

TEST_F(SVSPCommandHndlrTest, UndoIsDisabledWhileAnotherParticipantHoldsTheControlLock)
{
    ScriptDocument script(kScene);
    SVSPDocument& document = script.Document();
    // Without an undo step 11 would be disabled anyway, and the lock could not be seen to matter.
    document.AddUndoObject(std::make_shared<SVUndoObject>("Typing"));
    ASSERT_TRUE(script.Validate(11)->enabled);
    EXPECT_NE(script.Validate(11)->title, "untouched");
    // The session runs but this document is not its shared one, and 11 stays enabled. What
    // disables it next is the lock alone, once its holder is another user.
    const ScopedSession session(nullptr);
    EXPECT_TRUE(script.Validate(11)->enabled);
    session->controller.locked = true;
    EXPECT_FALSE(script.Validate(11)->enabled);
    session->controller.lock.holder = 7; // this participant's own lock
    EXPECT_TRUE(script.Validate(11)->enabled);
}

TEST_F(SVSPCommandHndlrTest, EmptyScriptsAndCaretsDecideTheTextCommands)
{
    // With no text at all 1101 has nothing to work on, while 1201 remains available.
    ScriptDocument empty(std::vector<ScriptRow>{});
    EXPECT_FALSE(empty.Validate(1101)->enabled);
    EXPECT_TRUE(empty.Validate(1201)->enabled);

    // The paragraphs have no runs yet: Add Alt makes the line's run.
    ScriptDocument script(kScene);
    SVSPParagraphDataMgr& runs = *script.Text().GetScriptParagraphDataMgr();
    // Establishes that the run found after ProcessAddAlt was created by it.
    ASSERT_EQ(runs.FindRun(SVPositionSpec(script.ParagraphStart(2))), nullptr);
    const int dialogue = script.ParagraphStart(2);
    struct Row {
        int start;
        int end;
        bool addAlt;
    };
    // Add Alt needs a caret, not a range, and that caret must be in dialogue: five selected
    // characters of the same line are enough to disable it.
    const Row rows[] = {
        {dialogue + 3, dialogue + 3, true},          // a caret in the Dialogue
        {dialogue, dialogue + 5, false},             // a range in the Dialogue
        {script.ParagraphStart(1) + 2, script.ParagraphStart(1) + 2, false}, // a caret in the Character cue
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.start);
        script.Text().SetSelection(SVRangeSpec(row.start, row.end), false);
        EXPECT_EQ(script.Validate(2700)->enabled, row.addAlt);
        EXPECT_FALSE(script.Validate(2701)->enabled);
    }
    script.Caret(dialogue + 3);
    script.Document().ProcessAddAlt();
    EXPECT_EQ(script.Paragraph(2), ""); // the line is emptied for the new version
    ASSERT_NE(runs.FindRun(SVPositionSpec(dialogue)), nullptr);
    // The old wording is kept as one alternate on the line's run, which is what makes 2701
    // available.
    EXPECT_EQ(runs.FindRun(SVPositionSpec(dialogue))->GetAltIds().size(), 1u);
    EXPECT_TRUE(script.Validate(2701)->enabled);
    // Removing the only alternate brings the first wording back into the line and leaves 2701 with
    // nothing to remove.
    script.Document().ProcessRemoveAlt();
    EXPECT_FALSE(script.Validate(2701)->enabled);
    EXPECT_EQ(script.Paragraph(2), "Hello there.");
    // The caret is still in the dialogue, where 2700 was enabled before, so being read-only is the
    // one reason left.
    script.Document().SetSecurity(true);
    EXPECT_FALSE(script.Validate(2700)->enabled);
}

// ---- cue extensions ----

TEST_F(SVSPCommandHndlrTest, CueExtensionsReplaceTheKnownOnesAndToggleTheirOwn)
{
    using Command = void (SVSPCommandHndlr::*)();
    struct Row {
        const char* cue;
        const char* continued;
        Command command;
        const char* expected;
    };
    // Known extensions are taken off, then the command's own is added unless it was there: from
    // (O.S.), the V.O. command gives (V.O.) and the O.S. command gives bare JOHN. Case counts, so
    // (v.o.) is replaced by (V.O.) and not toggled off. A V.O. at the front of the name counts as
    // present, so that cue loses (O.S.) and gains nothing.
    const Row rows[] = {
        {"JOHN (O.S.)", "", &SVSPCommandHndlr::ProcessAddVOExtension, "JOHN (V.O.)"},
        {"JOHN (O.S.)", "", &SVSPCommandHndlr::ProcessAddOSExtension, "JOHN"},
        {"JOHN (V.O.) (CONT'D)", "(CONT'D)", &SVSPCommandHndlr::ProcessAddosExtension, "JOHN (o.s.)"},
        {"JOHN  \t ", "", &SVSPCommandHndlr::ProcessAddVOExtension, "JOHN (V.O.)"},
        {"JOHN (v.o.)", "", &SVSPCommandHndlr::ProcessAddVOExtension, "JOHN (V.O.)"},
        {"V.O.JOHN (O.S.)", "", &SVSPCommandHndlr::ProcessAddVOExtension, "V.O.JOHN"},
        {"JOHN", "(CONT'D)", &SVSPCommandHndlr::ProcessAddCONTExtension, "JOHN (CONT'D)"},
        {"JOHN (CONT'D)", "(CONT'D)", &SVSPCommandHndlr::ProcessAddCONTExtension, "JOHN"},
        // An empty continued-cue text neither cuts the name nor is added.
        {"JOHN (V.O.)", "", &SVSPCommandHndlr::ProcessAddCONTExtension, "JOHN (V.O.)"},
        {"JOHN", "", &SVSPCommandHndlr::ProcessAddOSExtension, "JOHN (O.S.)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.cue) + " / " + row.expected);
        ScriptDocument script({{"SH", "INT. HOUSE - DAY"}, {"C", row.cue}, {"D", "Hello."}});
        // The continued text is a setting of the script, so it must be in place before the command
        // runs: it decides what is recognised and added as the continued extension.
        script.Text().GetMoreContinued()->SetText(SVMoreContinued::kDialogueTop, row.continued);
        // Two characters into the name, which shows that the command works on the whole cue and
        // not from the caret onwards.
        script.Caret(script.ParagraphStart(1) + 2);
        (script.Document().*row.command)();
        EXPECT_EQ(script.Paragraph(1), row.expected);
        // The following dialogue must not be pulled into the replaced cue.
        EXPECT_EQ(script.Paragraph(2), "Hello.");
    }
}

TEST_F(SVSPCommandHndlrTest, LowerCaseExtensionsAreTypedWithoutTheAllCapsStyleAndUndoAsOneStep)
{
    ScriptDocument script({{"C", "JOHN (V.O.)"}, {"D", "Hello."}});
    SVSPText& text = script.Text();
    // Covers all 11 characters of the cue: four for the name, one space and six for the extension.
    text.SetFontDesc(SVFontDesc::StylesOn(SVSPCommandHndlr::kAllCapsStyle), SVRangeSpec(0, 11), false, false);
    script.Caret(1);
    script.Document().ProcessAddvoExtension();
    ASSERT_EQ(script.Paragraph(0), "JOHN (v.o.)");
    // Offsets 5 to 11 are the new extension. With the all-caps style still on it, its small
    // letters would be displayed as capitals; the name at 0 to 4 keeps the style.
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(5, 11)).GetStyle() & SVSPCommandHndlr::kAllCapsStyle, 0u);
    EXPECT_NE(text.GetFontDesc(SVRangeSpec(0, 4)).GetStyle() & SVSPCommandHndlr::kAllCapsStyle, 0u);
    EXPECT_TRUE(script.platform.IsModified());
    // A single undo must bring back the old extension, although the command both removed and
    // inserted text.
    script.Document().Undo();
    EXPECT_EQ(script.Paragraph(0), "JOHN (V.O.)");
}

// ---- paragraph revert ----

TEST_F(SVSPCommandHndlrTest, RevertClearsVisualFormattingButKeepsTrackedDeletionsAndRevisions)
{
    ScriptDocument script({{"A", "Rain falls."}, {"A", "Wind blows."}});
    SVSPText& text = script.Text();
    const int second = script.ParagraphStart(1);
    constexpr int kBold = 1;
    // In the first paragraph 0 to 4 is Rain, marked deleted, and 5 to 10 is falls, marked as
    // revision 3. The bold goes on the revised word, so the revert has to strip one kind of
    // formatting and keep the other on the same characters.
    TrackedChangeBuilder::Delete(text, 0, 4, TrackedChangeBuilder::kAnn);
    TrackedChangeBuilder::Revise(text, 5, 10, 3);
    text.SetFontDesc(SVFontDesc::StylesOn(kBold), SVRangeSpec(5, 10), false, false);
    text.SetFontDesc(SVFontDesc::StylesOn(kBold), SVRangeSpec(second, second + 4), false, false);
    // Taken with the bold still on and compared after it has gone, so the dump must show tracked
    // changes and not bold.
    const std::string marks = TrackedChangeBuilder::Dump(text);

    // A selection that ends at the second paragraph's start reverts the first one only.
    text.SetSelection(SVRangeSpec(2, second), false);
    script.Document().ProcessRevertParagraph(true);
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(5, 10)).GetStyle() & kBold, 0u);
    EXPECT_NE(text.GetFontDesc(SVRangeSpec(second, second + 4)).GetStyle() & kBold, 0u);
    EXPECT_EQ(TrackedChangeBuilder::Dump(text), marks);

    // A caret is enough: the whole paragraph around it is reverted.
    script.Caret(second + 2);
    script.Document().ProcessRevertParagraph(true);
    EXPECT_EQ(text.GetFontDesc(SVRangeSpec(second, second + 4)).GetStyle() & kBold, 0u);
    EXPECT_EQ(TrackedChangeBuilder::Dump(text), marks);
}

// ---- tags ----

// Tag All Characters runs only in tag mode and on a document that may be edited.
TEST_F(SVSPCommandHndlrTest, TagAllCharactersTagsTheCuesInTagModeOnly)
{
    ScriptDocument script(kScene);
    SVSPDocument& document = script.Document();
    SVScript& owner = *document.GetScript();
    const SVRangeSpec cue(script.ParagraphStart(1), script.ParagraphStart(1) + 4);
    // Tag mode is not part of the document and would carry over into other tests, so its value is
    // saved here and put back after the last command.
    const bool was = IsTagModeOn();
    SetTagMode(false);
    document.ProcessTagAllCharacters();
    EXPECT_EQ(owner.CountTaggedRuns(cue), 0);
    // Each of the first two tries meets only one condition: editable without tag mode, then tag
    // mode on a read-only document. Only the third meets both.
    SetTagMode(true);
    document.SetSecurity(true);
    document.ProcessTagAllCharacters();
    EXPECT_EQ(owner.CountTaggedRuns(cue), 0);
    document.SetSecurity(false);
    document.ProcessTagAllCharacters();
    SetTagMode(was);
    EXPECT_EQ(owner.CountTaggedRuns(cue), 1);
}

// ---- read-only documents ----

TEST_F(SVSPCommandHndlrTest, EveryOperationLeavesAReadOnlyDocumentAlone)
{
    ScriptDocument script(kScene);
    SVSPDocument& document = script.Document();
    script.Caret(script.ParagraphStart(1) + 2);
    // Locked while the document can still be edited, so that the unlock and renumber commands
    // would have a page to act on if they did not stop. The call goes to the manager directly and
    // must not mark the document, as the last check shows.
    script.Text().GetLockedPageMgr().LockPages();
    document.SetSecurity(true);
    dialogs->answers = {2};
    // An alert reply and an accepted entry are ready, so a command that wrongly asked would go on
    // and do its work. The empty alert and prompt lists below show that the commands stop before
    // asking.
    dialogs->inputs = {InputDialogResult(false, "12")};
    const std::function<void()> operations[] = {
        [&] { document.ProcessNewScriptNote(true); },  [&] { document.ProcessToggleScriptNotes(); },
        [&] { document.ProcessOmitScene(); },          [&] { document.ProcessAddVOExtension(); },
        [&] { document.ProcessRevertParagraph(true); }, [&] { document.ProcessEditSceneNumber(); },
        [&] { document.ProcessLabel(); },              [&] { document.ProcessMarkRevised(); },
        [&] { document.ProcessClearRevision(); },      [&] { document.ProcessRevisionMode(); },
        [&] { document.ProcessLockPages(); },          [&] { document.ProcessUnlockAllPages(); },
        [&] { document.ProcessUnlockPage(); },         [&] { document.ProcessEditLockedPageNumber(); },
        [&] { document.ProcessToggleTagMode(); },
    };
    const std::string before = script.Paragraph(1);
    const int notes = script.Text().GetScriptNoteMgr()->GetNoteCount();
    // The commands run one after the other on the same document and the state is compared once at
    // the end, so a failure does not tell which one caused it.
    for (const auto& operation : operations)
        operation();
    EXPECT_EQ(script.Paragraph(1), before);
    EXPECT_EQ(script.Text().GetScriptNoteMgr()->GetNoteCount(), notes);
    EXPECT_TRUE(script.Text().HasLockedPages());
    EXPECT_FALSE(script.Text().GetRevisionMgr().GetRevisionMode());
    EXPECT_TRUE(dialogs->alerts.empty());
    EXPECT_TRUE(dialogs->prompts.empty());
    EXPECT_FALSE(script.platform.IsModified());
}

// ---- scene numbers ----

TEST_F(SVSPCommandHndlrTest, EditSceneNumberStoresTheEntryAndAnEmptyEntryClearsIt)
{
    ScriptDocument script(kScene);
    SVSPParagraphDataMgr& runs = *script.Text().GetScriptParagraphDataMgr();
    // Any caret in the heading will do; the number is stored for the paragraph and read back at
    // its start, offset 0.
    script.Caret(3);
    // An accepted entry, a cancelled one and an accepted empty one. The 99 must be ignored
    // although the dialog returns it, because its cancel flag is set.
    dialogs->inputs = {InputDialogResult(false, "12A"), InputDialogResult(true, "99"), InputDialogResult(false, "")};
    script.Document().ProcessEditSceneNumber();
    EXPECT_EQ(SVParDataInfo::GetParagraphDataString(runs, SVParDataInfo::kNumber, 0), "12A");
    script.Document().ProcessEditSceneNumber(); // cancelled
    EXPECT_EQ(SVParDataInfo::GetParagraphDataString(runs, SVParDataInfo::kNumber, 0), "12A");
    script.Document().ProcessEditSceneNumber();
    EXPECT_EQ(SVParDataInfo::GetParagraphDataString(runs, SVParDataInfo::kNumber, 0), "");
    ASSERT_EQ(dialogs->prompts.size(), 3u);
    // The part after the last bar is the initial text: the second dialog must open with the number
    // that the first one stored.
    EXPECT_EQ(dialogs->prompts[1].substr(dialogs->prompts[1].rfind('|')), "|12A");
}

TEST_F(SVSPCommandHndlrTest, RenumberAndDeleteAskBeforeTheyReplaceNumbers)
{
    ScriptDocument script({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}, {"SH", "EXT. ROAD"}, {"A", "Wind."}});
    SVSPParagraphDataMgr& runs = *script.Text().GetScriptParagraphDataMgr();
    const SVElement& heading = *script.Document().GetScript()->GetElementList().GetSceneHeadingElement();
    // Joins the numbers of both headings, paragraphs 0 and 2. A heading without a number reads as
    // empty, so a lone comma means that both are cleared.
    const auto numbers = [&] {
        return SVParDataInfo::GetParagraphDataString(runs, SVParDataInfo::kNumber, 0) + "," +
               SVParDataInfo::GetParagraphDataString(runs, SVParDataInfo::kNumber, script.ParagraphStart(2));
    };
    // Numbers run upward from the given start, so 1 gives 1 and 2, and 10 later gives 10 and 11.
    script.Document().ProcessRenumberScenes(heading, false, "1", false, 0, nullptr);
    EXPECT_EQ(numbers(), "1,2");
    EXPECT_TRUE(dialogs->alerts.empty()); // nothing was numbered yet

    // The first call is refused and must leave 1 and 2 in place; the second, with the same
    // arguments, is confirmed.
    dialogs->answers = {kAlertResultNo, SVSPCommandHndlr::kConfirm};
    script.Document().ProcessRenumberScenes(heading, false, "10", false, 0, nullptr);
    EXPECT_EQ(numbers(), "1,2");
    script.Document().ProcessRenumberScenes(heading, false, "10", false, 0, nullptr);
    EXPECT_EQ(numbers(), "10,11");

    dialogs->answers = {kAlertResultNo, SVSPCommandHndlr::kConfirm};
    script.Document().ProcessDeleteSceneNumbers(heading);
    EXPECT_EQ(numbers(), "10,11");
    script.Document().ProcessDeleteSceneNumbers(heading);
    EXPECT_EQ(numbers(), ",");
    // Two calls to renumber existing numbers and two to delete them, with one question each,
    // whether refused or confirmed. The first numbering added none.
    EXPECT_EQ(dialogs->alerts.size(), 4u);
}

// ---- notes and omitted scenes ----

TEST_F(SVSPCommandHndlrTest, ANewScriptNoteShowsTheNotesAndMarksTheDocument)
{
    ScriptDocument script(kScene);
    SVScriptNoteMgr& notes = *script.Text().GetScriptNoteMgr();
    // Hidden beforehand, so that the command has to make the notes visible again.
    notes.SetNotesHidden(true);
    DialogLog log;
    const ScopedDialogFactory factory(log);
    script.Caret(script.ParagraphStart(2) + 2);
    script.Document().ProcessNewScriptNote(true);
    EXPECT_EQ(notes.GetNoteCount(), 1);
    EXPECT_FALSE(notes.AreNotesHidden());
    // The id is asked for instead of assumed; it must belong to an existing note and be the one in
    // the single log line.
    const int opened = SVScriptNoteDialogsMgr::For(notes).GetShownNoteID();
    EXPECT_NE(notes.GetScriptNote(opened), nullptr);
    EXPECT_EQ(log, DialogLog{"show animated new editable " + std::to_string(opened)}) << "shown as a new note";
    EXPECT_TRUE(script.platform.IsModified());
}

TEST_F(SVSPCommandHndlrTest, OmitSceneOmitsOnceAndOffersToRestoreAnOmittedScene)
{
    ScriptDocument script({{"SH", "INT. HOUSE - DAY"}, {"A", "Rain."}, {"SH", "EXT. ROAD"}, {"A", "Wind."}});
    SVScript& scenes = *script.Document().GetScript();
    // Switched on so that the omit command has to switch it off; with omitted scenes hidden, the
    // scene just omitted would drop out of view.
    script.Text().GetScriptNoteMgr()->SetHideOmittedScenes(true);
    const std::string before = script.Paragraph(2) + "/" + script.Paragraph(3);
    // The caret is in the action under the second heading: the scene is found from any of its
    // paragraphs.
    script.Caret(script.ParagraphStart(3) + 1);
    script.Document().ProcessOmitScene();
    // The scene list is read by index below, so it is rebuilt to reflect the change. Index 1 is
    // the second scene.
    scenes.ForceBuildSceneList();
    ASSERT_EQ(scenes.GetSceneCount(), 2);
    EXPECT_TRUE(scenes.GetScene(1).IsOmitted());
    EXPECT_FALSE(script.Text().GetScriptNoteMgr()->GetHideOmittedScenes());
    EXPECT_TRUE(script.Document().CanUndo());
    EXPECT_TRUE(dialogs->sheets.empty());

    // Again on the omitted scene: the restore question, and restoring gives the scene back.
    script.Caret(script.ParagraphStart(2));
    // The sheet returns this at once, which here stands for agreeing to restore the scene.
    dialogs->sheetAnswer = kSheetFirstButton;
    script.Document().ProcessOmitScene();
    EXPECT_EQ(dialogs->sheets.size(), 1u);
    scenes.ForceBuildSceneList();
    EXPECT_FALSE(scenes.GetScene(1).IsOmitted());
    EXPECT_EQ(script.Paragraph(2) + "/" + script.Paragraph(3), before);
}

// ---- revisions and locked pages ----

TEST_F(SVSPCommandHndlrTest, MarkRevisedAndClearRevisionWorkOnTheSelection)
{
    ScriptDocument script(kScene);
    SVSPText& text = script.Text();
    std::vector<std::string> events;
    // The counter points to the local vector above, so the Reset at the end must run before this
    // function returns. An ASSERT added in between could leave early and skip it.
    SVUsageEventCounter::GetInstance(std::make_unique<RecordingCounter>(&events));
    const int active = text.GetRevisionMgr().GetActiveRevision().GetID();
    const int dialogue = script.ParagraphStart(2);
    text.SetSelection(SVRangeSpec(dialogue, dialogue + 5), false);
    script.Document().ProcessMarkRevised();
    // Holds a value no check expects, so an output that was never written would show.
    int revision = -1;
    EXPECT_TRUE(text.GetRevision(revision, SVRangeSpec(dialogue, dialogue + 5)));
    EXPECT_EQ(revision, active);
    EXPECT_TRUE(script.Document().CanUndo());

    SVDeletionMgr& deletions = *script.Document().GetScript()->GetDeletionMgr();
    // The selection covers five characters, so the first two marks lie inside it and the third, at
    // 8, outside. One mark is left in the end: clearing takes those inside whatever their revision
    // and spares the rest.
    deletions.AddDeletion(active, dialogue + 2);
    deletions.AddDeletion(active + 1, dialogue + 3);
    deletions.AddDeletion(active, dialogue + 8);
    script.Document().ProcessClearRevision();
    EXPECT_TRUE(text.GetRevision(revision, SVRangeSpec(dialogue, dialogue + 5)));
    // After clearing, the range still answers with one revision, and that is 0 for unrevised text.
    EXPECT_EQ(revision, 0);
    EXPECT_EQ(deletions.GetRuns().size(), 1u);
    EXPECT_EQ((std::vector<std::string>{"MarkRevised", "ClearRevision"}), events);
    SVUsageEventCounter::Reset();
}

// A locked page loses its revision mark when the selection covers it whole; its last character may
// stay out of the selection, two may not.
TEST_F(SVSPCommandHndlrTest, ClearRevisionResetsTheMarksOfTheLockedPagesItCovers)
{
    // Long enough for the three pages asserted below, so that the tested page has a neighbour on
    // each side.
    std::vector<ScriptRow> rows;
    for (int i = 0; i < 120; ++i)
        rows.push_back({"A", "Rain hammers the window of the kitchen while the kettle sings."});
    struct Row {
        int endBeforePageEnd;
        bool cleared;
    };
    for (const Row row : {Row{0, true}, Row{1, true}, Row{2, false}}) {
        SCOPED_TRACE(row.endBeforePageEnd);
        ScriptDocument script(rows);
        SVSPText& text = script.Text();
        SVLockedPageMgr& pages = text.GetLockedPageMgr();
        pages.LockPages();
        ASSERT_GE(pages.GetRunCount(), 3);
        // Every page carries the mark, so the first and third show whether clearing spreads beyond
        // the page selected.
        for (int index = 0; index < pages.GetRunCount(); ++index)
            pages.SetRunRevision(index, 5);
        const SVGenericRange<int> second = text.GetRange(SVPageRangeSpec(1));
        // If the page ran from 2000 to 4000, selections ending at 4000 or 3999 would clear its
        // mark and one ending at 3998 would not.
        text.SetSelection(SVRangeSpec(second.start, second.end - row.endBeforePageEnd), false);
        script.Document().ProcessClearRevision();
        EXPECT_EQ(pages.GetRun(0).GetRevision(), 5);
        // A page without a revision mark reads as -1, not 0.
        EXPECT_EQ(pages.GetRun(1).GetRevision(), row.cleared ? -1 : 5);
        EXPECT_EQ(pages.GetRun(2).GetRevision(), 5);
    }
}

// Inside a dual dialogue the columns' deletion marks of every revision go; their revision marks go
// with the selection's, since revision marks are carried into the columns.
TEST_F(SVSPCommandHndlrTest, ClearRevisionRemovesTheDeletionMarksOfDualDialogueColumns)
{
    // Filled in by the lambda, which runs inside the ScriptDocument constructor. Left at -1, it
    // would fail the assertion below instead of being used as an offset.
    int at = -1;
    std::string columnMarks;
    ScriptDocument script({{"A", "They talk."}, {"G", ""}, {"A", "Silence."}}, [&](ScriptBuilder& built) {
        const std::shared_ptr<SVSPScrapText> left = dualtest::MakeColumn({{"C", "JOHN"}, {"D", "Hi there."}});
        // In the column's text JOHN and its break take offsets 0 to 4, so 5 to 8 is the start of
        // the dialogue.
        TrackedChangeBuilder::Revise(*left->GetText(), 5, 8, 3);
        left->AddDeletion(6, 3);
        left->AddDeletion(7, 4);
        columnMarks = TrackedChangeBuilder::Dump(*left->GetText());
        // The object is embedded with plain columns first; the marked left column then takes the
        // place of the plain one with the same words.
        at = dualtest::Embed(built, 1, {{"C", "JOHN"}, {"D", "Hi there."}}, {{"C", "MARY"}, {"D", "Yo."}});
        std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(built.Text(), at);
        object->SetColumnScrap(kDualDialogueLeft, left);
        // Written back so that the later At calls, which fetch the object anew, find the marked
        // column.
        object->WriteToRecord();
    });
    ASSERT_GE(at, 0);
    {
        // Confirms that both deletion marks and the revision came through embedding. Otherwise the
        // checks after clearing would pass with nothing to clear.
        const std::unique_ptr<SVEmbeddedDualDialogue> stored = SVEmbeddedDualDialogue::At(script.Text(), at);
        ASSERT_EQ(stored->GetColumnScrap(kDualDialogueLeft)->GetDeletions().GetRuns().size(), 2u);
        ASSERT_EQ(TrackedChangeBuilder::Dump(*stored->GetLeftText()), columnMarks);
    }
    script.Text().SetSelection(SVRangeSpec(0, script.Text().GetTextSize()), false);
    script.Document().ProcessClearRevision();
    // Fetched again, as the command worked on what the document holds and not on an object read
    // before it.
    const std::unique_ptr<SVEmbeddedDualDialogue> object = SVEmbeddedDualDialogue::At(script.Text(), at);
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->GetColumnScrap(kDualDialogueLeft)->GetDeletions().GetRuns().empty());
    // The dump writes the paragraph break as a slash and shows no marks around the words, so the
    // revision on 5 to 8 has gone too.
    EXPECT_EQ(TrackedChangeBuilder::Dump(*object->GetLeftText()), "JOHN/Hi there.");
}

TEST_F(SVSPCommandHndlrTest, LockPagesOffersRevisionModeOnceAndTellsWhenLockingAgain)
{
    ScriptDocument script(kScene);
    SVSPDocument& document = script.Document();
    // Gives the undo stack an entry, so that its being empty after locking is an effect of the
    // command.
    document.AddUndoObject(std::make_shared<SVUndoObject>("Typing"));
    // Answers the offer of revision mode, which is why the mode is on afterwards.
    dialogs->answers = {SVSPCommandHndlr::kConfirm};
    document.ProcessLockPages();
    EXPECT_TRUE(script.Text().HasLockedPages());
    EXPECT_FALSE(document.CanUndo());
    EXPECT_TRUE(script.Text().GetRevisionMgr().GetRevisionMode());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].buttonSet, kAlertYesNo);

    // The pages are already locked, so this time there is only an OK notice and nothing to choose.
    document.ProcessLockPages();
    ASSERT_EQ(dialogs->alerts.size(), 2u);
    EXPECT_EQ(dialogs->alerts[1].buttonSet, kAlertOK);
}

TEST_F(SVSPCommandHndlrTest, LockedPageQuestionsChangeNothingWhenCancelled)
{
    using Command = void (SVSPCommandHndlr::*)();
    struct Row {
        Command command;
        bool emptiesUndo; // a confirmed answer empties the undo stacks
    };
    // The three commands that work on all locked pages at once also drop the undo steps when
    // confirmed; adding or unlocking a single page keeps them.
    const Row rows[] = {
        {&SVSPCommandHndlr::ProcessUnlockAllPages, true},
        {&SVSPCommandHndlr::ProcessUnlockAPages, true},
        {&SVSPCommandHndlr::ProcessRelockPages, true},
        {&SVSPCommandHndlr::ProcessAddLockedPage, false},
        {&SVSPCommandHndlr::ProcessUnlockPage, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.emptiesUndo);
        ScriptDocument script(kScene);
        SVSPDocument& document = script.Document();
        script.Text().GetLockedPageMgr().LockPages();
        // A copy made before the command, so the comparison after the refusal does not look at the
        // same list twice.
        const std::vector<SVPageRun> locked = script.Text().GetLockedPageMgr().GetRuns();
        document.AddUndoObject(std::make_shared<SVUndoObject>("Typing"));
        script.Caret(script.ParagraphStart(2));

        // The recorder is shared by the rows, and the confirmed half of the row before left its
        // own alerts in it.
        dialogs->alerts.clear();
        dialogs->answers = {kAlertResultNo};
        (document.*row.command)();
        EXPECT_EQ(dialogs->alerts.size(), 1u);
        EXPECT_EQ(script.Text().GetLockedPageMgr().GetRuns(), locked);
        EXPECT_TRUE(document.CanUndo());
        EXPECT_FALSE(script.platform.IsModified());

        // The same command now goes through and marks the document, which proves that the refusal,
        // and not a lack of work, kept it unchanged above.
        dialogs->answers = {SVSPCommandHndlr::kConfirm};
        (document.*row.command)();
        EXPECT_EQ(document.CanUndo(), !row.emptiesUndo);
        EXPECT_TRUE(script.platform.IsModified());
    }
}

TEST_F(SVSPCommandHndlrTest, AddAndUnlockPageChangeTheLockedPageAtTheSelection)
{
    ScriptDocument script(kScene);
    SVSPDocument& document = script.Document();
    SVLockedPageMgr& pages = script.Text().GetLockedPageMgr();
    pages.LockPages();
    const std::vector<SVPageRun> before = pages.GetRuns();
    const int locked = pages.GetRunCount();
    ASSERT_GT(locked, 0);
    dialogs->answers = {SVSPCommandHndlr::kConfirm};
    // Inside the dialogue, well past the start of the first page, which is treated differently
    // below.
    const int at = script.ParagraphStart(2) + 3;
    script.Caret(at);
    document.ProcessAddLockedPage();
    ASSERT_EQ(pages.GetRunCount(), locked + 1);
    EXPECT_NE(pages.FindRunAt(at), nullptr);

    // The caret has not moved, so this takes away the page just added and the count returns to
    // where it began.
    document.ProcessUnlockPage();
    EXPECT_EQ(pages.GetRunCount(), locked);
    // The first page stays locked.
    script.Caret(0);
    // Confirm is still the answer, as the last one repeats, so it is not a refusal that keeps this
    // page. The list of locked pages must go on starting at offset 0.
    document.ProcessUnlockPage();
    EXPECT_EQ(pages.GetRunCount(), locked);
    EXPECT_EQ(pages.GetRun(0).GetStart(), 0);
}

} // namespace
