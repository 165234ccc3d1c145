#include "model/collab/document/CollabDocumentHarness.h"
#include "model/collab/scripttext/CollabScriptActions.h"

#include "model/ScriptBuilder.h"
#include "model/collab/document/SVCollabBoardSide.h"
#include "model/collab/document/SVCollabDocumentOpener.h"
#include "model/collab/scripttext/SVCollabCommandFrame.h"
#include "model/collab/scripttext/SVRemoteCommandState.h"
#include "model/collab/document/SVScrivoraCollabDelegate.h"
#include "model/collab/document/SVScrivoraCollabUndoMgrDelegate.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/collab/wire/SVCollabPacketTypes.h"
#include "model/documents/SVSPDocument.h"
#include "model/documents/SVXMLDocument.h"
#include "model/documents/SVXMLDocumentFactory.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

#include "core/kernel/SVException.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/xml/paragraphs/SVXMLNodeReader.h"
#include "model/xml/paragraphs/SVXMLText.h"
#include "support/fakes/SVFakePlatformDocument.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoRecordingScope.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "support/recording/SVRecordingGraphicsImp.h"
#include "support/recording/SVRecordingObserver.h"
#include "support/scoped/SVScopedPreferences.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/app/SVSoftwareUpdater.h"
#include "model/documents/SVRTDocument.h"
#include "model/collab/document/SVCollaboratorCarets.h"
#include "core/graphics/SVGraphics.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "galley/memory/gal_frame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace collab_actions;

namespace {

const std::vector<ScriptRow> kLetters = {{"A", "abcdefghijklmnopqrstuvwxyz"}};

std::string Text(const DocumentWriter& writer)
{
    const SVSPText& text = writer.Text();
    return text.GetText(SVRangeSpec(0, text.GetTextSize()), 0, 0, 0, 0);
}

// How many of the session's undo delegates the document's undo manager holds: each is popped in
// turn until the manager's own is on top (the stack is left as it was).
int CountSessionUndoDelegates(SVUndoMgr& undo)
{
    std::vector<SVUndoMgrDelegate*> popped;
    int count = 0;
    while (SVUndoMgrDelegate* top = undo.GetTopDelegate()) {
        auto* session = dynamic_cast<SVScrivoraCollabUndoMgrDelegate*>(top);
        if (!session)
            break;
        ++count;
        popped.push_back(top);
        undo.PopDelegate();
    }
    for (auto it = popped.rbegin(); it != popped.rend(); ++it)
        undo.PushDelegate(*it);
    return count;
}

class SVScrivoraCollabDelegateTest : public CollabDocumentFixture {};

// A platform document whose save answers as told (the file it writes is the platform's affair).
class SavingPlatformDocument : public SVFakePlatformDocument {
public:
    bool Save() override
    {
        calls.push_back("Save");
        if (writes)
            modified = false;
        return writes;
    }
    bool writes = false;
};

// A damaged paragraph deep inside the script: the XML is well formed, its reading fails.
class DamagedNodeReader : public SVXMLNodeReader {
public:
    using SVXMLNodeReader::SVXMLNodeReader;
    void ReadValue() override { throw SVException("damaged paragraph", 0); }
    void ReadAttributes() override {}
    void Apply() override {}
};

// The host's script as the host sends it, with a damaged paragraph after the first one.
std::string DamagedScript(SVSPDocument& script)
{
    SVXMLText::RegisterReader("CollabDamagedNode", [](SVXMLText& owner, SVXML& xml) {
        return std::make_unique<DamagedNodeReader>(owner, xml);
    });
    std::string text = SVXMLDocumentFactory::GetInstance()->CreateForDocument(script)->SaveToString();
    const std::size_t paragraph = text.find("</Paragraph>");
    EXPECT_NE(paragraph, std::string::npos);
    text.insert(paragraph + std::string("</Paragraph>").size(), "<CollabDamagedNode/>");
    return text;
}

// Counts the deliveries of the names from the senders that the views of a script listen to.
class BatchObserver : public SVObserver {
public:
    explicit BatchObserver(SVSPDocument& document)
    {
        SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
        SVScript& script = *document.GetScript();
        centre.AddObserver(this, "Script Changed", script.GetOwnerSubject());
        centre.AddObserver(this, "did rebuild scene list", script.GetScriptSubject());
        centre.AddObserver(this, kUndoRedoChanged, document.GetScriptText().get());
    }
    ~BatchObserver() override { SVNotificationCenter::GetInstance().RemoveObserver(this, std::string()); }
    void Notify(const SVNotification& notification) override { ++counts[notification.GetName()]; }
    std::map<std::string, int> counts;
};

} // namespace

// A second start of the session on the same document (a rejoin) and a second arrival of the
// script (a refresh) each leave one undo delegate on the session document, the one the delegate
// holds; the replaced document keeps none, and the end of the session takes it away.
TEST_F(SVScrivoraCollabDelegateTest, RefreshAndRejoinLeaveOneUndoDelegate)
{
    StartSession(kLetters, 1);
    SVSPDocument& hosted = *Host().Document();
    ASSERT_EQ(CountSessionUndoDelegates(hosted), 1);
    Host().Delegate().DidStartSession(Host().Controller(), true);
    Host().Delegate().DidStartSession(Host().Controller(), true);
    EXPECT_EQ(CountSessionUndoDelegates(hosted), 1);
    EXPECT_EQ(hosted.GetTopDelegate(), Host().Delegate().GetUndoDelegate());

    const std::weak_ptr<SVSPDocument> first = Guest(0).Document();
    ASSERT_EQ(CountSessionUndoDelegates(*first.lock()), 1);
    // The guest asks for the script again, as its chat window's Refresh does.
    Guest(0).Controller().HandlePacket(
        SVCollabPacket(SVCollabPacketTypes::kSessionStart, std::to_string(Guest(0).Id()), 2));
    Deliver();
    const std::shared_ptr<SVSPDocument> second = Guest(0).Document();
    ASSERT_TRUE(second);
    EXPECT_TRUE(first.expired()) << "the refreshed document replaced the first one";
    EXPECT_EQ(CountSessionUndoDelegates(*second), 1);
    EXPECT_EQ(second->GetTopDelegate(), Guest(0).Delegate().GetUndoDelegate());
    EXPECT_TRUE(Guest(0).Delegate().GetTextCommandDelegate()->IsAttached());

    // The session goes on over the new copy, undo included.
    {
        const SVUndoRecordingScope step(&Host().Text(), 1001);
        Select(Host().Text(), 0);
        Type(Host().Text(), "XY");
    }
    Deliver();
    ASSERT_TRUE(Converged());
    second->Undo();
    Deliver();
    EXPECT_TRUE(Converged());
    EXPECT_EQ(Text(Guest(0)), "abcdefghijklmnopqrstuvwxyz");

    Guest(0).Controller().EndSession(false, false);
    Settle();
    EXPECT_EQ(CountSessionUndoDelegates(*second), 0);
    Host().Controller().EndSession(false, false);
    Settle();
    EXPECT_EQ(CountSessionUndoDelegates(hosted), 0);
}

// A "file" whose XML is well formed but whose script cannot be read is read whole before anything
// changes: the guest's document, its text and its attachments stay as they were.
TEST_F(SVScrivoraCollabDelegateTest, AnUnreadableFileLeavesTheDocumentAsItWas)
{
    StartSession(kLetters, 1);
    const std::shared_ptr<SVSPDocument> before = Guest(0).Document();
    const std::string dump = Dump(Guest(0));
    const std::string damaged = DamagedScript(*Host().Document());
    ASSERT_NE(SVXMLDocumentFactory::GetInstance()->CreateFromString(damaged), nullptr) << "the XML itself is sound";

    auto script = SVXMLDocumentFactory::GetInstance()->CreateFromString(damaged);
    EXPECT_FALSE(Guest(0).Delegate().OpenReceivedDocument(Guest(0).Controller(), 0, script.get()));
    EXPECT_EQ(Guest(0).Document(), before);
    EXPECT_EQ(Dump(Guest(0)), dump);
    EXPECT_TRUE(Guest(0).Delegate().IsSessionActive(Guest(0).Controller()));
    EXPECT_TRUE(Guest(0).Delegate().GetTextCommandDelegate()->IsAttached());
    EXPECT_EQ(&Guest(0).Delegate().GetTextCommandDelegate()->GetText(), before->GetScriptText().get());

    // The same through the controller's "file" handling: the open document is kept, and the
    // session goes on with it.
    dialogs->answers = {0};
    loopback.PauseScheduling();
    Guest(0).Controller().DispatchPacket(From(*Host().base->writer, SVCollabPacketTypes::kFile, damaged, 3));
    loopback.ResumeScheduling();
    EXPECT_EQ(Guest(0).Document(), before);
    Select(Host().Text(), 3);
    Type(Host().Text(), "Q");
    Deliver();
    EXPECT_TRUE(Converged());
}

// The end-of-session question of a joining writer whose host ended the session: the shared
// script closes only after a save that said it wrote the file; otherwise it stays open.
TEST_F(SVScrivoraCollabDelegateTest, TheScriptClosesOnlyAfterASaveThatSucceeded)
{
    struct Row {
        const char* name;
        int answer;       // 0 "Save and Close", 1 "Keep Open"
        bool writes;      // the save writes the file and says so
        bool modified;    // unsaved changes go through the save panel (none here: it answers 0)
        bool closed;
        const char* save; // the platform document's save call, or ""
    };
    const Row rows[] = {
        {"saved", 0, true, false, true, "Save"},
        {"the save fails", 0, false, false, false, "Save"},
        {"the save panel is cancelled", 0, true, true, false, ""},
        {"keep open", 1, true, false, false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        StartSession(kLetters, 1);
        std::shared_ptr<SVSPDocument> shared = Guest(0).Document();
        SavingPlatformDocument platform;
        shared->Attach(&platform);
        platform.writes = row.writes;
        platform.modified = row.modified;
        dialogs->alerts.clear();
        dialogs->answers = {row.answer, 0};
        Host().Controller().EndSession(false, false);
        Deliver();
        Settle();
        ASSERT_FALSE(dialogs->alerts.empty());
        EXPECT_EQ(dialogs->alerts.front().message, SVScrivoraCollabDelegate::kHostEndedMessage);
        EXPECT_EQ(dialogs->alerts.front().firstTitle, SVScrivoraCollabDelegate::kSaveAndClose);
        EXPECT_EQ(dialogs->alerts.front().secondTitle, SVScrivoraCollabDelegate::kKeepOpen);
        const bool closeCalled = std::find(platform.calls.begin(), platform.calls.end(), "Close") != platform.calls.end();
        EXPECT_EQ(closeCalled, row.closed);
        EXPECT_EQ(shared->IsClosing(), row.closed);
        EXPECT_EQ(std::find(platform.calls.begin(), platform.calls.end(), "Save") != platform.calls.end(),
                  std::string(row.save) == "Save");
        if (!row.closed && row.answer == 0) {
            ASSERT_EQ(dialogs->alerts.size(), 2u);
            EXPECT_EQ(dialogs->alerts[1].message, SVScrivoraCollabDelegate::kNotSavedMessage);
        }
        shared->SetClosing(false);
        shared->Attach(nullptr);
        for (auto& writer : writers)
            for (const auto& client : writer->base->writer->clients)
                if (auto* mine = dynamic_cast<LoopbackClient*>(client.get()))
                    loopback.Remove(mine);
        writers.clear();
        loopback = LoopbackBus();
    }
}

// The replay's scope keeps every notification but the pagination ones from the views; after a
// batch of commands they hear once that the script, its scenes and the undo history changed.
TEST_F(SVScrivoraCollabDelegateTest, OneScriptChangedPerBatch)
{
    StartSession(kLetters, 1);
    BatchObserver observer(*Guest(0).Document());
    Select(Host().Text(), 5);
    Type(Host().Text(), "one");
    Host().Text().DeleteText(SVRangeSpec(0, 2), 0);
    ASSERT_GE(loopback.GetWaiting(), 4u);
    ASSERT_TRUE(loopback.RunUntilQuiet());
    EXPECT_TRUE(observer.counts.empty()) << "nothing reaches the views during the batch";
    Settle();
    EXPECT_TRUE(Converged());
    EXPECT_EQ(observer.counts["Script Changed"], 1);
    EXPECT_EQ(observer.counts["did rebuild scene list"], 1);
    EXPECT_EQ(observer.counts[kUndoRedoChanged], 1);

    // The next batch is told again, once.
    Type(Host().Text(), "!");
    Deliver();
    EXPECT_EQ(observer.counts["Script Changed"], 2);
}

// Undo across writers: a guest's bracketed word is one step on every copy; the guest's Undo is
// refused at the guest, runs at the host and comes back, so every copy undoes the same (top)
// step once. A second guest joining empties every copy's history, so a further Undo changes
// nothing anywhere.
TEST_F(SVScrivoraCollabDelegateTest, UndoAcrossWritersWithASecondGuestJoining)
{
    StartSession(kLetters, 1);
    {
        const SVUndoRecordingScope step(&Host().Text(), 1001);
        Select(Host().Text(), 0);
        Type(Host().Text(), "XY");
    }
    {
        const SVUndoRecordingScope step(&Guest(0).Text(), 1002);
        Select(Guest(0).Text(), 10);
        Type(Guest(0).Text(), "ab");
    }
    Deliver();
    ASSERT_TRUE(Converged());
    const std::string both = Text(Host());
    ASSERT_EQ(both, "XYabcdefghijabklmnopqrstuvwxyz");

    // Refused here: nothing changes until the host's relay comes back.
    Guest(0).Document()->Undo();
    EXPECT_EQ(Text(Guest(0)), both);
    Deliver();
    EXPECT_TRUE(Converged());
    EXPECT_EQ(Text(Host()), "XYabcdefghijklmnopqrstuvwxyz");

    JoinLate("Ines");
    ASSERT_TRUE(Converged());
    for (const auto& writer : writers)
        EXPECT_FALSE(writer->Document()->CanUndo());
    Guest(0).Document()->Undo();
    Deliver();
    EXPECT_TRUE(Converged());
    EXPECT_EQ(Text(Guest(1)), "XYabcdefghijklmnopqrstuvwxyz");

    // New steps after the join undo alike on all three copies, whoever asks.
    {
        const SVUndoRecordingScope step(&Guest(1).Text(), 1003);
        Select(Guest(1).Text(), 2);
        Type(Guest(1).Text(), "--");
    }
    Deliver();
    ASSERT_TRUE(Converged());
    Host().Document()->Undo();
    Deliver();
    EXPECT_TRUE(Converged());
    EXPECT_EQ(Text(Guest(0)), "XYabcdefghijklmnopqrstuvwxyz");
}

// The session's carets: the other writer's caret is drawn after a range only when its selection's
// end lies in the range, at that end, kept inside the text (the end a peer sends may lie past it).
TEST_F(SVScrivoraCollabDelegateTest, AnotherWritersCaretIsDrawnAtTheEndTheRangeWasTestedWith)
{
    StartSession(kLetters, 1);
    SVSPText& text = Host().Text();
    SVSPTextCollabCommandDelegate& part = *Host().Delegate().GetTextCommandDelegate();
    const int size = text.GetTextSize();
    const auto draw = [&](const SVCollabSelection& selection, SVGenericRange<int> lines) {
        Host().Controller().SetUserSelection(0, Guest(0).Id(), selection);
        auto recording = std::make_shared<SVRecordingGraphicsImp>();
        SVGraphics graphics(recording);
        part.DidDrawLines(&text, lines, {0, 0, 600, 40}, graphics);
        std::vector<std::string> lines_drawn;
        for (const std::string& entry : recording->GetLog())
            if (entry.rfind("DrawLine", 0) == 0)
                lines_drawn.push_back(entry);
        return lines_drawn;
    };
    auto reference = std::make_shared<SVRecordingGraphicsImp>();
    {
        SVGraphics graphics(reference);
        DrawCaretAtOffset(graphics, text, size, Guest(0).Controller().GetMyUserColor());
    }
    std::vector<std::string> atEnd;
    for (const std::string& entry : reference->GetLog())
        if (entry.rfind("DrawLine", 0) == 0)
            atEnd.push_back(entry);
    ASSERT_EQ(atEnd.size(), 1u);

    EXPECT_EQ(draw({size + 10, size + 20, false}, {0, size, false}), atEnd) << "past the end: at the end";
    EXPECT_TRUE(draw({2, 5, false}, {10, size, false}).empty()) << "the end lies before the range";
    EXPECT_TRUE(draw({12, size - 1, false}, {0, 5, false}).empty()) << "only its start lies in the range";
    EXPECT_TRUE(draw({0x7fffffff, 0, false}, {0, size, false}).empty()) << "no selection known";
}

// A command that cannot be read is dropped whole and the session goes on: nothing of it is
// replayed, and the next command lands as on every other copy.
TEST_F(SVScrivoraCollabDelegateTest, ADamagedCommandIsDroppedAndTheSessionGoesOn)
{
    StartSession(kLetters, 1);
    const std::string dump = Dump(Guest(0));
    const std::string payloads[] = {std::string(), std::string("\x7f\xff\xff\xff", 4), std::string(40, '\xff')};
    for (const std::string& payload : payloads) {
        SVCollabPacket packet(SVCollabPacketTypes::kCommand, payload, 2);
        packet.SetSender(Host().Id());
        Guest(0).Delegate().HandlePacket(Guest(0).Controller(), packet);
        EXPECT_EQ(Dump(Guest(0)), dump);
    }
    Select(Host().Text(), 4);
    Type(Host().Text(), "ok");
    Deliver();
    EXPECT_TRUE(Converged());
}

// The version a peer runs must be this program's, unless the test switch makes every version
// incompatible; only a script can be shared; the update check goes to the update layer, which
// never downloads, and without one that checks the writer is told what to do.
TEST_F(SVScrivoraCollabDelegateTest, VersionsSharingAndUpdates)
{
    TestWriter writer(bus, "Hana");
    SVScrivoraCollabDelegate delegate(writer.controller);
    SVScopedPreferences preferences;
    const std::string own = writer->GetVersionString();
    EXPECT_TRUE(delegate.IsCompatibleVersion(*writer, own));
    EXPECT_FALSE(delegate.IsCompatibleVersion(*writer, own + ".1"));
    SVPreferences().SetString(SVScrivoraCollabDelegate::kFeatureSwitchesKey, "Other,CheckCollabCompatibility");
    EXPECT_FALSE(delegate.IsCompatibleVersion(*writer, own));

    SVSPDocument script;
    SVRTDocument text(nullptr);
    EXPECT_TRUE(delegate.CanCollaborateOn(*writer, &script));
    EXPECT_FALSE(delegate.CanCollaborateOn(*writer, &text));
    EXPECT_FALSE(delegate.CanCollaborateOn(*writer, nullptr));

    class CheckingUpdater : public SVSoftwareUpdater {
    public:
        bool GetAutomaticallyChecksForUpdates() const override { return false; }
        void SetAutomaticallyChecksForUpdates(bool) override {}
        bool CheckForUpdatesNow() override { return ++checks > 0; }
        int checks = 0;
    };
    dialogs->alerts.clear();
    delegate.CheckForUpdates(*writer);
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, SVScrivoraCollabDelegate::kNoUpdateCheckMessage);
    auto updater = std::make_unique<CheckingUpdater>();
    CheckingUpdater* installed = updater.get();
    SVSoftwareUpdater::GetInstance(std::move(updater));
    delegate.CheckForUpdates(*writer);
    EXPECT_EQ(installed->checks, 1);
    EXPECT_EQ(dialogs->alerts.size(), 1u);
    SVSoftwareUpdater::Reset();
}

// A guest's window closes during the session: its text passes itself on the way out (the
// departure is posted, not run inside the text's destruction), and the end of the session that
// follows touches nothing of the closed document; the others go on without that writer.
TEST_F(SVScrivoraCollabDelegateTest, AClosingScriptPassesItselfAndTheSessionEndsWithoutIt)
{
    StartSession(kLetters, 2);
    std::weak_ptr<SVSPDocument> closed = Guest(0).Document();
    Guest(0).documents->CloseDocument(*closed.lock());
    ASSERT_TRUE(closed.expired());
    EXPECT_TRUE(Guest(0).Controller().IsInSession()) << "the departure waits for the main loop";
    Deliver();
    EXPECT_FALSE(Guest(0).Controller().IsInSession());
    EXPECT_EQ(Guest(0).Delegate().GetTextCommandDelegate(), nullptr);
    EXPECT_FALSE(Guest(0).Delegate().IsUndoDelegatePushed());
    Select(Host().Text(), 1);
    Type(Host().Text(), "go");
    Deliver();
    EXPECT_EQ(Dump(Guest(1)), Dump(Host()));
}

// The local caret in a session goes through the session's caret hook: shown in this writer's
// colour, 2 points wide, and hidden by painting the background as wide; the engine still works out
// where the caret is, and a caret kept still (a replay acting at the sender's selection) draws
// nothing.
TEST_F(SVScrivoraCollabDelegateTest, TheLocalCaretIsDrawnInTheWritersColourThroughTheHook)
{
    StartSession(kLetters, 1);
    SVSPText& text = Guest(0).Text();
    Guest(0).Delegate().GetTextCommandDelegate()->TextActivated(&text);
    const auto run = [&](std::int16_t verb, bool still) {
        auto recording = std::make_shared<SVRecordingGraphicsImp>();
        SVGraphics graphics(recording);
        std::scoped_lock lock(text.GetMutex());
        const memory_ref ref = text.GetGalleyRef();
        const SVGraphicsSwapper swapper(ref, graphics);
        const GalleyPortScope scope(ref);
        gal_locked<galley_rec> doc(ref);
        doc->attributes &= ~gal_attr_no_caret;
        if (still)
            doc->state |= gal_state_no_cursor;
        gal_hook_table hooks{};
        gal_get_hooks(ref, &hooks);
        t_select point{};
        point.offset = 3;
        point.flags = gal_select_stale;
        hooks.cursor(doc.get(), &point, verb);
        doc->state &= ~gal_state_no_cursor;
        std::vector<std::string> drawn;
        for (const std::string& entry : recording->GetLog())
            if (entry.rfind("DrawLine", 0) == 0)
                drawn.push_back(entry.substr(entry.find(" pen ")));
        return drawn;
    };
    const SVColor mine = Guest(0).Controller().GetMyUserColor();
    const std::string pen = " pen 2x2 rgb(" + std::to_string(mine.GetRed()) + "," + std::to_string(mine.GetGreen()) + "," +
                            std::to_string(mine.GetBlue()) + ") style 0";
    // From a hidden caret: shown, then hidden again.
    run(gal_cursor_hide, false);
    EXPECT_EQ(run(gal_cursor_show, false), std::vector<std::string>{pen});
    const std::vector<std::string> hidden = run(gal_cursor_hide, false);
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_NE(hidden[0], pen) << "hiding paints the background";
    EXPECT_EQ(hidden[0].substr(0, 9), " pen 2x2 ");
    EXPECT_TRUE(run(gal_cursor_compute, false).empty());
    EXPECT_TRUE(run(gal_cursor_show, true).empty());
}

namespace {

// The boards' part as the board side registers it: records what the session asks of it, and
// takes the board commands it is given.
class RecordingBoardSide : public SVCollabBoardSide {
public:
    explicit RecordingBoardSide(std::vector<std::string>& calls) : mCalls(calls) {}
    void HandleRemoteCommand(std::unique_ptr<SVRemoteCommandState>& state) override
    {
        mCalls.push_back("command " + state->name);
        if (state->name.rfind("DisplayBoard", 0) == 0)
            state.reset();
    }
    void DidStartSession(const SVCollabLock& lock) override
    {
        mCalls.push_back(lock.document.expired() ? "start without document" : "start");
    }
    void DidEndSession() override { mCalls.push_back("end"); }
    void SendSelectionsToUser(std::uint64_t recipient) override { mCalls.push_back("locks to " + std::to_string(recipient)); }
    void ReleaseUserLocks(std::uint64_t userId) override { mCalls.push_back("release " + std::to_string(userId)); }
    void ResetBoardUndo(SVDisplayBoard&) override { mCalls.push_back("reset undo"); }

private:
    std::vector<std::string>& mCalls;
};

} // namespace

// The boards' part hears of every session event of the document, after the text's part, and is
// given the commands the text's part does not take; a refresh leaves and joins it again.
TEST_F(SVScrivoraCollabDelegateTest, TheBoardsPartFollowsTheSessionAndGetsTheBoardCommands)
{
    std::vector<std::string> host;
    std::vector<std::string> guest;
    StartSession(kLetters, 0);
    Host().Delegate().SetBoardSide(std::make_unique<RecordingBoardSide>(host));
    // The guest joins by hand, so that its part is registered before the script arrives.
    writers.push_back(std::make_unique<DocumentWriter>(bus, loopback, "Gil"));
    Guest(0).Delegate().SetBoardSide(std::make_unique<RecordingBoardSide>(guest));
    loopback.PauseScheduling();
    Guest(0).Controller().StartSession(false, nullptr, nullptr, false, nullptr);
    ASSERT_TRUE(Pump([&] { return Guest(0).Controller().IsDocumentReady(); }));
    Settle();
    loopback.ResumeScheduling();
    EXPECT_NE(std::find(host.begin(), host.end(), "locks to " + std::to_string(Guest(0).Id())), host.end());
    EXPECT_EQ(std::count(guest.begin(), guest.end(), "start"), 1);

    // A board's command reaches the boards' part; a text command never does.
    guest.clear();
    const auto command = [&](const std::string& name) {
        SVCollabPacket packet(SVCollabPacketTypes::kCommand,
                              SVCollabCommandFrame::Encode({0x7fffffff, 0, false}, Host().Id(), 0, name, std::string()), 2);
        packet.SetSender(Host().Id());
        Guest(0).Delegate().HandlePacket(Guest(0).Controller(), packet);
    };
    command("DisplayBoardStopUndoRecording");
    command("Undo");
    EXPECT_EQ(guest, std::vector<std::string>{"command DisplayBoardStopUndoRecording"});

    guest.clear();
    Guest(0).Controller().HandlePacket(
        SVCollabPacket(SVCollabPacketTypes::kSessionStart, std::to_string(Guest(0).Id()), 2));
    Deliver();
    EXPECT_EQ(guest, (std::vector<std::string>{"end", "start"}));

    guest.clear();
    Guest(0).Delegate().DidRemoveUser(Host().Id());
    Guest(0).Controller().EndSession(false, false);
    Settle();
    EXPECT_EQ(guest, (std::vector<std::string>{"release " + std::to_string(Host().Id()), "end"}));
}
