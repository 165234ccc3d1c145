/*
 * Runs the autosave manager on simulated time, with fakes for the timer, clock, typing state,
 * preferences, dialogs and open documents. A test sets up the fakes, obtains the manager through
 * the fixture and then either ticks the timer or calls DoAutosave directly. Results are read back
 * from the log of saves, the questions recorded in the script, and the stored settings record. The
 * record test builds its managers itself, because it needs their destructors to run inside the
 * test.
 */
#include "core/services/app/SVAutoSaveMgr.h"

#include "core/services/app/SVAutoSaveDocuments.h"
#include "core/services/dialogs/SVAskBeforeAutosaveDlgImp.h"
#include "core/services/events/SVEvent.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/streams/objects/SVStreamObject.h"
#include "support/fakes/SVFakeApp.h"
#include "support/recording/SVRecordingDialogFactory.h"
#include "support/runtime/ManualPeriodicActionFactory.h"
#include "support/runtime/SVManualClock.h"
#include "support/scoped/SVScopedPreferences.h"
#include "support/scoped/SVScopedProgramStrings.h"
#include "support/scoped/SVScopedTypingState.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Open documents as the pass sees them: a number of modified ones, and a log of the saves.
class RecordingDocuments : public SVAutoSaveDocuments {
public:
    int CountModified() override { return static_cast<int>(modified.size()); }
    std::string GetFirstModifiedName() override { return modified.empty() ? std::string() : modified.front(); }
    // Logs the finished status text rather than the bare name, and leaves the modified list alone,
    // so the next pass finds the same documents modified again.
    void SaveModified(const StatusText& statusText) override {
        for (const std::string& name : modified)
            saved.push_back(statusText(name));
    }
    std::vector<std::string> modified;
    std::vector<std::string> saved;
};

// The question answered from the test's script; it keeps what it was asked.
struct AskScript {
    int answer = SVAskBeforeAutosaveDlgImp::kSave;
    bool dontAskAgain = false;
    bool turnOff = false;
    std::vector<std::vector<std::string>> asked; // title, message, save button
};

class ScriptedAskDialog : public SVAskBeforeAutosaveDlgImp {
public:
    ScriptedAskDialog(AskScript& script, const std::string& message, const std::string& title,
                      const std::string& button)
        : SVAskBeforeAutosaveDlgImp(message, title, button), mScript(script) {
        // Virtual calls made while the base constructor runs would not reach the overrides below,
        // so the texts are applied here, where this class is already in place.
        ApplyTexts();
    }
    int Run() override {
        // The order title, message, save button is what the tests index as asked[n][0], [1] and
        // [2]. The check boxes are set before returning, so they are in place when the caller gets
        // the answer.
        mScript.asked.push_back({GetTitle(), GetMessage(), GetSaveButtonTitle()});
        SetDontAskAgain(mScript.dontAskAgain);
        SetTurnOffAutosave(mScript.turnOff);
        return mScript.answer;
    }
    void ApplyTitle(const std::string&) override {}
    void ApplyMessage(const std::string&) override {}
    void ApplySaveButtonTitle(const std::string&) override {}

private:
    // Refers to the script in the factory, which must outlive the dialog; the recorded questions
    // therefore remain after the dialog is gone.
    AskScript& mScript;
};

class AskingDialogFactory : public SVRecordingDialogFactory {
public:
    std::unique_ptr<SVAskBeforeAutosaveDlgImp> NewAskBeforeAutosaveDialog(const std::string& message,
                                                                          const std::string& title,
                                                                          const std::string& button) override {
        // Each dialog shares the one script, so the questions of successive passes add up in a
        // single list.
        return std::make_unique<ScriptedAskDialog>(script, message, title, button);
    }
    AskScript script;
};

// The stored settings record, written or planted by hand.
struct StoredSettings : SVStreamObject {
    StoredSettings(bool on, int minutes, bool ask) : enabled(on), interval(minutes), askBefore(ask) {}
    // Read and Write must keep the same field order as the manager's own record, since the tests
    // plant records for it and read back what it stored.
    void Read(SVIStream& stream) override { stream.ReadBool(enabled).ReadInt(interval).ReadBool(askBefore); }
    void Write(SVOStream& stream) const override { stream.WriteBool(enabled).WriteInt(interval).WriteBool(askBefore); }
    bool enabled;
    int interval;
    bool askBefore;
};

class SVAutoSaveMgrTest : public ::testing::Test {
protected:
    SVAutoSaveMgrTest() {
        auto recording = std::make_unique<RecordingDocuments>();
        // The pointer is taken before the move hands ownership to SVAutoSaveDocuments; it is valid
        // until the Reset in the destructor.
        documents = recording.get();
        SVAutoSaveDocuments::GetInstance(std::move(recording));
    }
    ~SVAutoSaveMgrTest() override {
        // The app has to go before the documents are reset. Left to member destruction it would go
        // only after this body, with the recording documents already removed.
        app.reset();
        SVAutoSaveDocuments::Reset();
    }
    SVAutoSaveMgr& Manager() {
        // Created on first use, after the fixture's fakes are installed; later calls return the
        // same manager, so its count carries on through a test.
        if (!app) {
            app = std::make_unique<SVFakeApp>();
            app->CreateAutoSaveMgr();
        }
        return *app->GetAutoSaveMgr();
    }
    // One second of the writer doing nothing, then the timer's tick.
    void Tick(int seconds = 1) {
        // The timers fire once per simulated second, so Tick(900) gives the manager 900 separate
        // ticks to count.
        for (int i = 0; i < seconds; ++i) {
            clock.Advance(1s);
            timers->FireAll();
        }
    }
    // Stamps a mouse event with the current simulated time; the quiet time a pass needs is
    // measured from here.
    void Input() { typing->NoteEvent(SVTypingState::kMouseEvent, SVMonotonicClock::GetNowMilliseconds()); }

    ScopedManualPeriodicActionFactory timers;
    SVScopedManualClock clock;
    SVScopedTypingState typing;
    SVScopedPreferences preferences;
    SVScopedProgramStrings strings;
    SVScopedDialogFactory<AskingDialogFactory> dialogs;
    RecordingDocuments* documents;
    std::unique_ptr<SVFakeApp> app;
};

TEST_F(SVAutoSaveMgrTest, ByDefaultAModifiedDocumentIsSavedAfter900CountedSecondsAtTheFirstIdleSecond) {
    SVAutoSaveMgr& manager = Manager();
    EXPECT_TRUE(manager.IsEnabled());
    EXPECT_EQ(manager.GetInterval(), 15);
    EXPECT_FALSE(manager.IsAskBefore());
    ASSERT_EQ(timers->GetInvokerCount(), 1u);
    documents->modified = {"Pilot.svx"};
    // 15 minutes times 60 is 900 ticks. The tick that brings the count to 900 does not save yet;
    // that is left to a later tick that finds the pass due.
    Tick(900);
    EXPECT_TRUE(documents->saved.empty());
    EXPECT_EQ(manager.GetSecondCounter(), 900);
    // Due now, but the writer just clicked: the pass waits for a whole idle second.
    Input();
    timers->FireAll();
    EXPECT_TRUE(documents->saved.empty());
    clock.Advance(500ms);
    timers->FireAll();
    EXPECT_TRUE(documents->saved.empty());
    // Adds a full second to the half second above, so the writer has now been idle for 1.5 seconds
    // and the pass may run.
    Tick();
    ASSERT_EQ(documents->saved.size(), 1u);
    EXPECT_EQ(documents->saved[0], "Autosaving “Pilot.svx”…");
    // The count starts again with the pass, and the tick that ran it is already the first second
    // of the next interval.
    EXPECT_EQ(manager.GetSecondCounter(), 1);
    EXPECT_FALSE(manager.IsSuspended());
    // Typing holds the ticks back: they do not count.
    typing->NoteEvent(SVTypingState::kKeyEvent, SVMonotonicClock::GetNowMilliseconds());
    // No time has passed since the key event, so this tick is dropped and the count stays at 1.
    timers->FireAll();
    EXPECT_EQ(manager.GetSecondCounter(), 1);
}

TEST_F(SVAutoSaveMgrTest, TheStoredRecordIsReadOverTheDefaultsAndStoredAtTheEnd) {
    struct Case {
        const char* what;
        std::string bytes; // empty: the record below
        StoredSettings stored;
        bool enabled;
        int interval;
        bool askBefore;
    };
    // An interval that is not allowed falls back to 15 while both flags are still taken from the
    // record. In the last row the single byte is planted instead, so its stored values are never
    // written and all three settings stay at their defaults.
    const std::vector<Case> cases = {
        {"an allowed interval", "", {false, 30, true}, false, 30, true},
        {"seven minutes are not allowed", "", {true, 7, false}, true, 15, false},
        {"nor is zero", "", {true, 0, true}, true, 15, true},
        {"a damaged record keeps the defaults", "\x01", {false, 3, true}, true, 15, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.bytes.empty())
            preferences.GetDataStore().Write(c.stored, SVAutoSaveMgr::kRecordKey);
        else
            preferences.GetDataStore().SetBytes(SVAutoSaveMgr::kRecordKey, c.bytes);
        {
            // The manager stores its record when it is destroyed, so this block must close before
            // the record is read back.
            SVAutoSaveMgr manager;
            EXPECT_EQ(manager.IsEnabled(), c.enabled);
            EXPECT_EQ(manager.GetInterval(), c.interval);
            EXPECT_EQ(manager.IsAskBefore(), c.askBefore);
            manager.SetInterval(60);
        }
        // Starts from values that differ from the expected interval, so a record that was not read
        // cannot pass for a good one.
        StoredSettings after(false, 0, false);
        ASSERT_TRUE(preferences.GetDataStore().Read(after, SVAutoSaveMgr::kRecordKey));
        EXPECT_EQ(after.enabled, c.enabled);
        EXPECT_EQ(after.interval, 60);
        EXPECT_EQ(after.askBefore, c.askBefore);
    }
    // A run that changed nothing writes nothing; a damaged record is replaced even so.
    const int writes = preferences.GetDataStore().writes;
    { SVAutoSaveMgr unchanged; }
    // The last case left a valid record with an interval of 60, so loading it gives the manager
    // nothing to write.
    EXPECT_EQ(preferences.GetDataStore().writes, writes);
    preferences.GetDataStore().SetBytes(SVAutoSaveMgr::kRecordKey, "\x01");
    { SVAutoSaveMgr repairing; }
    StoredSettings repaired(false, 0, false);
    EXPECT_TRUE(preferences.GetDataStore().Read(repaired, SVAutoSaveMgr::kRecordKey));
    // 15 rather than the earlier 60 shows that the defaults replaced the damaged record.
    EXPECT_EQ(repaired.interval, 15);
}

TEST_F(SVAutoSaveMgrTest, AShorterIntervalThanTheMinutesCountedMakesTheNextTickDue) {
    SVAutoSaveMgr& manager = Manager();
    manager.SetInterval(30);
    documents->modified = {"Pilot.svx"};
    Tick(12 * 60);
    manager.SetInterval(60); // longer: the count stays
    manager.SetInterval(7);  // not allowed
    // Starts as true so that the check below proves the call really wrote false.
    bool due = true;
    // 720 ticks are 12 minutes, short of the 60 now in force; the rejected 7 changed neither
    // interval nor count.
    EXPECT_DOUBLE_EQ(manager.GetElapsedMinutes(&due), 12.0);
    EXPECT_FALSE(due);
    manager.SetInterval(30);
    manager.SetInterval(5);
    EXPECT_EQ(manager.GetInterval(), 5);
    // 5 is less than the 12 minutes counted, so the count is cut to exactly 5 and the pass is due.
    // The step to 30 before it had no such effect.
    EXPECT_DOUBLE_EQ(manager.GetElapsedMinutes(&due), 5.0);
    EXPECT_TRUE(due);
    Tick();
    EXPECT_EQ(documents->saved.size(), 1u);
    EXPECT_EQ(manager.GetSecondCounter(), 1);
}

TEST_F(SVAutoSaveMgrTest, LaunchingOrBeingOffFreezesTheCountAndTurningOnCountsFromZero) {
    SVAutoSaveMgr& manager = Manager();
    documents->modified = {"Pilot.svx"};
    app->launching = true;
    // More than the 900 ticks of the default interval, so a count that ran during launch would
    // show up.
    Tick(1000);
    EXPECT_EQ(manager.GetSecondCounter(), 0);
    app->launching = false;
    Tick(100);
    EXPECT_EQ(manager.GetSecondCounter(), 100);
    manager.SetEnabled(false);
    // Turning autosave off drops the 100 seconds already counted at once, not at the next tick.
    EXPECT_EQ(manager.GetSecondCounter(), 0);
    Tick(1000);
    EXPECT_EQ(manager.GetSecondCounter(), 0);
    EXPECT_TRUE(documents->saved.empty());
    manager.SetEnabled(true);
    Tick(3);
    EXPECT_EQ(manager.GetSecondCounter(), 3);
}

TEST_F(SVAutoSaveMgrTest, APassWaitsWhileSuspendedModalOrAMouseButtonIsDown) {
    SVAutoSaveMgr& manager = Manager();
    // Ten quiet seconds exceed both idle limits, so each refusal that follows comes from the one
    // condition being set.
    clock.Advance(10s);
    EXPECT_TRUE(manager.CanAutosaveNow());
    manager.SetSuspended(true);
    EXPECT_FALSE(manager.CanAutosaveNow());
    // False means the pass could not run; a pass with nothing to save, or one the user declines,
    // returns true.
    EXPECT_FALSE(manager.DoAutosave());
    manager.SetSuspended(false);
    typing->EnterModal();
    EXPECT_FALSE(manager.CanAutosaveNow());
    typing->LeaveModal();
    struct ButtonHeld : SVModifierKeys {
        bool IsMouseButtonDown() const override { return true; }
    };
    SVModifierKeys::GetInstance(std::make_unique<ButtonHeld>());
    EXPECT_FALSE(manager.CanAutosaveNow());
    // The instance is shared, so a plain one must be put back, or later code would still see the
    // button held.
    SVModifierKeys::GetInstance(std::make_unique<SVModifierKeys>());
    EXPECT_TRUE(manager.CanAutosaveNow());
    // Asking first needs six quiet seconds.
    manager.SetAskBefore(true);
    Input();
    clock.Advance(5s);
    EXPECT_FALSE(manager.CanAutosaveNow());
    // The limit is inclusive: five seconds are refused, exactly six are enough.
    clock.Advance(1s);
    EXPECT_TRUE(manager.CanAutosaveNow());
}

TEST_F(SVAutoSaveMgrTest, AskingFirstNamesTheDocumentsAndAppliesBothCheckBoxes) {
    SVAutoSaveMgr& manager = Manager();
    manager.SetAskBefore(true);
    AskScript& script = dialogs->script;
    clock.Advance(10s);

    // Nothing modified: the pass is done without a question.
    EXPECT_TRUE(manager.DoAutosave());
    EXPECT_TRUE(script.asked.empty());

    documents->modified = {"Pilot.svx"};
    script.answer = SVAskBeforeAutosaveDlgImp::kDontSave;
    // Declining still completes the pass, so the result is true although nothing is saved.
    EXPECT_TRUE(manager.DoAutosave());
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0][0], "Do you want to autosave the document \"Pilot.svx\"?");
    EXPECT_EQ(script.asked[0][1], "Autosave saves your open documents at the interval set in the preferences.");
    EXPECT_EQ(script.asked[0][2], "");
    EXPECT_TRUE(documents->saved.empty());
    EXPECT_TRUE(manager.IsAskBefore());

    documents->modified = {"Pilot.svx", "Notes.svx", "Pitch.svx"};
    script.answer = SVAskBeforeAutosaveDlgImp::kSave;
    script.dontAskAgain = true;
    EXPECT_TRUE(manager.DoAutosave());
    ASSERT_EQ(script.asked.size(), 2u);
    // A single document is named in the title and gets an empty button text; several are only
    // counted, and the button becomes "Save All".
    EXPECT_EQ(script.asked[1][0], "Do you want to autosave the 3 documents with unsaved changes?");
    EXPECT_EQ(script.asked[1][2], "Save All");
    EXPECT_EQ(documents->saved.size(), 3u);
    EXPECT_FALSE(manager.IsAskBefore());
    EXPECT_TRUE(dialogs->alerts.empty());

    // Turning autosave off shows the notice and leaves it off whatever the answer.
    manager.SetAskBefore(true);
    script.dontAskAgain = false;
    script.turnOff = true;
    // The log keeps growing between passes; without clearing it would hold six entries after this
    // one.
    documents->saved.clear();
    EXPECT_TRUE(manager.DoAutosave());
    // The answer is still kSave from the pass before, so the three documents are saved even as
    // autosave goes off.
    EXPECT_EQ(documents->saved.size(), 3u);
    EXPECT_FALSE(manager.IsEnabled());
    ASSERT_EQ(dialogs->alerts.size(), 1u);
    EXPECT_EQ(dialogs->alerts[0].message, SVAutoSaveMgr::GetAutosaveOffNotice());
    EXPECT_EQ(dialogs->alerts[0].buttonSet, kAlertOK);
    EXPECT_FALSE(dialogs->alerts[0].message.empty());
}

} // namespace
