/*
 * Counts one-second ticks and, when the interval is reached, tries a pass that may ask the writer
 * and then has the open documents saved. TakeAction drives DoAutosave, which goes ahead only if
 * CanAutosaveNow agrees; a refused pass keeps the count, so the next tick tries again. Separately,
 * the settings are loaded at construction and compared with the snapshot mStored at destruction to
 * decide whether to write them back.
 */
#include "core/services/app/SVAutoSaveMgr.h"

#include "core/kernel/SVMonotonicClock.h"
#include "core/resources/SVStringResource.h"
#include "core/services/app/SVApp.h"
#include "core/services/app/SVAutoSaveDocuments.h"
#include "core/services/app/SVAutoSaveSuspender.h"
#include "core/services/dialogs/SVAskBeforeAutosaveDlgImp.h"
#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/events/SVEvent.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/loop/SVTypingState.h"
#include "core/services/prefs/SVPrefsDataStore.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/strings/SVPlaceholder.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"

#include <algorithm>
#include <exception>

namespace {

std::string NumberedString(int id) {
    return GetStringResourceText(SVStringResourceFactory::CreateStringResource(id));
}

// Milliseconds since the last input event on the monotonic clock.
std::int64_t MillisecondsSinceInput() {
    const SVTypingState* typing = SVTypingState::GetInstance().get();
    const std::int64_t last = typing ? typing->GetLastEventMilliseconds() : 0;
    return SVMonotonicClock::GetNowMilliseconds() - last;
}

} // namespace

SVAutoSaveMgr::SVAutoSaveMgr() {
    SetDefaults();
    mSecondCounter = 0;
    if (SVPeriodicActionFactory* timers = SVPeriodicActionFactory::GetInstance().get())
        mTimer = timers->CreateRepeatingInvoker(this, 1.0);
}

SVAutoSaveMgr::~SVAutoSaveMgr() {
    try {
        if (mRecordDamaged || Current() != mStored)
            Save();
    } catch (...) {
        // The settings of this run are lost; the stored ones stay.
    }
    mTimer.reset();
}

void SVAutoSaveMgr::TakeAction() {
    if (!mEnabled)
        return;
    if (const SVApp* app = SVApp::GetInstance(); app && app->IsLaunching())
        return;
    // With interval 15 a pass is due once the counter holds 900. A pass that ran sets it to 0 and
    // the increment below makes it 1, so the next is due 900 ticks later; a refused one lets it
    // grow past 900.
    if (mSecondCounter / 60.0 >= mInterval && DoAutosave())
        mSecondCounter = 0;
    ++mSecondCounter;
}

void SVAutoSaveMgr::ResetToDefaults() {
    mInterval = kDefaultInterval;
    mEnabled = true;
    mAskBefore = false;
}

void SVAutoSaveMgr::SetDefaults() {
    ResetToDefaults();
    // Taken before the read, so that without a store or a record the defaults count as stored and
    // an unchanged run writes nothing.
    mStored = Current();
    SVPrefsDataStore* store = SVPrefsDataStore::GetInstance().get();
    if (!store)
        return;
    try {
        if (store->Read(*this, kRecordKey))
            mStored = Current();
    } catch (const std::exception& e) {
        // A damaged record must not stop the launch: the defaults stay and the next save
        // replaces it.
        ResetToDefaults();
        // The settings again equal mStored, so without this flag an unchanged run would leave the
        // damaged record in place.
        mRecordDamaged = true;
        SVErrorHandler().LogError("Preferences", std::string("The record \"") + kRecordKey +
                                                     "\" could not be read (" + e.what() +
                                                     "); the default autosave settings are used.");
    }
}

void SVAutoSaveMgr::Read(SVIStream& stream) { ReadSettings(stream); }

std::int32_t SVAutoSaveMgr::ReadSettings(SVIStream& stream) {
    // Read whole before anything is taken, so that a short record changes nothing.
    bool enabled = true;
    int interval = kDefaultInterval;
    bool ask = false;
    stream.ReadBool(enabled);
    stream.ReadInt(interval);
    stream.ReadBool(ask);
    mEnabled = enabled;
    SetInterval(interval);
    mAskBefore = ask;
    return interval;
}

void SVAutoSaveMgr::Write(SVOStream& stream) const {
    // Same order and types as ReadSettings takes them; changing one side alone makes stored
    // records unreadable or misread.
    stream.WriteBool(mEnabled);
    stream.WriteInt(mInterval);
    stream.WriteBool(mAskBefore);
}

bool SVAutoSaveMgr::Save() {
    SVPrefsDataStore* store = SVPrefsDataStore::GetInstance().get();
    if (!store)
        return false;
    store->Write(*this, kRecordKey);
    // Reached only when the write did not throw, so after a failed save the destructor still sees
    // unsaved settings.
    mStored = Current();
    mRecordDamaged = false;
    return true;
}

void SVAutoSaveMgr::SetEnabled(bool enabled) {
    if (enabled == mEnabled)
        return;
    mEnabled = enabled;
    mSecondCounter = 0;
}

bool SVAutoSaveMgr::IsValidInterval(std::int32_t minutes) {
    return std::find(kIntervals.begin(), kIntervals.end(), minutes) != kIntervals.end();
}

void SVAutoSaveMgr::SetInterval(std::int32_t minutes) {
    if (!IsValidInterval(minutes))
        return;
    // With 725 seconds counted (12 whole minutes), a change from 30 to 5 cuts the counter to 300,
    // which is due at the next tick but keeps no surplus if the interval is raised again.
    if (minutes < mInterval && minutes < mSecondCounter / 60)
        mSecondCounter = minutes * 60;
    mInterval = minutes;
}

double SVAutoSaveMgr::GetElapsedMinutes(bool* due) const {
    const double minutes = mSecondCounter / 60.0;
    if (due)
        *due = minutes >= mInterval;
    return minutes;
}

std::string SVAutoSaveMgr::GetAutosaveOffNotice() { return NumberedString(kTurnedOffString); }

bool SVAutoSaveMgr::CanAutosaveNow() {
    const std::int64_t sinceInput = MillisecondsSinceInput();
    // After 3000 ms without input a silent pass may start, but one that asks must wait until 6000.
    if (IsAskingBeforeAutosave() && sinceInput < kAskPause.count())
        return false;
    if (mSuspended)
        return false;
    if (const SVTypingState* typing = SVTypingState::GetInstance().get(); typing && typing->IsModal())
        return false;
    if (const SVModifierKeys* keys = SVModifierKeys::GetInstance().get(); keys && keys->IsMouseButtonDown())
        return false;
    return sinceInput >= kIdlePause.count();
}

bool SVAutoSaveMgr::DoAutosave() {
    if (!CanAutosaveNow())
        return false;
    // Order matters: the suspender sets the flag of the application's manager before wasSuspended
    // reads it. Restore, destroyed first, puts that true back, and the suspender then clears it if
    // it is the last one. A tick arriving during the question or the saving is refused by the
    // flag.
    const SVAutoSaveSuspender suspend;
    // A manager that is not the application's is held by its own flag for the pass.
    const bool wasSuspended = mSuspended;
    mSuspended = true;
    struct Restore {
        bool& flag;
        bool value;
        ~Restore() { flag = value; }
    } restore{mSuspended, wasSuspended};

    SVAutoSaveDocuments* documents = SVAutoSaveDocuments::GetInstance().get();
    if (IsAskingBeforeAutosave()) {
        const int count = documents ? documents->CountModified() : 0;
        // Nothing to save, like a declined question below, counts as a finished pass, so the full
        // interval is counted again.
        if (count == 0)
            return true;
        const bool save = count == 1 ? AskAutosaveDocument(documents->GetFirstModifiedName()) : AskAutosaveDocuments(count);
        if (!save)
            return true;
    }
    if (documents) {
        const std::string status = sv::GetString(SVStringID(sv::strings::kCoreSet, kStatusString));
        // The callback refers to the local status text and must not be kept after SaveModified
        // returns.
        documents->SaveModified(
            [&status](const std::string& fileName) { return sv::FillPlaceholder(status, fileName); });
    }
    return true;
}

bool SVAutoSaveMgr::AskAutosaveDocument(const std::string& fileName) {
    return Ask(NumberedString(kAskTitleString) + " \"" + fileName + "\"?", NumberedString(kAskMessageString),
               std::string());
}

bool SVAutoSaveMgr::AskAutosaveDocuments(int count) {
    return Ask(sv::FillPlaceholder(NumberedString(kAskSeveralTitleString), std::to_string(count)),
               NumberedString(kAskMessageString), NumberedString(kAskSeveralButtonString));
}

bool SVAutoSaveMgr::Ask(const std::string& title, const std::string& message, const std::string& saveButtonTitle) {
    SVDialogFactory* dialogs = SVDialogFactory::GetInstance().get();
    std::unique_ptr<SVAskBeforeAutosaveDlgImp> dialog =
        dialogs ? dialogs->NewAskBeforeAutosaveDialog(message, title, saveButtonTitle) : nullptr;
    if (!dialog)
        return false;
    const int answer = dialog->Run();
    const bool turnOff = dialog->GetTurnOffAutosave();
    if (turnOff)
        ShowAlert(GetAutosaveOffNotice(), std::string(), kAlertOK);
    // The button alone decides this pass: Save with the turn-off box ticked still saves once, and
    // another answer still applies both boxes.
    mAskBefore = !dialog->GetDontAskAgain();
    mEnabled = !turnOff;
    return answer == SVAskBeforeAutosaveDlgImp::kSave;
}
