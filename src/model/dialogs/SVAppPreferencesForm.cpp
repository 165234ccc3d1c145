/*
 * Moves preference values between their owners and the working copies in mValues and
 * mAutocorrections. Each Load helper has a Save helper for the same group, so a new setting needs
 * a line in both. Edits change only the working copies until Save has passed Check; the trackpad
 * switch and the warning reset bypass them and go straight to SVPreferences. Owners such as
 * SVAppPrefs, the autosave manager or the recent list may be absent, and their values then keep
 * the defaults of Values and are skipped on saving.
 */
#include "model/dialogs/SVAppPreferencesForm.h"

#include "core/files/SVDirectory.h"
#include "core/files/SVDirectoryFactory.h"
#include "core/files/SVDirectorySpec.h"
#include "core/files/SVFileSpec.h"
#include "core/services/app/SVApp.h"
#include "core/services/app/SVAppPrefs.h"
#include "core/services/app/SVAutoSaveMgr.h"
#include "core/services/app/SVCollabFactory.h"
#include "core/services/documents/SVDocumentBackup.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/logs/SVCrashReporter.h"
#include "model/analytics/SVAnalytics.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVOfflineModeSetting.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/print/SVFormatAssistantFactory.h"
#include "core/strings/SVSpellCheckEngine.h"
#include "core/text/colors/SVThemes.h"
#include "model/dialogs/SVPreferenceText.h"
#include "model/speech/tableread/SVPremiumVoices.h"
#include "model/spelling/SVHunspellSpellCheckEngine.h"
#include "model/spelling/autocorrect/SVAutocorrectDatabaseMgr.h"
#include "model/spelling/autocorrect/SVAutocorrections.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr char kThemeChanged[] = "Theme changed";
constexpr char kTemplateExtension[] = ".svxt";

bool ReadBool(const SVPreferences& preferences, const std::string& key, bool fallback) {
    // The value starts as the fallback, so the result of GetBool can be ignored: when it stores
    // nothing, the fallback is returned.
    bool value = fallback;
    preferences.GetBool(key, value);
    return value;
}

std::string ReadString(const SVPreferences& preferences, const std::string& key) {
    std::string value;
    // A missing key reads as an empty text, the counterpart of WriteString, which removes the key
    // for an empty text.
    if (preferences.HasKey(key))
        preferences.GetString(key, value);
    return value;
}

// An empty text removes the key, so that its reader takes its own default.
void WriteString(SVPreferences& preferences, const std::string& key, const std::string& value) {
    if (value.empty())
        preferences.Remove(key);
    else
        preferences.SetString(key, value);
}

SVAppPrefs* AppPrefs() { return SVAppPrefs::GetInstance().get(); }

// The entries of the group "Accessibility", each with its reader's default.
struct AccessibilityEntry {
    const char* key;
    // A pointer to member lets LoadMore and SaveMore walk one table. A further entry needs a field
    // in Accessibility and a row here, with no change to either loop. The fallback matters only on
    // loading; saving writes each key explicitly.
    bool SVAppPreferencesForm::Accessibility::*field;
    bool fallback;
};
using Access = SVAppPreferencesForm::Accessibility;
constexpr AccessibilityEntry kAccessibilityEntries[] = {
    {sv::prefs::kAccessibilityIsRunning, &Access::isRunning, false},
    {sv::prefs::kAccessibilitySpellcheck, &Access::spellcheck, true},
    {sv::prefs::kAccessibilityScriptNotes, &Access::scriptNotes, true},
    {sv::prefs::kAccessibilityOtherScriptViews, &Access::otherScriptViews, true},
    {sv::prefs::kAccessibilityAlts, &Access::alts, true},
    {sv::prefs::kAccessibilityOutlineEditor, &Access::outlineEditor, true},
    {sv::prefs::kAccessibilityLaunchRecentFiles, &Access::launchRecentFiles, true},
};

} // namespace

// The list starts empty rather than null, and LoadAutocorrect keeps it non-null, so the
// autocorrect methods use it without a check even before Load. The recent list is held as a plain
// pointer: it may be null, is not deleted here, and must outlive the form otherwise.
SVAppPreferencesForm::SVAppPreferencesForm(RecentList* recent)
    : mRecent(recent), mAutocorrections(std::make_shared<SVAutocorrections>()) {}

SVAppPreferencesForm::~SVAppPreferencesForm() = default;

void SVAppPreferencesForm::Load() {
    // Starting again from the defaults drops earlier unsaved edits, also for values whose owner is
    // absent and which the helpers below therefore leave alone.
    mValues = Values();
    LoadGeneral();
    LoadAutosave();
    LoadAutocorrect();
    LoadMore();
}

void SVAppPreferencesForm::LoadGeneral() {
    General& general = mValues.general;
    if (SVAppPrefs* prefs = AppPrefs()) {
        general.speechCommands = prefs->GetUseSpeechCommands();
        general.mimicWord = prefs->GetNavigationKeysMimicWord();
        general.capitalize = prefs->GetCapitalizeSentenceStarts();
        general.trackWritingStats = prefs->GetTrackWritingStats();
        general.autoCreateFlowLines = prefs->GetAutoCreateFlowLines();
        general.checkForUpdates = prefs->GetAutoUpdateCheck();
        general.optIn = prefs->GetOptIn();
        general.workspace = ReadBool(SVPreferences(), SVAppPrefs::kWorkspaceKey, false);
        general.defaultTemplate = prefs->GetDefaultTemplate().GetPath();
        general.functionKeyShortcuts = prefs->GetFunctionKeyShortcuts();
        general.productivityTimeOut = prefs->GetProductivityTimeOutInterval();
        // The appearance: "System", the current theme when it is offered, else "Day Mode".
        const std::vector<std::string> titles = GetModeTitles();
        const auto& themes = SVThemes::GetInstance();
        const std::string current = themes ? themes->GetCurrentThemeName() : std::string(kDayMode);
        // The system setting wins over the theme's name. Otherwise the search starts at the second
        // title, because the first is always "System" and is not a theme. With no themes object
        // the list holds "System" alone, the search finds nothing and the mode becomes "Day Mode".
        if (prefs->GetUseSystemMode())
            general.mode = kSystemMode;
        else if (std::find(titles.begin() + 1, titles.end(), current) == titles.end())
            general.mode = kDayMode;
        else
            general.mode = current;
    }
    // Without a recent list the count keeps its default of 15.
    general.recentCount = mRecent ? mRecent->GetMaxCount() : general.recentCount;
    const SVWriter& writer = SVWriter::GetCurrentWriter();
    general.writerName = writer.GetName();
    general.writerColor = writer.GetColor();
}

void SVAppPreferencesForm::LoadAutosave() {
    Autosave& autosave = mValues.autosave;
    const SVApp* app = SVApp::GetInstance();
    const SVAutoSaveMgr* manager = app ? app->GetAutoSaveMgr() : nullptr;
    // Records whether there is a manager to edit. Without one, the switches and the interval keep
    // their defaults, while the backup values below are read regardless, since they do not come
    // from the manager.
    autosave.available = manager != nullptr;
    if (manager) {
        autosave.on = manager->IsEnabled();
        autosave.askBefore = manager->IsAskBefore();
        autosave.interval = manager->GetInterval();
    }
    autosave.backupActive = sv::backup::IsBackupEnabled();
    // Held as text because the field is edited as typed; Check and SaveAutosave turn it back into
    // a number with LeadingInteger.
    autosave.backupCount = std::to_string(sv::backup::GetMaxBackups());
    autosave.backupFolder = sv::backup::GetBackupFolder().GetPath();
}

void SVAppPreferencesForm::LoadAutocorrect() {
    const SVPreferences preferences;
    if (SVAppPrefs* prefs = AppPrefs())
        mValues.autocorrect.on = prefs->GetAutocorrect();
    mValues.autocorrect.scanBeforePrint = ReadBool(preferences, SVFormatAssistantFactory::kRunBeforePrintKey, true);
    mValues.autocorrect.askBeforeScan = ReadBool(preferences, SVFormatAssistantFactory::kAskBeforePrintKey, true);
    std::shared_ptr<SVAutocorrections> list = SVAutocorrectDatabaseMgr::GetInstance().GetAutocorrections();
    // The database's list is copied, not shared, so that renaming or removing rows here leaves the
    // list in use untouched until SaveAutocorrect. A database without a list gives an empty one.
    mAutocorrections = list ? std::make_shared<SVAutocorrections>(*list) : std::make_shared<SVAutocorrections>();
}

void SVAppPreferencesForm::LoadMore() {
    const SVPreferences preferences;
    SVSpellCheckEngine engine;
    Spelling& spelling = mValues.spelling;
    spelling.asYouType = engine.GetCheckAsYouType();
    spelling.repeats = engine.GetCheckRepeatedWords();
    spelling.capitals = engine.GetCheckCapitalization();
    spelling.language = engine.GetSpellingLanguage();
    spelling.dictionaryFolder = ReadString(preferences, SVHunspellSpellCheckEngine::kDictionaryFolderKey);

    Speech& speech = mValues.speech;
    if (SVAppPrefs* prefs = AppPrefs())
        speech.voiceLevel = prefs->GetVoicesLevel();
    speech.gateway = ReadString(preferences, SVPremiumVoices::kGatewayKey);
    speech.service = ReadString(preferences, SVPremiumVoices::kServiceKey);
    speech.sampleHosts = ReadString(preferences, SVPremiumVoices::kSampleHostsKey);

    for (const AccessibilityEntry& entry : kAccessibilityEntries)
        mValues.accessibility.*entry.field = ReadBool(preferences, entry.key, entry.fallback);

    Advanced& advanced = mValues.advanced;
    advanced.logging = ReadBool(preferences, sv::prefs::kLog, false);
    preferences.GetInt(sv::prefs::kLogLevel, advanced.logLevel);
    advanced.crashReports = ReadBool(preferences, SVCrashReporter::kConsentKey, false);
    advanced.offlineMode = ReadBool(preferences, SVOfflineModeSetting::kPreferenceName, false);
}

std::vector<std::string> SVAppPreferencesForm::GetModeTitles() const {
    // "System" is put in first whether or not there are themes, so the result is never empty;
    // LoadGeneral relies on that when it skips the first title.
    std::vector<std::string> titles{kSystemMode};
    if (const auto& themes = SVThemes::GetInstance())
        for (const std::string& name : themes->GetThemeNames())
            titles.push_back(name);
    return titles;
}

bool SVAppPreferencesForm::AreWriterFieldsLocked() {
    const SVCollabFactory::Holder& factory = SVCollabFactory::GetInstance();
    // No factory counts as no session, so the fields are then open.
    return factory && factory->IsInSession();
}

bool SVAppPreferencesForm::ChooseBackupFolder(const std::string& path, std::string& error) {
    // An empty path gets an empty spec without asking the factory, and the IsEmpty test then
    // refuses it like a folder that does not exist.
    const SVDirectorySpec spec = path.empty() ? SVDirectorySpec() : SVDirectoryFactory::GetInstance()->MakeDirectorySpec(path);
    if (spec.IsEmpty() || !spec.Exists()) {
        error = sv::prefs::text::BackupFolderMissing(path);
        return false;
    }
    if (!SVDirectory(spec).IsWritable()) {
        error = sv::prefs::text::BackupFolderNotWritable(spec.GetPath());
        return false;
    }
    // The path is taken back from the spec, not from the argument, so the working copy has the
    // spec's form of it. Nothing is stored until Save.
    mValues.autosave.backupFolder = spec.GetPath();
    return true;
}

bool SVAppPreferencesForm::ChooseDefaultTemplate(const std::string& path, std::string& error) {
    std::error_code failure;
    const std::filesystem::path file(path);
    // The error_code form of is_regular_file answers false for a path that cannot be examined
    // instead of throwing. The extension is compared with its case, so "Pilot.svxt" is accepted
    // and "Pilot.SVXT" is refused.
    if (path.empty() || !std::filesystem::is_regular_file(file, failure) || file.extension() != kTemplateExtension) {
        error = sv::prefs::text::NotATemplate(path);
        return false;
    }
    mValues.general.defaultTemplate = path;
    return true;
}

// ---- the autocorrect list ----

int SVAppPreferencesForm::GetAutocorrectionCount() const { return mAutocorrections->GetCount(); }

std::string SVAppPreferencesForm::GetCellText(int row, int column) const {
    const SVAutocorrection* entry = mAutocorrections->GetAt(row);
    if (!entry)
        return {};
    return column == kMisspellingColumn ? entry->Misspelling() : entry->GetCorrection();
}

SVAppPreferencesForm::Cell SVAppPreferencesForm::PressAdd() {
    mAutocorrections->AddBlank();
    const int last = mAutocorrections->GetCount() - 1;
    const SVAutocorrection* entry = mAutocorrections->GetAt(last);
    // The row is always the last one, whether or not AddBlank appended to the list. If that row
    // already has the misspelling "teh", the correction cell is returned, so the writer goes on
    // with the half-filled entry.
    return {last, entry && !entry->Misspelling().empty() ? kCorrectionColumn : kMisspellingColumn};
}

void SVAppPreferencesForm::RemoveRow(int row) {
    if (mAutocorrections->GetAt(row))
        mAutocorrections->RemoveAt(row);
}

SVAppPreferencesForm::CellEdit SVAppPreferencesForm::EditCell(int row, int column, const std::string& text) {
    const SVAutocorrection* entry = mAutocorrections->GetAt(row);
    if (!entry)
        return CellEdit::Unchanged;
    if (text.empty())
        return CellEdit::RefusedEmpty;
    // A copy of the old misspelling, since it is the key passed to Rename and SetCorrection while
    // they change the entry.
    const std::string misspelling = entry->Misspelling();
    if (column == kMisspellingColumn) {
        // This test has to come before the search: the entry would otherwise find itself, and
        // leaving "teh" as "teh" would be refused as already listed.
        if (text == misspelling)
            return CellEdit::Unchanged;
        // Two entries of one misspelling could not both be stored.
        if (mAutocorrections->Find(text) != mAutocorrections->End())
            return CellEdit::RefusedListed;
        mAutocorrections->Rename(misspelling, text);
        return CellEdit::Changed;
    }
    // An unchanged text stops here, so merely leaving the cell does not turn a built-in correction
    // into the writer's own.
    if (text == entry->GetCorrection())
        return CellEdit::Unchanged;
    mAutocorrections->SetCorrection(misspelling, text, row);
    return CellEdit::Changed;
}

// ---- at once ----

bool SVAppPreferencesForm::GetMagnificationDisabled() {
    return ReadBool(SVPreferences(), kTrackpadMagnificationDisabledKey, false);
}

void SVAppPreferencesForm::SetMagnificationDisabled(bool disabled) {
    SVPreferences().SetBool(kTrackpadMagnificationDisabledKey, disabled);
}

const std::vector<std::string>& SVAppPreferencesForm::GetWarningKeys() {
    static const std::vector<std::string> keys{
        sv::prefs::kLegacySummaryWarning,
        sv::prefs::kRenameCharacterWarning,
        sv::prefs::kDoNotShowWhatsNewDialog,
        "Print Keep Colors Suppress Ask",
    };
    return keys;
}

int SVAppPreferencesForm::ResetWarnings() {
    SVPreferences preferences;
    int count = 0;
    for (const std::string& key : GetWarningKeys()) {
        // Only keys that are present are counted, whatever value they hold: with two of the listed
        // keys stored, both are removed and the answer is 2.
        if (!preferences.HasKey(key))
            continue;
        preferences.Remove(key);
        ++count;
    }
    return count;
}

// ---- checks and saving ----

std::string SVAppPreferencesForm::Check() const {
    // Both bounds are allowed: 1 and 10000 pass, 0 and 10001 are refused. The checks run in order
    // and the first failure gives the message, so later ones show up only once it is corrected.
    const std::int32_t count = sv::prefs::text::LeadingInteger(mValues.autosave.backupCount);
    if (count < kMinBackups || count > kMaxBackups)
        return sv::prefs::text::BackupCountMessage(kMinBackups, kMaxBackups);
    if (mValues.general.productivityTimeOut < 1)
        return sv::prefs::text::TimeOutMessage();
    if (!sv::prefs::text::IsHostName(mValues.speech.gateway, true))
        return sv::prefs::text::GatewayMessage();
    if (!sv::prefs::text::AreHostNames(mValues.speech.sampleHosts))
        return sv::prefs::text::SampleHostsMessage();
    return {};
}

bool SVAppPreferencesForm::Save(std::string& message) {
    // The message is overwritten in either case and is empty after a successful save. As Check
    // runs before the first helper, a refused value cannot leave some groups written and others
    // not.
    message = Check();
    if (!message.empty())
        return false;
    SaveGeneral();
    SaveAutosave();
    SaveAutocorrect();
    SaveMore();
    // Comes last because SaveGeneral, SaveAutocorrect and SaveMore all set values in SVAppPrefs;
    // saving it earlier would miss the later ones.
    if (SVAppPrefs* prefs = AppPrefs())
        prefs->Save();
    return true;
}

void SVAppPreferencesForm::SaveGeneral() {
    const General& general = mValues.general;
    SVAppPrefs* prefs = AppPrefs();
    if (prefs) {
        prefs->SetUseSpeechCommands(general.speechCommands);
        prefs->SetNavigationKeysMimicWord(general.mimicWord);
        prefs->StoreCapitalizeSentenceStarts(general.capitalize);
        prefs->SetAutoUpdateCheck(general.checkForUpdates);
        prefs->SetTrackWritingStats(general.trackWritingStats);
        prefs->SetAutoCreateFlowLines(general.autoCreateFlowLines);
        // Only the writer's own choice, here, turns the usage analytics on.
        prefs->SetOptIn(general.optIn);
        if (const SVAnalytics::Holder& analytics = SVAnalytics::GetInstance())
            general.optIn ? analytics->Enable() : analytics->Disable();
        // The theme is set before the notification is posted, so that observers who ask for it
        // find the new one.
        prefs->SetTheme(general.mode);
        SVNotificationCenter::GetInstance().PostNotification(kThemeChanged);
    }
    // Asked again at saving time: if a session began while the form was open, the writer's
    // identity is left as it is and the other values are still saved.
    if (!AreWriterFieldsLocked())
        SVWriter::SetCurrentWriter(general.writerName, general.writerColor);
    if (mRecent)
        mRecent->SetMaxCount(general.recentCount);
    if (prefs) {
        prefs->SetWorkspace(general.workspace);
        prefs->SetDefaultTemplate(general.defaultTemplate.empty() ? SVFileSpec() : SVFileSpec(general.defaultTemplate));
        prefs->SetFunctionKeyShortcuts(general.functionKeyShortcuts);
        prefs->SetProductivityTimeOutInterval(general.productivityTimeOut);
    }
}

void SVAppPreferencesForm::SaveAutosave() {
    const Autosave& autosave = mValues.autosave;
    const SVApp* app = SVApp::GetInstance();
    if (SVAutoSaveMgr* manager = app ? app->GetAutoSaveMgr() : nullptr) {
        // The three settings are made first and then stored together by the manager's own Save.
        manager->SetEnabled(autosave.on);
        manager->SetAskBefore(autosave.askBefore);
        manager->SetInterval(autosave.interval);
        manager->Save();
    }
    sv::backup::SetBackupEnabled(autosave.backupActive);
    sv::backup::SetMaxBackups(sv::prefs::text::LeadingInteger(autosave.backupCount));
    // An empty folder means none was loaded or chosen, and the stored one is left alone.
    if (!autosave.backupFolder.empty())
        sv::backup::SetBackupFolder(SVDirectoryFactory::GetInstance()->MakeDirectorySpec(autosave.backupFolder));
}

void SVAppPreferencesForm::SaveAutocorrect() {
    if (SVAppPrefs* prefs = AppPrefs())
        prefs->SetAutocorrect(mValues.autocorrect.on);
    // Entries without both a misspelling and a correction are not stored.
    mAutocorrections->Save();
    SVPreferences preferences;
    preferences.SetBool(SVFormatAssistantFactory::kRunBeforePrintKey, mValues.autocorrect.scanBeforePrint);
    preferences.SetBool(SVFormatAssistantFactory::kAskBeforePrintKey, mValues.autocorrect.askBeforeScan);
}

void SVAppPreferencesForm::SaveMore() {
    SVPreferences preferences;
    SVSpellCheckEngine engine;
    const Spelling& spelling = mValues.spelling;
    engine.SetCheckAsYouType(spelling.asYouType);
    engine.SetCheckRepeatedWords(spelling.repeats);
    engine.SetCheckCapitalization(spelling.capitals);
    // An empty language is not passed on, so the engine keeps the one it has.
    if (!spelling.language.empty())
        engine.SetSpellingLanguage(spelling.language);
    WriteString(preferences, SVHunspellSpellCheckEngine::kDictionaryFolderKey, spelling.dictionaryFolder);

    const Speech& speech = mValues.speech;
    if (SVAppPrefs* prefs = AppPrefs())
        prefs->SetVoicesLevel(speech.voiceLevel);
    // Written under its own key as well as through SVAppPrefs, so the level is stored even when
    // there is no SVAppPrefs object.
    preferences.SetString(SVPremiumVoices::kLevelKey, speech.voiceLevel);
    // The gateway and sample hosts pass through HostOf and HostsOf first, so what is stored can
    // differ from the text typed. A result that is empty removes the key.
    WriteString(preferences, SVPremiumVoices::kGatewayKey, sv::prefs::text::HostOf(speech.gateway));
    WriteString(preferences, SVPremiumVoices::kServiceKey, speech.service);
    WriteString(preferences, SVPremiumVoices::kSampleHostsKey, sv::prefs::text::HostsOf(speech.sampleHosts));

    for (const AccessibilityEntry& entry : kAccessibilityEntries)
        preferences.SetBool(entry.key, mValues.accessibility.*entry.field);

    const Advanced& advanced = mValues.advanced;
    preferences.SetBool(sv::prefs::kLog, advanced.logging);
    preferences.SetIntAsData(sv::prefs::kLogLevel, advanced.logLevel);
    // Crash reports leave the machine only when the writer turned them on here.
    preferences.SetBool(SVCrashReporter::kConsentKey, advanced.crashReports);
    preferences.SetBool(SVOfflineModeSetting::kPreferenceName, advanced.offlineMode);
}
