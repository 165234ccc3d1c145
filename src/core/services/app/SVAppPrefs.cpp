/*
 * Holds the application settings in memory and moves them to and from the preferences. One group
 * is a record streamed in a fixed order, the other is a set of fields with a preference key each;
 * the data store calls Read and Write, which handle both groups together, so a change to either
 * stays in memory until Save. Other settings bypass the fields and go to the preferences at each
 * call. Several getters also combine a field with an accessibility entry while that mode runs,
 * which is why a getter may differ from the value last set.
 */
#include "core/services/app/SVAppPrefs.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVFileSysObj.h"
#include "core/files/SVFileSysObjIterator.h"
#include "core/kernel/SVException.h"
#include "core/services/app/SVSoftwareUpdater.h"
#include "core/services/app/SVUsageEvents.h"
#include "core/services/logs/SVErrorHandler.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVOnlinePreferences.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/prefs/SVPrefsDataStore.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/text/colors/SVThemes.h"

#include <iostream>

namespace {

constexpr char kThemeChanged[] = "Theme changed";
constexpr char kTrackProductivityStatsToggle[] = "Track Productivity Stats Toggle";

// The first file named exactly "Screenplay.svxt" met in a walk of the templates folder.
SVFileSpec FindDefaultTemplate() {
    // An empty spec is the answer when the folder is missing or holds no match. A directory
    // bearing the template's name is passed over by the IsFile test, and among several matches the
    // iterator's order decides.
    const SVDirectorySpec folderSpec = SVDirectoryFactory::Instance().GetTemplatesFolderSpec();
    if (!folderSpec.Exists())
        return {};
    const SVDirectory folder(folderSpec);
    for (auto it = SVFileSysObjIterator::Begin(folder, true); it != SVFileSysObjIterator::End(folder); ++it) {
        const auto entry = *it;
        if (entry && entry->IsFile() && entry->GetName() == SVAppPrefs::kDefaultTemplateName)
            return SVFileSpec(entry->GetPath());
    }
    return {};
}

// Reports to the error log (and to the error stream, which also serves before the logger exists).
// A record that could not be replaced either is told in the same report.
void ReportDamagedRecord(const std::string& reason, const std::string& rewriteFailure) {
    const std::string title = "Preferences";
    std::string text = std::string("The record \"") + sv::prefs::kAppPrefsRecord + "\" could not be read (" + reason +
                       "); the default settings are used.";
    // LoadRecord leaves rewriteFailure empty when the damaged record was replaced.
    if (!rewriteFailure.empty())
        text += " It could not be replaced (" + rewriteFailure + ").";
    std::cerr << title << ": " << text << std::endl;
    SVErrorHandler().LogError(title, text);
}

bool IsAccessibilityRunning(const SVPreferences& prefs) {
    bool running = false;
    prefs.GetBool(sv::prefs::kAccessibilityIsRunning, running);
    return running;
}

// The fallback is placed in the variable before the call, so it is the answer whenever GetBool
// stores nothing.
bool ReadBool(const char* key, bool fallback) {
    bool value = fallback;
    SVPreferences().GetBool(key, value);
    return value;
}

} // namespace

SVAppPrefs::SVAppPrefs() {
    // Must precede LoadRecord: ReadKeys passes this same field to GetFileSpec, so a stored choice
    // replaces the template found here. In the reverse order the search would overwrite the
    // writer's choice.
    mKeyed.defaultTemplate = FindDefaultTemplate();
    LoadRecord();
    // This key belongs to neither Read nor Write, so it is fetched separately. An exception other
    // than std::logic_error leaves the constructor, and no instance is made.
    try {
        SVPreferences().GetBool(kCapitalizeKey, mCapitalizeSentenceStarts);
    } catch (const std::logic_error&) {
        // No preferences: the default.
    }
}

// Saving is the shut-down step's job (Save); at process exit the preferences may be gone already.
SVAppPrefs::~SVAppPrefs() = default;

void SVAppPrefs::LoadRecord() {
    const auto& store = SVPrefsDataStore::GetInstance();
    if (!store)
        return;
    try {
        store->Read(*this, sv::prefs::kAppPrefsRecord);
    } catch (const std::exception& e) {
        // A damaged record would otherwise stop every launch: start from the defaults, keep the
        // fields that live in their own keys, and replace the record. Settings that cannot be
        // written stop nothing either: the record waits for a later run.
        mRecord = Record();
        // The failure may have come from the stream part, before Read got to the keys, so they are
        // read here. The record was reset as a whole because a failed read can leave it half
        // filled.
        ReadKeys();
        std::string rewriteFailure;
        try {
            store->Write(*this, sv::prefs::kAppPrefsRecord);
        } catch (const std::exception& failure) {
            rewriteFailure = failure.what();
        } catch (...) {
            rewriteFailure = "unknown failure";
        }
        // Reported after the attempt to write, so that one message can tell both failures.
        ReportDamagedRecord(e.what(), rewriteFailure);
    }
}

// Without a store the keyed fields are not written either, since WriteKeys runs only as part of
// Write.
bool SVAppPrefs::Save() const {
    const auto& store = SVPrefsDataStore::GetInstance();
    if (!store)
        return false;
    store->Write(*this, sv::prefs::kAppPrefsRecord);
    return true;
}

void SVAppPrefs::Read(SVIStream& stream) {
    ReadRecord(stream);
    ReadKeys();
}

// Streaming this object has a side effect: it also sets the individual preference keys, whatever
// stream it is given.
void SVAppPrefs::Write(SVOStream& stream) const {
    WriteRecord(stream);
    WriteKeys();
}

// The order of the calls is the format and must match WriteRecord call for call. The number in a
// reserved field's name is its position: reserved13 is filled by the thirteenth call. Values go
// straight into mRecord, so a failure at the twentieth call, showArcway, leaves firstRun, the
// sixteenth, already replaced.
void SVAppPrefs::ReadRecord(SVIStream& stream) {
    bool retiredBool = false;
    std::int32_t retiredInt = 0;
    SVNullStreamObject printerConfig; // the printer configuration stores no values
    stream.ReadInt(mRecord.reserved1);
    stream.ReadBool(mRecord.reserved2);
    stream.ReadBool(mRecord.functionKeyShortcuts);
    stream.ReadBool(mRecord.reserved4);
    // Read to move past its place in the stream; the value is dropped. Leaving the call out would
    // shift every later field.
    stream.ReadBool(retiredBool);
    stream.ReadInt(mRecord.reserved6);
    stream.ReadBool(retiredBool);
    stream.ReadBool(mRecord.reserved8);
    stream.ReadBool(mRecord.reserved9);
    stream.ReadBool(mRecord.reserved10);
    stream.ReadObject(printerConfig);
    stream.ReadInt(retiredInt);
    stream.ReadBool(mRecord.reserved13);
    stream.ReadBool(mRecord.reserved14);
    stream.ReadBool(mRecord.reserved15);
    stream.ReadBool(mRecord.firstRun);
    stream.ReadBool(mRecord.reserved17);
    stream.ReadInt(mRecord.reserved18);
    stream.ReadInt(mRecord.reserved19);
    stream.ReadBool(mRecord.showArcway);
    // The lengths come from the arrays, 4 and 8 bytes, so resizing either array changes the stored
    // layout.
    stream.ReadBytes(mRecord.reserved21.data(), static_cast<int>(mRecord.reserved21.size()));
    stream.ReadBytes(mRecord.reserved22.data(), static_cast<int>(mRecord.reserved22.size()));
}

// Reserved fields go out as they were read or defaulted. The retired places get constants, true at
// positions 5 and 7 and 0 at 12, whatever was read there.
void SVAppPrefs::WriteRecord(SVOStream& stream) const {
    stream.WriteInt(mRecord.reserved1);
    stream.WriteBool(mRecord.reserved2);
    stream.WriteBool(mRecord.functionKeyShortcuts);
    stream.WriteBool(mRecord.reserved4);
    stream.WriteBool(true); // retired
    stream.WriteInt(mRecord.reserved6);
    stream.WriteBool(true); // retired
    stream.WriteBool(mRecord.reserved8);
    stream.WriteBool(mRecord.reserved9);
    stream.WriteBool(mRecord.reserved10);
    stream.WriteObject(SVNullStreamObject()); // the printer configuration
    stream.WriteInt(0); // retired
    stream.WriteBool(mRecord.reserved13);
    stream.WriteBool(mRecord.reserved14);
    stream.WriteBool(mRecord.reserved15);
    stream.WriteBool(mRecord.firstRun);
    stream.WriteBool(mRecord.reserved17);
    stream.WriteInt(mRecord.reserved18);
    stream.WriteInt(mRecord.reserved19);
    stream.WriteBool(mRecord.showArcway);
    stream.WriteBytes(mRecord.reserved21.data(), static_cast<int>(mRecord.reserved21.size()));
    stream.WriteBytes(mRecord.reserved22.data(), static_cast<int>(mRecord.reserved22.size()));
}

// Each field is passed in with its present value, which stays if the call stores nothing:
// productivityTimeOut then remains 180 on a first run.
void SVAppPrefs::ReadKeys() {
    const SVPreferences prefs;
    prefs.GetFileSpec(sv::prefs::kDefaultTemplate, mKeyed.defaultTemplate);
    prefs.GetBool(sv::prefs::kAltsShown, mKeyed.altsShown);
    prefs.GetBool(sv::prefs::kTrackWritingStats, mKeyed.trackWritingStats);
    prefs.GetBool(sv::prefs::kAutoCreateFlowLines, mKeyed.autoCreateFlowLines);
    prefs.GetInt(sv::prefs::kProductivityTimeOutInterval, mKeyed.productivityTimeOut);
    prefs.GetBool(sv::prefs::kFirstRunWritingStats, mKeyed.firstRunWritingStats);
    prefs.GetBool(sv::prefs::kAutocorrect, mKeyed.autocorrect);
    prefs.GetString(sv::prefs::kVoicesLevel, mKeyed.voicesLevel);
}

// Writes every keyed field, changed or not, so after the first save the defaults are stored values
// too.
void SVAppPrefs::WriteKeys() const {
    SVPreferences prefs;
    prefs.SetFileSpec(sv::prefs::kDefaultTemplate, mKeyed.defaultTemplate);
    prefs.SetBool(sv::prefs::kAltsShown, mKeyed.altsShown);
    prefs.SetBool(sv::prefs::kTrackWritingStats, mKeyed.trackWritingStats);
    prefs.SetBool(sv::prefs::kAutoCreateFlowLines, mKeyed.autoCreateFlowLines);
    prefs.SetIntAsData(sv::prefs::kProductivityTimeOutInterval, mKeyed.productivityTimeOut);
    prefs.SetBool(sv::prefs::kFirstRunWritingStats, mKeyed.firstRunWritingStats);
    prefs.SetBool(sv::prefs::kAutocorrect, mKeyed.autocorrect);
    prefs.SetString(sv::prefs::kVoicesLevel, mKeyed.voicesLevel);
}

// Written to the key at once, because Save does not cover this setting.
void SVAppPrefs::StoreCapitalizeSentenceStarts(bool on) {
    mCapitalizeSentenceStarts = on;
    SVPreferences().SetBool(kCapitalizeKey, on);
}

bool SVAppPrefs::GetShowArcway() const {
    const SVPreferences prefs;
    if (!IsAccessibilityRunning(prefs))
        return mRecord.showArcway;
    // Starts as true so that a missing entry hides nothing: a record of true then gives true,
    // while a stored false gives false and leaves the record as it is.
    bool outlineEditor = true;
    prefs.GetBool(sv::prefs::kAccessibilityOutlineEditor, outlineEditor);
    return mRecord.showArcway && outlineEditor;
}

void SVAppPrefs::SetShowArcway(bool show) {
    mRecord.showArcway = show;
    SVPreferences prefs;
    // An existing entry must follow the field, or an entry of false would keep the panel hidden
    // after a call with true. A missing entry is not created.
    if (IsAccessibilityRunning(prefs) && prefs.HasKey(sv::prefs::kAccessibilityOutlineEditor))
        prefs.SetBool(sv::prefs::kAccessibilityOutlineEditor, show);
}

// Not const: an online value overwrites the field, and the next Save stores it in the record.
bool SVAppPrefs::IsFirstRun() {
    GetOnlinePreferenceBool(kFirstRunKey, mRecord.firstRun);
    return mRecord.firstRun;
}

void SVAppPrefs::SetFirstRun(bool firstRun) {
    SetOnlinePreferenceBool(kFirstRunKey, firstRun);
    mRecord.firstRun = firstRun;
}

// SetShowAlts changes the field alone, so an entry that is off still hides the alternates here;
// ToggleShowAlts updates both.
bool SVAppPrefs::GetShowAlts() const {
    const SVPreferences prefs;
    if (!IsAccessibilityRunning(prefs))
        return mKeyed.altsShown;
    bool alts = true;
    prefs.GetBool(sv::prefs::kAccessibilityAlts, alts);
    return mKeyed.altsShown && alts;
}

// Under accessibility mode an existing entry "Alts" counts too: the alternates are shown after
// the toggle unless both it and the field said shown, and it is given the new value as well.
bool SVAppPrefs::ToggleShowAlts() {
    SVPreferences prefs;
    const bool entryTakesPart = IsAccessibilityRunning(prefs) && prefs.HasKey(sv::prefs::kAccessibilityAlts);
    bool alts = true;
    if (entryTakesPart)
        prefs.GetBool(sv::prefs::kAccessibilityAlts, alts);
    // With the field true and the entry false the alternates count as hidden, so the result is
    // true and both become true. When the entry takes no part, alts stays true and this simply
    // inverts the field.
    const bool shown = !(alts && mKeyed.altsShown);
    mKeyed.altsShown = shown;
    if (entryTakesPart)
        prefs.SetBool(sv::prefs::kAccessibilityAlts, shown);
    TrackUsageEvent(shown ? "ShowAlts" : "HideAlts");
    return shown;
}

void SVAppPrefs::SetTrackWritingStats(bool track) {
    if (track == mKeyed.trackWritingStats)
        return;
    // Set before posting, so that an observer asking the getter finds the new value.
    mKeyed.trackWritingStats = track;
    SVNotificationCenter::GetInstance().PostNotification(kTrackProductivityStatsToggle);
}

// No field is kept for this or the next settings, so a value changed elsewhere in the preferences
// shows at the next call.
bool SVAppPrefs::GetNavigationKeysMimicWord() const { return ReadBool(sv::prefs::kNavigationKeysMimicWord, true); }

void SVAppPrefs::SetNavigationKeysMimicWord(bool on) {
    SVPreferences().SetBool(sv::prefs::kNavigationKeysMimicWord, on);
}

bool SVAppPrefs::GetUseSpeechCommands() const { return ReadBool(sv::prefs::kUseSpeechCommands, true); }

void SVAppPrefs::SetUseSpeechCommands(bool on) { SVPreferences().SetBool(sv::prefs::kUseSpeechCommands, on); }

bool SVAppPrefs::GetUseSystemMode() const { return ReadBool(sv::prefs::kUseSystemMode, true); }

void SVAppPrefs::SetUseSystemMode(bool on) { SVPreferences().SetBool(sv::prefs::kUseSystemMode, on); }

bool SVAppPrefs::GetOptIn() const { return ReadBool(kOptInKey, false); }

void SVAppPrefs::SetOptIn(bool on) { SVPreferences().SetBool(kOptInKey, on); }

// Under accessibility mode the documents are also reopened when its entry "Launch Recent Files"
// is off.
bool SVAppPrefs::GetWorkspace() const {
    const SVPreferences prefs;
    bool workspace = false;
    prefs.GetBool(kWorkspaceKey, workspace);
    if (!IsAccessibilityRunning(prefs))
        return workspace;
    // True adds nothing to the result below, so a missing entry leaves the writer's own setting to
    // decide.
    bool launchRecentFiles = true;
    prefs.GetBool(sv::prefs::kAccessibilityLaunchRecentFiles, launchRecentFiles);
    return workspace || !launchRecentFiles;
}

// Leaves the accessibility entry alone: while that mode runs with "Launch Recent Files" off,
// GetWorkspace still answers true after a call with false.
void SVAppPrefs::SetWorkspace(bool reopen) { SVPreferences().SetBool(kWorkspaceKey, reopen); }

// The update layer's setting, brought in line with a stored preference first. Without an update
// layer the preference alone holds the setting (off when absent).
bool SVAppPrefs::GetAutoUpdateCheck() const {
    const auto& updater = SVSoftwareUpdater::GetInstance();
    if (!updater)
        return ReadBool(kAutoUpdateCheckKey, false);
    const SVPreferences prefs;
    if (prefs.HasKey(kAutoUpdateCheckKey)) {
        bool stored = false;
        prefs.GetBool(kAutoUpdateCheckKey, stored);
        if (stored != updater->GetAutomaticallyChecksForUpdates())
            updater->SetAutomaticallyChecksForUpdates(stored);
    }
    return updater->GetAutomaticallyChecksForUpdates();
}

void SVAppPrefs::SetAutoUpdateCheck(bool on) {
    SVPreferences prefs;
    const auto& updater = SVSoftwareUpdater::GetInstance();
    if (!updater) {
        prefs.SetBool(kAutoUpdateCheckKey, on);
        return;
    }
    updater->SetAutomaticallyChecksForUpdates(on);
    // An existing key must be kept in step: with false stored and true set here, the next
    // GetAutoUpdateCheck would otherwise push false back to the updater. Without a key the updater
    // alone holds the setting, so none is created.
    if (prefs.HasKey(kAutoUpdateCheckKey))
        prefs.SetBool(kAutoUpdateCheckKey, on);
}

// Any theme but the day one counts, not just the night one; without themes the answer is false.
bool SVAppPrefs::IsNonDayTheme() const {
    const auto& themes = SVThemes::GetInstance();
    return themes && themes->GetCurrentThemeName() != sv::themes::kDayMode;
}

void SVAppPrefs::SetNightMode(bool on) {
    if (const auto& themes = SVThemes::GetInstance())
        themes->SetCurrentTheme(on ? sv::themes::kNightMode : sv::themes::kDayMode);
    // Posted even when there are no themes or the theme was already current. Unlike SetTheme, this
    // method leaves "Use System Mode" as it was.
    SVNotificationCenter::GetInstance().PostNotification(kThemeChanged);
    TrackUsageEvent(on ? "NightModeOn" : "NightModeOff");
}

void SVAppPrefs::SetTheme(const std::string& name) {
    // Stored before the switch, so code that runs during SetCurrentTheme and asks GetUseSystemMode
    // gets the new value.
    SVPreferences().SetBool(sv::prefs::kUseSystemMode, name == sv::themes::kSystem);
    if (const auto& themes = SVThemes::GetInstance())
        themes->SetCurrentTheme(name);
}
