#pragma once

#include "core/services/loop/SVPeriodicAction.h"
#include "core/streams/objects/SVStreamObject.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

// The application's autosave: every open document with unsaved changes is saved through its
// ordinary Save command once the interval has passed, at the first second the writer is idle.
// On by default every 15 minutes; it can ask first. A tick comes once a second from a periodic
// action (skipped while the writer types); the manager counts ticks, not wall time, so time
// spent typing does not count. It stops while the application is launching and while it is
// suspended (an autosave pass or an SVAutoSaveSuspender scope is running).
//
// The settings (enabled, interval in minutes, ask first) are the preference record "AutO": read
// when the manager is made, stored when it is destroyed. Main thread only.
class SVAutoSaveMgr : public SVPeriodicAction, public SVStreamObject {
public:
    static constexpr char kRecordKey[] = "AutO";
    static constexpr std::int32_t kDefaultInterval = 15;
    // The intervals allowed, in minutes: the preferences dialog's interval menu, in this order.
    static constexpr std::array<std::int32_t, 6> kIntervals = {3, 5, 10, 15, 30, 60};
    // The input pause after which the writer counts as idle (a pass never lands in a typing
    // pause), and the longer one the question needs, so that it does not pop up under the
    // writer's hands.
    static constexpr std::chrono::milliseconds kIdlePause{1000};
    static constexpr std::chrono::milliseconds kAskPause{6000};

    // The status text while a document is saved ("Core" entry, one text placeholder), and the
    // numbered strings of the question: the start of the one-document title, the message, the
    // turned-off notice, the several-documents save button and title (one number placeholder).
    static constexpr int kStatusString = 44;
    static constexpr int kAskTitleString = 65022;
    static constexpr int kAskMessageString = 65023;
    static constexpr int kTurnedOffString = 65026;
    static constexpr int kAskSeveralButtonString = 65031;
    static constexpr int kAskSeveralTitleString = 65032;

    // Sets the defaults, reads the stored record over them and starts the one-second tick when
    // a periodic-action factory is installed.
    SVAutoSaveMgr();
    // Stores the record when a setting changed since it was read or the stored one was damaged
    // (a failure is ignored), so that a run that changed nothing writes nothing; then stops the
    // tick.
    ~SVAutoSaveMgr() override;
    SVAutoSaveMgr(const SVAutoSaveMgr&) = delete;
    SVAutoSaveMgr& operator=(const SVAutoSaveMgr&) = delete;

    // ---- the periodic action ----

    // The tick: nothing while autosave is off or the application launches; when the interval
    // has been counted, a pass (the count starts again when it ran); then one second is counted.
    void TakeAction() override;
    // A due pass waits only for idleness; the timer need not ask.
    bool IsActionPending() const override { return false; }

    // ---- the settings record ----

    // Interval 15, on, not asking; then the stored record over them (a damaged record keeps the
    // defaults and is logged).
    virtual void SetDefaults();
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;
    // Reads enabled, the interval (kept only when allowed) and ask-first; answers the interval
    // read.
    std::int32_t ReadSettings(SVIStream& stream);
    // Stores the record under "AutO"; false without a preference store.
    bool Save();

    // ---- the settings ----

    bool IsEnabled() const { return mEnabled; }
    // A change starts the count again.
    void SetEnabled(bool enabled);
    std::int32_t GetInterval() const { return mInterval; }
    // Ignored unless allowed. A shorter interval than the whole minutes already counted makes
    // the next tick due.
    void SetInterval(std::int32_t minutes);
    static bool IsValidInterval(std::int32_t minutes);
    bool IsAskBefore() const { return mAskBefore; }
    void SetAskBefore(bool ask) { mAskBefore = ask; }
    // Enabled and asking first.
    bool IsAskingBeforeAutosave() const { return mEnabled && mAskBefore; }
    // The minutes counted, and whether they reached the interval.
    double GetElapsedMinutes(bool* due = nullptr) const;
    std::int32_t GetSecondCounter() const { return mSecondCounter; }
    bool IsSuspended() const { return mSuspended; }
    void SetSuspended(bool suspended) { mSuspended = suspended; }
    // The notice that autosave was turned off.
    static std::string GetAutosaveOffNotice();

    // ---- a pass ----

    // Whether a pass may start now: not within the question's pause after an input event when
    // asking first, not while suspended, while a modal loop runs or a mouse button is down, and
    // only once the idle pause has passed since the last input event (monotonic clock).
    virtual bool CanAutosaveNow();
    // A pass: false only when it must be tried again (not idle). Asks first when set (the count
    // of modified documents decides the question; none: nothing to do), then saves them.
    bool DoAutosave();
    // The question for one document by its file name, and for several by their count: true when
    // the writer chose to save. Both check boxes are applied on every answer; turning autosave
    // off shows the notice. Without a dialog nothing is asked and nothing saved.
    virtual bool AskAutosaveDocument(const std::string& fileName);
    bool AskAutosaveDocuments(int count);

private:
    bool Ask(const std::string& title, const std::string& message, const std::string& saveButtonTitle);
    void ResetToDefaults();

    std::int32_t mSecondCounter = 0;
    std::unique_ptr<SVPeriodicActionInvoker> mTimer;
    bool mEnabled = true;
    std::int32_t mInterval = kDefaultInterval;
    bool mAskBefore = false;
    bool mSuspended = false;
    // The settings as read (or the defaults): what the stored record holds.
    struct Stored {
        bool enabled;
        std::int32_t interval;
        bool askBefore;
        bool operator==(const Stored&) const = default;
    };
    Stored mStored{true, kDefaultInterval, false};
    bool mRecordDamaged = false;
    Stored Current() const { return {mEnabled, mInterval, mAskBefore}; }
};
