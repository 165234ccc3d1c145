/*
 * Drives the report dialog's model without a window, through a subclass whose controls are plain
 * members. Loading copies the preferences into those members, saving copies them back, and the
 * tests compare the two ends. The font popup must survive an untouched load and save, and a choice
 * must reach the stored preferences through Generate but not through a dialog that is merely
 * destroyed. The last two tests cover the sort popup's fill and the path from a document's report
 * command through the launcher to the installed factory.
 */
#include "model/reports/SVReportDialog.h"

#include "core/text/fonts/SVFontTable.h"
#include "model/documents/SVReportKinds.h"
#include "model/documents/SVReportLauncher.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"
#include "model/reports/ReportTestSupport.h"
#include "model/reports/prefs/SVStatisticsReportPrefs.h"
#include "support/scoped/SVScopedPreferences.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The statistics dialog's model over controls kept in plain members: a font popup (no
// selection is index -1) and one check box.
class TestDialog : public SVReportDialog {
public:
    // The null second argument leaves the dialog without a document; the OK test relies on that to
    // call Generate without producing a report.
    TestDialog() : SVReportDialog(sv::reports::kStatisticsReport, nullptr), prefs(std::make_shared<SVStatisticsReportPrefs>()) {}

    // FillFontList comes back through AddFontName and SelectFontName, so the list and the
    // selection are both rebuilt from the stored name here.
    void LoadControls() override {
        FillFontList(prefs->GetFontName());
        profanity = prefs->GetIncludeProfanity();
    }
    void AddFontName(const std::string& name) override { fonts.push_back(name); }
    // Only a name that was added earlier can be selected. For any other name the index becomes -1,
    // GetSelectedFontName returns an empty string, and SaveControls would then write that empty
    // name to the preferences.
    void SelectFontName(const std::string& name) override {
        const auto found = std::find(fonts.begin(), fonts.end(), name);
        selected = found == fonts.end() ? -1 : static_cast<int>(found - fonts.begin());
    }
    std::string GetSelectedFontName() const override {
        return selected < 0 ? std::string() : fonts[static_cast<std::size_t>(selected)];
    }
    void SaveControls() override {
        prefs->SetFontName(GetSelectedFontName());
        prefs->SetIncludeProfanity(profanity);
    }
    std::shared_ptr<SVReportPrefs> GetPrefs() const override { return prefs; }

    // GetPrefs hands out this same object, so what SaveControls writes here is what a holder of
    // the returned pointer sees.
    std::shared_ptr<SVStatisticsReportPrefs> prefs;
    std::vector<std::string> fonts;
    int selected = -1;
    bool profanity = false;
};

std::vector<std::string> TableFonts() {
    std::vector<std::string> names;
    for (const SVFontTableItem& item : SVFontTable::GetInstance().GetItems())
        names.push_back(item.familyName);
    return names;
}

TEST(SVReportDialog, TheFontPopupListsTheTableAndKeepsTheStoredFontSelected) {
    SVScopedPreferences preferences;
    TestDialog dialog;
    dialog.LoadControls();
    const std::vector<std::string> table = TableFonts();
    // This must stop the test when it fails: std::equal below reads table.size() entries from the
    // dialog's list and would run past the end of a shorter one.
    ASSERT_GE(dialog.fonts.size(), table.size());
    EXPECT_TRUE(std::equal(table.begin(), table.end(), dialog.fonts.begin()));
    // "Courier Scrivora" is a name of the font configuration, not a family of the table: it is
    // offered all the same, so that an untouched popup keeps it.
    EXPECT_EQ(dialog.GetSelectedFontName(), "Courier Scrivora");
    dialog.SaveControls();
    EXPECT_EQ(dialog.prefs->GetFontName(), "Courier Scrivora");
}

TEST(SVReportDialog, OKStoresTheControlsAndCancelTheLoadedValues) {
    SVScopedPreferences preferences;
    report_tests::ScopedTestFactory installed;
    {
        TestDialog dialog;
        dialog.LoadControls();
        dialog.profanity = true;
        dialog.Generate(); // no document to report on: nothing is made, the choices are kept
    }
    // A newly constructed preferences object is asked, not the dialog's own, so the value must
    // have been stored outside the dialog that set it.
    EXPECT_TRUE(SVStatisticsReportPrefs().GetIncludeProfanity());
    EXPECT_TRUE(installed.factory->platforms.empty());
    {
        TestDialog dialog;
        dialog.LoadControls();
        EXPECT_TRUE(dialog.profanity);
        // This changes the control member alone. The preferences would take it over in
        // SaveControls, which is not reached when the dialog just goes out of scope.
        dialog.profanity = false; // then Cancel
    }
    EXPECT_TRUE(SVStatisticsReportPrefs().GetIncludeProfanity());
}

TEST(SVReportDialog, TheSortPopupIsFilledInOrderWithTheCurrentNameSelected) {
    class Sorts : public SVReportDialogHasSortCombo {
    public:
        void AddSortName(const std::string& name) override { names.push_back(name); }
        void SelectSortName(const std::string& name) override { selected = name; }
        std::string GetSelectedSortName() const override { return selected; }
        std::vector<std::string> names;
        std::string selected;
    } sorts;
    // The selected name is the middle one, so selecting the first or the last entry by default
    // would not pass.
    sorts.FillSortList({"<108>", "<109>", "<110>"}, "<109>");
    EXPECT_EQ(sorts.names, (std::vector<std::string>{"<108>", "<109>", "<110>"}));
    EXPECT_EQ(sorts.GetSelectedSortName(), "<109>");
}

// Once the reports installed their launcher, a script document's report command shows the
// factory's dialog for it.
TEST(SVReportDialog, TheReportCommandReachesTheFactorysDialog) {
    GalleyEngineTestStartUp::Ensure();
    report_tests::ScopedTestFactory installed;
    SVReportFactory::InstallReportLauncher();
    SVSPDocument document;
    SVReportLauncher::RunReportCommand(document, sv::reports::kStatisticsReport);
    // Reset is called before the ASSERT below, which leaves the test function when it fails, so
    // the launcher is reset in either case.
    SVReportLauncher::Reset();
    ASSERT_EQ(installed.factory->dialogs.size(), 1u);
    EXPECT_EQ(installed.factory->dialogs[0].first, sv::reports::kStatisticsReport);
    // The addresses are compared, so the dialog must have been asked for this very document and
    // not for a copy.
    EXPECT_EQ(installed.factory->dialogs[0].second, &document);
}

} // namespace
