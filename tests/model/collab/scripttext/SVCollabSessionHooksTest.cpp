#include "model/collab/scripttext/CollabScriptHarness.h"
#include "model/collab/scripttext/CollabScriptActions.h"

#include "model/ScriptBuilder.h"
#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVCollabGalleyMouseListener.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/collab/controller/SVCollabPacketQueue.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/walk/SVSpellCheckDialog.h"
#include "model/spelling/walk/SVSpellCheckDialogHolder.h"
#include "model/textpanes/TestTextPane.h"
#include "model/keys/SCNavigationKeyHandlerFactory.h"
#include "model/keys/SVKeyHandlerFactory.h"

#include "core/services/documents/SVChangeTracker.h"
#include "core/services/documents/SVWriterManager.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"
#include "core/services/notify/messages/SVScriptNoteMessages.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "galley/records/gal_engine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace collab_actions;

namespace {

class SVCollabSessionHooksTest : public CollabScriptFixture {};

// Runs a function for every notice of one name, for as long as it lives.
class NoticeProbe : public SVObserver {
public:
    NoticeProbe(const std::string& name, std::function<void(const SVNotification&)> seen)
        : mName(name), mSeen(std::move(seen))
    {
        SVNotificationCenter::GetInstance().AddObserver(this, mName);
    }
    ~NoticeProbe() override { SVNotificationCenter::GetInstance().RemoveObserver(this, mName); }
    void Notify(const SVNotification& notification) override { mSeen(notification); }

private:
    std::string mName;
    std::function<void(const SVNotification&)> mSeen;
};

// A pane over a writer's script text that counts its outermost drawing brackets and those in
// which the text changed.
class CountingPane : public TestTextPane {
public:
    explicit CountingPane(SVGalleyText& text) : TestTextPane(text), mShown(text) {}
    void BeginDrawing() override
    {
        if (open++ == 0) {
            ++brackets;
            mSizeAtOpen = mShown.GetTextSize();
        }
        TestTextPane::BeginDrawing();
    }
    void EndDrawing() override
    {
        TestTextPane::EndDrawing();
        if (--open == 0 && mShown.GetTextSize() != mSizeAtOpen)
            ++changedInside;
    }
    int open = 0;
    int brackets = 0;
    int changedInside = 0;

private:
    SVGalleyText& mShown;
    int mSizeAtOpen = 0;
};

std::vector<std::string> WriterIds(const ScriptWriter& writer)
{
    std::vector<std::string> ids;
    for (const SVWriter& listed : writer.Text().GetChangeTracker()->GetWriterManager().GetWriters())
        ids.push_back(listed.GetID());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The Spelling panel's side: whether it was told to check on.
class WaitingSpellCheckDialog : public SVSpellCheckDialog {
public:
    void ContinueCheck() override { ++continued; }
    void EnableControls(bool) override {}
    void SelectionChanged() override {}
    void SetSpellingProblem(SVSpellProblemKind) override {}
    void EnableStartButton(bool) override {}
    void EnableLearnButton(bool) override {}
    void EnableSkipAndReplaceAllButtons(bool) override {}
    void EnableChangeToField(bool) override {}
    void EnableGuessTable(bool) override {}
    void ClearSuggestions() override {}
    void SetErrorWord(const std::string&) override {}
    void SetChangeTo(const std::string&) override {}

    int continued = 0;
};

gal_cursor_hook EngineCaretHook(SVSPText& text)
{
    gal_hook_table hooks{};
    gal_get_hooks(text.GetGalleyRef(), &hooks);
    return hooks.cursor;
}

} // namespace

// Every writer has its own name and writer: each session record names it, every copy's writer
// list holds all three, and a tracked change is credited to the writer who typed it on every copy.
TEST_F(SVCollabSessionHooksTest, EachWriterIsCreditedUnderItsOwnName)
{
    StartSession({{"A", "Rain falls on the roof."}}, 2);
    const std::vector<std::string> names = {"Hana", "Gil", "Ines"};
    for (std::size_t index = 0; index < writers.size(); ++index) {
        const ScriptWriter& writer = *writers[index];
        EXPECT_EQ(writer.Controller().GetMyUserName(), names[index]);
        EXPECT_EQ(writer.Controller().GetMyWriterId(), "writer-" + names[index]);
        for (const ScriptWriter* other : {&Host(), &Guest(0), &Guest(1)})
            if (other != &writer) {
                EXPECT_EQ(other->Controller().GetUsers().at(writer.Id())->writerId, "writer-" + names[index]);
            }
    }
    Host().document->SetTrackChangesState(1, false);
    Deliver();
    Select(Host().Text(), 0);
    Type(Host().Text(), "h");
    Deliver();
    Select(Guest(0).Text(), 6);
    Type(Guest(0).Text(), "g");
    Deliver();
    Select(Guest(1).Text(), 12);
    Type(Guest(1).Text(), "i");
    Deliver();
    ASSERT_TRUE(Converged());
    const std::vector<std::string> all = {"writer-Gil", "writer-Hana", "writer-Ines"};
    for (const auto& writer : writers) {
        EXPECT_EQ(WriterIds(*writer), all);
        const SVWriterManager& list = writer->Text().GetChangeTracker()->GetWriterManager();
        const auto creditedAt = [&](int offset) {
            return list.GetWriter(writer->Text().GetFontDesc(SVRangeSpec(offset, offset + 1)).GetTrackedAdditionNumber()).GetID();
        };
        EXPECT_EQ(creditedAt(0), "writer-Hana");
        EXPECT_EQ(creditedAt(6), "writer-Gil");
        EXPECT_EQ(creditedAt(12), "writer-Ines");
    }
}

// The mouse pause ends when the text loses the focus and when the grab is taken away; a release
// that comes after it ended resumes nothing the controller paused for itself.
TEST_F(SVCollabSessionHooksTest, ThePauseEndsOnFocusLossAndOnACancelledGrab)
{
    StartSession({{"A", "Rain falls."}}, 1);
    ScriptWriter& guest = Guest(0);
    const auto heldBackThenLet = [&](const std::function<void()>& end) {
        guest.Delegate().HoldOutgoingCommands();
        const std::string held = Dump(guest);
        Select(Host().Text(), 0);
        Type(Host().Text(), "X");
        Deliver();
        EXPECT_EQ(Dump(guest), held);
        end();
        EXPECT_FALSE(guest.Delegate().IsMousePauseOn());
        Deliver();
        EXPECT_TRUE(Converged());
    };
    {
        SCOPED_TRACE("focus loss");
        heldBackThenLet([&] { guest.Text().SetActive(false); });
    }
    {
        SCOPED_TRACE("grab cancelled");
        SVCollabGalleyMouseListener listener(guest.Text());
        heldBackThenLet([&] { listener.MouseCancelled(); });
    }
    guest.Controller().PausePacketProcessing();
    guest.Delegate().ReleaseOutgoingCommands();
    EXPECT_EQ(guest.Controller().GetIncomingPackets().GetState(), SVCollabPacketQueue::kPaused);
    guest.Controller().ResumePacketProcessing();
}

// A replay that acts at the sender's selection keeps the caret from drawing until this writer's
// own selection is back; the session's caret hook replaces the engine's while the session lasts.
TEST_F(SVCollabSessionHooksTest, TheCaretStaysStillThroughAReplayAndItsHookComesBack)
{
    StartSession({{"A", "Rain falls on the roof."}}, 1);
    ScriptWriter& guest = Guest(0);
    Select(guest.Text(), 10);
    std::vector<bool> suppressed;
    {
        const NoticeProbe probe(SVGalleyTextNotifications::kTextChanged, [&](const SVNotification& notice) {
            if (notice.GetSender() == static_cast<SVSubject*>(&guest.Text()))
                suppressed.push_back(guest.Delegate().IsCaretSuppressed());
        });
        Select(Host().Text(), 0);
        Type(Host().Text(), "X");
        Deliver();
    }
    ASSERT_FALSE(suppressed.empty());
    EXPECT_TRUE(std::all_of(suppressed.begin(), suppressed.end(), [](bool on) { return on; }));
    EXPECT_FALSE(guest.Delegate().IsCaretSuppressed());
    EXPECT_EQ(guest.Text().GetRange(sv::textinterface::range::SELECTION).start, 11);

    const gal_cursor_hook engine = EngineCaretHook(guest.Text());
    ASSERT_NE(engine, nullptr);
    guest.Delegate().TextActivated(&guest.Text());
    EXPECT_EQ(guest.Delegate().GetSavedCaretHook(), engine);
    EXPECT_NE(EngineCaretHook(guest.Text()), engine);
    guest.Delegate().TextActivated(&guest.Text());
    EXPECT_EQ(guest.Delegate().GetSavedCaretHook(), engine);
    guest.Delegate().WillEndSession();
    EXPECT_EQ(EngineCaretHook(guest.Text()), engine);
    EXPECT_EQ(guest.Delegate().GetSavedCaretHook(), nullptr);
}

// A writer's own note lock coming back says its dialog was shown, on that writer's copy only;
// a note another writer holds stays with it.
TEST_F(SVCollabSessionHooksTest, AnOwnNoteLockComingBackTellsItsDialogWasShown)
{
    StartSession({{"A", "Rain falls."}}, 2);
    Select(Guest(0).Text(), 2);
    Guest(0).Text().GetScriptNoteMgr()->InsertScriptNote(false, -1);
    Deliver();
    const int note = Host().Text().GetScriptNoteMgr()->GetNoteMap().begin()->first;
    std::vector<std::pair<SVSubject*, int>> shown;
    // A note the host makes is the host's on every copy until the host lets it go.
    Select(Host().Text(), 6);
    {
        const ActingWriter acting(Host());
        Host().Text().GetScriptNoteMgr()->InsertScriptNote(false, -1);
    }
    Deliver();
    const int hosts = std::prev(Host().Text().GetScriptNoteMgr()->GetNoteMap().end())->first;
    for (const auto& writer : writers)
        EXPECT_EQ(writer->Delegate().GetNoteLockWriters().at(hosts), "writer-Hana");
    Host().Delegate().UnlockScriptNote(&Host().Text(), hosts, "writer-Hana");
    Deliver();
    for (const auto& writer : writers)
        EXPECT_EQ(writer->Delegate().GetNoteLockWriters().count(hosts), 0u);

    const NoticeProbe probe("Did Show ScriptNote Dialog", [&](const SVNotification& notice) {
        if (const auto* message = dynamic_cast<const SVDidShowScriptNoteDialogMessage*>(notice.GetMessage()))
            shown.emplace_back(notice.GetSender(), message->GetNoteID());
    });
    // Refused locally: the lock is the host's to give.
    EXPECT_FALSE(Guest(0).Delegate().LockScriptNote(&Guest(0).Text(), note, "writer-Gil"));
    EXPECT_TRUE(shown.empty());
    Deliver();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front().first, static_cast<SVSubject*>(&Guest(0).Text()));
    EXPECT_EQ(shown.front().second, note);
    for (const auto& writer : writers)
        EXPECT_EQ(writer->Delegate().GetNoteLockWriters().at(note), "writer-Gil");
    // Another writer asking for the held note gets no lock; only its own copy hears its answer.
    Guest(1).Delegate().LockScriptNote(&Guest(1).Text(), note, "writer-Ines");
    Deliver();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown.back().first, static_cast<SVSubject*>(&Guest(1).Text()));
    for (const auto& writer : writers)
        EXPECT_EQ(writer->Delegate().GetNoteLockWriters().at(note), "writer-Gil");
}

// A correction from the Spelling panel at a guest runs when the host relays it: the walk waits for
// it, and checks on at that writer's own "SetText" only, not at another writer's of the same text.
TEST_F(SVCollabSessionHooksTest, TheSpellingWalkGoesOnAtItsOwnSetTextOnly)
{
    StartSession({{"A", "Rain falls on the roof."}}, 1);
    EXPECT_FALSE(SVSpellCheckDialog::GetSessionAllowsContinuing());
    const std::string last = SVSpellCheckDialog::GetLastReplacement();
    if (std::any_of(last.begin(), last.end(), [](char c) { return static_cast<unsigned char>(c) > 0x7f; }))
        GTEST_SKIP() << "the last replacement of the process is not plain ASCII";
    const std::u16string replacement(last.begin(), last.end());
    SVSpellCheckDialogHolder::GetInstance(std::make_unique<SVSpellCheckDialogHolder>());
    SVSpellCheckDialogHolder::GetInstance()->Set(std::make_unique<WaitingSpellCheckDialog>());
    auto& dialog = static_cast<WaitingSpellCheckDialog&>(*SVSpellCheckDialogHolder::GetSpellCheckDialog());

    Host().Text().SetSVText(replacement, SVRangeSpec(0, 4), false, false);
    Deliver();
    EXPECT_EQ(dialog.continued, 0);
    Guest(0).Text().SetSVText(replacement, SVRangeSpec(0, 2), false, false);
    EXPECT_EQ(dialog.continued, 0);
    Deliver();
    EXPECT_EQ(dialog.continued, 1);
    EXPECT_TRUE(Converged());
    SVSpellCheckDialogHolder::Reset();
    EndSession();
    EXPECT_TRUE(SVSpellCheckDialog::GetSessionAllowsContinuing());
}

// A replay at a writer whose lock has a text pane runs inside that pane's drawing bracket: the
// host's key changes the guest's copy while the pane's drawing is open, and the bracket is
// closed when the replay is over.
TEST_F(SVCollabSessionHooksTest, AReplayRunsInsideTheDrawingOfTheLocksPane)
{
    StartSession({{"A", "Rain falls on the roof."}}, 1);
    ScriptWriter& guest = Guest(0);
    CountingPane pane(guest.Text());
    pane.SetKeyHandlerFactory(std::make_unique<SVKeyHandlerFactory>(std::make_unique<SCNavigationKeyHandlerFactory>()));
    int lockId = -1;
    for (int id = 0; id < 4 && lockId < 0; ++id)
        if (const SVCollabLock* lock = guest.Controller().FindLock(id); lock && lock->document.lock().get() == guest.document.get())
            lockId = id;
    ASSERT_GE(lockId, 0);
    guest.Controller().FindLock(lockId)->textPane = &pane;
    Select(Host().Text(), 4);
    Type(Host().Text(), "s");
    Deliver();
    EXPECT_EQ(pane.changedInside, 1) << "the guest's copy took the key inside its pane's drawing";
    EXPECT_GE(pane.brackets, 1);
    EXPECT_EQ(pane.open, 0);
    ASSERT_TRUE(Converged());
    EXPECT_EQ(guest.Text().GetText(SVRangeSpec(0, 6), 0, 0, 0, 0), "Rains ");
    guest.Controller().FindLock(lockId)->textPane = nullptr;
}
