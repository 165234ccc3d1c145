/*
 * Exercises the preferences form through its cycle: Load fills the values, a test changes them as
 * the window would, and Save checks them and hands them to their owners. Those owners are mostly
 * process-wide instances over a temporary home, so the fixture sets them up before the form is
 * used. Autocorrect edits go to a working copy inside the form and reach the database only with
 * Save. The trackpad switch and the warning reset bypass that cycle and act at once through static
 * calls.
 */
#include "PreferencesFormFixture.h"

#include "core/services/app/SVAutoSaveMgr.h"
#include "core/services/documents/SVDocumentBackup.h"
#include "core/services/documents/SVWriter.h"
#include "core/services/logs/SVCrashReporter.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/services/print/SVFormatAssistantFactory.h"
#include "model/analytics/SVAnalytics.h"
#include "model/dialogs/SVPreferenceText.h"
#include "model/speech/tableread/SVPremiumVoices.h"
#include "model/spelling/autocorrect/SVAutocorrections.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Form = SVAppPreferencesForm;

// The stored autocorrect list as (misspelling, correction) pairs.
std::vector<std::pair<std::string, std::string>> StoredAutocorrections() {
    std::vector<std::pair<std::string, std::string>> rows;
    const auto list = SVAutocorrectDatabaseMgr::GetInstance().GetAutocorrections();
    // A missing list ends the loop before the first row and gives an empty result.
    for (int row = 0; list && row < list->GetCount(); ++row)
        rows.emplace_back(list->GetAt(row)->Misspelling(), list->GetAt(row)->GetCorrection());
    return rows;
}

// The constructor body runs after the members are built, so the new analytics service is made when
// the temporary home is already in place.
class SVAppPreferencesFormTest : public testing::Test {
protected:
    // A fresh, disabled analytics service before and after, so that consent given here reaches
    // no other test.
    SVAppPreferencesFormTest() { SVAnalytics::GetInstance(std::make_unique<SVAnalytics>()); }
    ~SVAppPreferencesFormTest() override { SVAnalytics::GetInstance(std::make_unique<SVAnalytics>()); }

    // Must stay declared before the form, which keeps a pointer to the recent list in here;
    // members are destroyed in reverse order, so the form goes first.
    PreferencesFormFixture owners;
    Form form{&owners.recent};
};

// Follows one full set of values out through Save and back in through a second form. The first
// asserts pin two starting values that are changed below, so reading them back changed cannot be a
// default showing through.
TEST_F(SVAppPreferencesFormTest, EveryValueSavedIsWhatTheNextOpeningReadsAndReachesItsOwner) {
    form.Load();
    // A reference into the form, not a copy: the assignments below are what Save sees.
    Form::Values& values = form.GetValues();
    ASSERT_EQ(values.general.mode, Form::kSystemMode) << "a fresh home follows the system";
    ASSERT_TRUE(values.general.capitalize) << "capitals at sentence starts unless turned off";
    const std::string folder = owners.home.Path("backups");
    std::filesystem::create_directories(folder);
    const std::string templ = owners.home.Path("Mine.svxt");
    std::ofstream(templ) << "<Scrivora/>";
    std::string error;
    // The two paths go through the choosers rather than plain assignments because the choosers
    // check them, so the folder and the template file have to exist by now.
    ASSERT_TRUE(form.ChooseBackupFolder(folder, error)) << error;
    ASSERT_TRUE(form.ChooseDefaultTemplate(templ, error)) << error;

    values.general.speechCommands = false;
    values.general.mimicWord = false;
    values.general.capitalize = false;
    values.general.mode = "Night Mode";
    values.general.trackWritingStats = false;
    values.general.autoCreateFlowLines = false;
    values.general.optIn = true;
    values.general.recentCount = 30;
    values.general.writerName = "Ada";
    // Three different 16-bit channels, so that swapped or narrowed channels would show when the
    // colour is read back.
    values.general.writerColor = SVColor(0x1111, 0x2222, 0x3333);
    values.general.workspace = true;
    values.general.functionKeyShortcuts = true;
    values.general.productivityTimeOut = 600;
    values.autosave.on = false;
    values.autosave.askBefore = true;
    values.autosave.interval = 3;
    values.autosave.backupActive = false;
    // Kept as the text typed in the field; Save turns it into the number that the backup code
    // reports below.
    values.autosave.backupCount = "250";
    values.autocorrect.on = false;
    values.autocorrect.scanBeforePrint = false;
    values.autocorrect.askBeforeScan = false;
    values.spelling.dictionaryFolder = "/usr/share/hunspell";
    values.speech.voiceLevel = Form::kPremiumVoices;
    // Given with scheme and closing slash on purpose: both are gone from what is stored. The
    // sample hosts below are likewise reduced to bare names joined by commas without spaces.
    values.speech.gateway = "https://voices.example.org/";
    values.speech.service = "studio";
    values.speech.sampleHosts = "a.example.org, https://b.example.org";
    values.accessibility.isRunning = true;
    values.accessibility.alts = false;
    values.advanced.logging = true;
    values.advanced.logLevel = 3;
    values.advanced.crashReports = true;
    values.advanced.offlineMode = true;
    std::string message;
    ASSERT_TRUE(form.Save(message)) << message;

    // The owners have the values.
    SVAppPrefs& prefs = *SVAppPrefs::GetInstance();
    EXPECT_EQ(SVThemes::GetInstance()->GetCurrentThemeName(), "Night Mode");
    // Choosing a named theme also has to stop following the system, or the system's appearance
    // would still decide.
    EXPECT_FALSE(prefs.GetUseSystemMode());
    EXPECT_EQ(SVWriter::GetCurrentWriter().GetName(), "Ada");
    EXPECT_EQ(owners.recent.maximum, 30);
    const SVAutoSaveMgr& autosave = *owners.app.GetAutoSaveMgr();
    EXPECT_FALSE(autosave.IsEnabled());
    EXPECT_TRUE(autosave.IsAskBefore());
    EXPECT_EQ(autosave.GetInterval(), 3);
    EXPECT_EQ(sv::backup::GetMaxBackups(), 250);
    EXPECT_EQ(sv::backup::GetBackupFolder().GetPath(), folder + "/");
    std::string gateway;
    SVPreferences().GetString(SVPremiumVoices::kGatewayKey, gateway);
    EXPECT_EQ(gateway, "voices.example.org") << "stored bare: the voices build the https address";

    // The next opening, with the record read again as at the next launch.
    SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
    // A second form is needed because the first still holds the values assigned above; here a
    // value can only come from the store or from an owner.
    Form again(&owners.recent);
    again.Load();
    const Form::Values& read = again.GetValues();
    EXPECT_FALSE(read.general.speechCommands);
    EXPECT_FALSE(read.general.mimicWord);
    EXPECT_FALSE(read.general.capitalize);
    EXPECT_EQ(read.general.mode, "Night Mode");
    EXPECT_FALSE(read.general.trackWritingStats);
    EXPECT_FALSE(read.general.autoCreateFlowLines);
    EXPECT_TRUE(read.general.optIn);
    // The writer's yes switches the usage analytics on at once.
    EXPECT_TRUE(SVAnalytics::GetInstance()->IsEnabled());
    EXPECT_EQ(read.general.recentCount, 30);
    EXPECT_EQ(read.general.writerName, "Ada");
    EXPECT_EQ(read.general.writerColor, SVColor(0x1111, 0x2222, 0x3333));
    EXPECT_TRUE(read.general.workspace);
    EXPECT_EQ(read.general.defaultTemplate, templ);
    EXPECT_TRUE(read.general.functionKeyShortcuts);
    EXPECT_EQ(read.general.productivityTimeOut, 600);
    EXPECT_FALSE(read.autosave.backupActive);
    EXPECT_EQ(read.autosave.backupCount, "250");
    EXPECT_EQ(read.autosave.backupFolder, folder + "/");
    EXPECT_FALSE(read.autocorrect.on);
    EXPECT_FALSE(read.autocorrect.scanBeforePrint);
    EXPECT_FALSE(read.autocorrect.askBeforeScan);
    EXPECT_EQ(read.spelling.dictionaryFolder, "/usr/share/hunspell");
    EXPECT_EQ(read.speech.voiceLevel, Form::kPremiumVoices);
    EXPECT_EQ(read.speech.gateway, "voices.example.org");
    EXPECT_EQ(read.speech.service, "studio");
    EXPECT_EQ(read.speech.sampleHosts, "a.example.org,b.example.org");
    EXPECT_TRUE(read.accessibility.isRunning);
    EXPECT_FALSE(read.accessibility.alts);
    EXPECT_TRUE(read.advanced.logging);
    EXPECT_EQ(read.advanced.logLevel, 3);
    EXPECT_TRUE(read.advanced.crashReports);
    EXPECT_TRUE(read.advanced.offlineMode);

    // Back to the system's appearance.
    again.GetValues().general.mode = Form::kSystemMode;
    ASSERT_TRUE(again.Save(message)) << message;
    EXPECT_TRUE(SVAppPrefs::GetInstance()->GetUseSystemMode());
}

// Compares the stored list at three moments: before the edits, after unsaved edits in two forms,
// and after Save on the first. The first form adds teh2, corrects row 0 differently and drops row
// 1, which covers adding, changing and removing in a single Save.
TEST_F(SVAppPreferencesFormTest, CancelLeavesTheAutocorrectDatabaseAndOkStoresTheEdits) {
    const auto before = StoredAutocorrections();
    // Also guarantees that rows 0 and 1, used by index below, exist.
    ASSERT_GT(before.size(), 1000u) << "the built-in list";
    form.Load();
    const Form::Cell blank = form.PressAdd();
    EXPECT_EQ(form.EditCell(blank.row, Form::kMisspellingColumn, "teh2"), Form::CellEdit::Changed);
    EXPECT_EQ(form.EditCell(blank.row, Form::kCorrectionColumn, "the2"), Form::CellEdit::Changed);
    EXPECT_EQ(form.EditCell(0, Form::kCorrectionColumn, "edited"), Form::CellEdit::Changed);
    form.RemoveRow(1);
    {
        // Cancel: the window and its working copy go.
        Form cancelled(&owners.recent);
        cancelled.Load();
        cancelled.PressAdd();
        cancelled.RemoveRow(0);
    }
    // Covers both forms: the cancelled one is destroyed, and the first one's edits are still only
    // in its working copy.
    EXPECT_EQ(StoredAutocorrections(), before);

    std::string message;
    ASSERT_TRUE(form.Save(message)) << message;
    const auto after = StoredAutocorrections();
    // Searched by pair, not by row, so the check does not depend on where the database puts the
    // entries.
    EXPECT_NE(std::find(after.begin(), after.end(), std::pair<std::string, std::string>("teh2", "the2")), after.end());
    EXPECT_NE(std::find(after.begin(), after.end(), std::pair<std::string, std::string>(before[0].first, "edited")),
              after.end());
    EXPECT_EQ(SVAutocorrectDatabaseMgr::GetInstance().GetAutocorrection(before[1].first), "")
        << "the removed entry corrects nothing";
}

// PressAdd returns the cell the writer should fill next. With n entries it appends row n and
// points to its misspelling; pressed again while that row is blank, it returns the same cell; once
// only the misspelling is filled, it points to the correction instead of adding a row.
TEST_F(SVAppPreferencesFormTest, TheAddSegmentAppendsOneBlankRowAndCellsRefuseEmptyAndListedTexts) {
    form.Load();
    const int count = form.GetAutocorrectionCount();
    const Form::Cell first = form.PressAdd();
    EXPECT_EQ(first.row, count);
    EXPECT_EQ(first.column, Form::kMisspellingColumn);
    const Form::Cell second = form.PressAdd();
    EXPECT_EQ(form.GetAutocorrectionCount(), count + 1) << "no second blank row";
    EXPECT_EQ(second.row, count);
    EXPECT_EQ(second.column, Form::kMisspellingColumn);

    ASSERT_EQ(form.EditCell(count, Form::kMisspellingColumn, "wrold"), Form::CellEdit::Changed);
    const Form::Cell third = form.PressAdd();
    EXPECT_EQ(form.GetAutocorrectionCount(), count + 1) << "the correction is still missing";
    EXPECT_EQ(third.column, Form::kCorrectionColumn);

    // Row 0's own texts serve twice: the misspelling as a duplicate to be refused in another row,
    // and the correction to show that a refused edit leaves the old text.
    const std::string listed = form.GetCellText(0, Form::kMisspellingColumn);
    const std::string correction = form.GetCellText(0, Form::kCorrectionColumn);
    EXPECT_EQ(form.EditCell(0, Form::kCorrectionColumn, ""), Form::CellEdit::RefusedEmpty);
    EXPECT_EQ(form.EditCell(0, Form::kMisspellingColumn, ""), Form::CellEdit::RefusedEmpty);
    EXPECT_EQ(form.EditCell(count, Form::kMisspellingColumn, listed), Form::CellEdit::RefusedListed);
    EXPECT_EQ(form.GetCellText(0, Form::kCorrectionColumn), correction);
    EXPECT_EQ(form.GetCellText(count, Form::kMisspellingColumn), "wrold");
    // A rename keeps the entry's place and correction.
    EXPECT_EQ(form.EditCell(0, Form::kMisspellingColumn, "zzrenamed"), Form::CellEdit::Changed);
    EXPECT_EQ(form.GetCellText(0, Form::kMisspellingColumn), "zzrenamed");
    EXPECT_EQ(form.GetCellText(0, Form::kCorrectionColumn), correction);
    // The row index equals the count, one past the last entry, and gives an empty text rather than
    // an error.
    EXPECT_EQ(form.GetCellText(form.GetAutocorrectionCount(), 0), "") << "past the end";
}

// Tries both limits and their outer neighbours, then text. " 42 backups" is accepted as 42 because
// the number it starts with counts, while "many" has no number and is refused.
TEST_F(SVAppPreferencesFormTest, TheBackupCountMustLieFromOneToTenThousandAndARefusalSavesNothing) {
    struct Case {
        const char* typed;
        int stored; // 0: refused
    };
    for (const Case& c : {Case{"0", 0}, Case{"1", 1}, Case{"10000", 10000}, Case{"10001", 0}, Case{"many", 0},
                          Case{" 42 backups", 42}}) {
        // Set anew on each pass, since an accepted case changes both the count and the writer. 500
        // is no case's expected value, so an unchanged count can be told from a stored one.
        sv::backup::SetMaxBackups(500);
        SVWriter::SetCurrentWriter("Before", SVColor(0, 0, 0));
        form.Load();
        form.GetValues().autosave.backupCount = c.typed;
        // A valid change in an unrelated field: if it is stored although the count is refused,
        // Save has written part of the form before checking all of it.
        form.GetValues().general.writerName = "After";
        std::string message;
        EXPECT_EQ(form.Save(message), c.stored != 0) << c.typed;
        if (c.stored == 0) {
            EXPECT_EQ(message, "Enter a number of backups between 1 and 10000.") << c.typed;
            EXPECT_EQ(sv::backup::GetMaxBackups(), 500) << c.typed;
            EXPECT_EQ(SVWriter::GetCurrentWriter().GetName(), "Before") << "nothing saved: " << c.typed;
        } else {
            EXPECT_EQ(sv::backup::GetMaxBackups(), c.stored) << c.typed;
            EXPECT_EQ(SVWriter::GetCurrentWriter().GetName(), "After") << c.typed;
        }
    }
}

// The cutting itself is done by the fake list's SetMaxCount, so this shows that Load takes the
// limit from the list and Save hands the new one back. Going from 15 to 5 keeps the first five
// paths.
TEST_F(SVAppPreferencesFormTest, ALowerRecentCountCutsTheListAtOk) {
    owners.recent.paths = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15"};
    form.Load();
    ASSERT_EQ(form.GetValues().general.recentCount, 15);
    form.GetValues().general.recentCount = 5;
    std::string message;
    ASSERT_TRUE(form.Save(message)) << message;
    EXPECT_EQ(owners.recent.paths, (std::vector<std::string>{"1", "2", "3", "4", "5"}));
}

// The lock follows the installed collaboration factory, so it changes as soon as the session
// starts, with no form open. The writer is set before that, to have a known name and colour to
// keep.
TEST_F(SVAppPreferencesFormTest, ASessionLocksTheWritersNameAndColourAndOkKeepsThem) {
    SVWriter::SetCurrentWriter("Host", SVColor(0xFFFF, 0, 0));
    EXPECT_FALSE(Form::AreWriterFieldsLocked());
    owners.StartSession();
    EXPECT_TRUE(Form::AreWriterFieldsLocked());
    form.Load();
    // The form's values still accept the change; it is Save that leaves the writer alone, and it
    // still returns true.
    form.GetValues().general.writerName = "Someone else";
    form.GetValues().general.writerColor = SVColor(0, 0, 0xFFFF);
    std::string message;
    ASSERT_TRUE(form.Save(message)) << message;
    EXPECT_EQ(SVWriter::GetCurrentWriter().GetName(), "Host");
    EXPECT_EQ(SVWriter::GetCurrentWriter().GetColor(), SVColor(0xFFFF, 0, 0));
}

// Refusals must give the right reason and leave the earlier choice in place; an accepted folder is
// kept with a closing slash.
TEST_F(SVAppPreferencesFormTest, TheBackupFolderComesOnlyFromAnExistingFolderThatCanBeWritten) {
    form.Load();
    const std::string kept = form.GetValues().autosave.backupFolder;
    const std::string locked = owners.home.Path("locked");
    std::filesystem::create_directories(locked);
    ::chmod(locked.c_str(), 0500);
    std::string error;
    EXPECT_FALSE(form.ChooseBackupFolder(owners.home.Path("missing"), error));
    EXPECT_NE(error.find("does not exist"), std::string::npos) << error;
    // Asks the system instead of assuming that mode 0500 blocks writing, because root ignores the
    // permission bits and the refusal would then not happen.
    if (::access(locked.c_str(), W_OK) != 0) { // root writes anywhere
        EXPECT_FALSE(form.ChooseBackupFolder(locked, error));
        EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
    }
    EXPECT_EQ(form.GetValues().autosave.backupFolder, kept);
    EXPECT_TRUE(form.ChooseBackupFolder(owners.home.GetHome(), error)) << error;
    EXPECT_EQ(form.GetValues().autosave.backupFolder, owners.home.GetHome() + "/");

    EXPECT_FALSE(form.ChooseDefaultTemplate(owners.home.Path("none.svxt"), error));
    const std::string text = owners.home.Path("notes.txt");
    // The file exists, so this refusal cannot be the one for a missing file tested just before.
    std::ofstream(text) << "x";
    EXPECT_FALSE(form.ChooseDefaultTemplate(text, error));
}

// Saves an untouched form: pressing OK without choosing anything must not count as consent.
TEST_F(SVAppPreferencesFormTest, OnlyTheWritersChoiceTurnsOnUsageAnalyticsAndCrashReports) {
    form.Load();
    EXPECT_FALSE(form.GetValues().general.optIn);
    EXPECT_FALSE(form.GetValues().advanced.crashReports);
    std::string message;
    ASSERT_TRUE(form.Save(message)) << message;
    // Both start as true, so the false expected below has to be read from the store; a key that
    // Save never wrote would not pass as a refusal.
    bool optIn = true;
    bool crash = true;
    SVPreferences().GetBool(SVAppPrefs::kOptInKey, optIn);
    SVPreferences().GetBool(SVCrashReporter::kConsentKey, crash);
    EXPECT_FALSE(optIn);
    EXPECT_FALSE(crash);
}

// Check returns an error text, empty when the values are acceptable, and is called here without
// saving. An https scheme, a closing slash and a port such as 8443 are accepted; other schemes,
// paths, spaces and port 99999, above the highest port 65535, are not. The bad sample hosts come
// with a good gateway, so the refusal must be theirs.
TEST_F(SVAppPreferencesFormTest, SpeechHostsAreHostNamesReachedOverHttpsOnly) {
    struct Case {
        const char* gateway;
        const char* samples;
        bool accepted;
    };
    for (const Case& c : {Case{"", "", true}, Case{"voices.example.org", "", true},
                          Case{"https://voices.example.org/", "a.example.org,b.example.org:8443", true},
                          Case{"http://voices.example.org", "", false}, Case{"ftp://voices.example.org", "", false},
                          Case{"voices.example.org/path", "", false}, Case{"voices example", "", false},
                          Case{"voices.example.org", "http://a.example.org", false},
                          Case{"voices.example.org", "a.example.org;rm", false},
                          Case{"voices.example.org:99999", "", false}}) {
        form.Load();
        form.GetValues().speech.gateway = c.gateway;
        form.GetValues().speech.sampleHosts = c.samples;
        EXPECT_EQ(form.Check().empty(), c.accepted) << c.gateway << " | " << c.samples;
    }
}

// These calls are static and need neither a form nor Save, so the trackpad value can be read back
// right after it is set.
TEST_F(SVAppPreferencesFormTest, TheTrackpadSwitchIsWrittenAtOnceAndResetWarningsForgetsEveryAnswer) {
    Form::SetMagnificationDisabled(true);
    EXPECT_TRUE(Form::GetMagnificationDisabled());
    SVPreferences preferences;
    for (const std::string& key : Form::GetWarningKeys())
        preferences.SetBool(key, true);
    // Returns how many answers it removed: all of them here because the loop above set each key,
    // and 0 on the second call. The keys must be gone, not just set to false.
    EXPECT_EQ(Form::ResetWarnings(), static_cast<int>(Form::GetWarningKeys().size()));
    for (const std::string& key : Form::GetWarningKeys())
        EXPECT_FALSE(preferences.HasKey(key)) << key;
    EXPECT_EQ(Form::ResetWarnings(), 0);
}

// Leading spaces are skipped and reading stops at the first character that is not part of the
// number, so "  7 files" gives 7. Text without a number gives 0, and a number too large for an int
// is held at 2147483647 instead of wrapping round.
TEST(SVPreferenceTextTest, AFieldsNumberIsTheWholeNumberItsTextStartsWith) {
    for (const auto& [text, value] : std::vector<std::pair<std::string, int>>{
             {"12", 12}, {"  7 files", 7}, {"-3", -3}, {"abc", 0}, {"", 0}, {"99999999999", 2147483647}})
        EXPECT_EQ(sv::prefs::text::LeadingInteger(text), value) << text;
}

} // namespace
