// The Preferences window on the offscreen platform, over a fresh home's settings file and
// autocorrect database (the built-in list of 1,123 autocorrections):
// - BM_PreferencesOpen: the window made (every value read from its owner, a fresh working copy of
//   the autocorrect list read from the database, the tabs and the table filled) and shown, then
//   cancelled (target 150 ms).
// Checked before timing: the window's table lists the 1,123 autocorrections.
#include "BenchCommandApp.h"
#include "BenchTempFolder.h"

#include "core/services/app/SVAppPrefs.h"
#include "core/text/colors/SVThemes.h"
#include "model/spelling/autocorrect/SVAutocorrectDatabaseMgr.h"
#include "platform/prefs/SCPreferencesFactory.h"
#include "ui/app/preferences/SCAppPreferencesDialogController.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

void BM_PreferencesOpen(benchmark::State& state) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    BenchQtApplication();
    const BenchTempFolder home("scrivora-bench-preferences");
    ::setenv("HOME", home.Path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", home.PathOf("config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", home.PathOf("data").c_str(), 1);
    sv::platform::InstallPreferences(home.PathOf("config/Scrivora.conf"));
    SVAppPrefs::GetInstance(std::make_unique<SVAppPrefs>());
    SVThemes::GetInstance(std::make_unique<SVThemes>());
    SVAutocorrectDatabaseMgr& database = SVAutocorrectDatabaseMgr::GetInstance();
    if (!database.Initialize()) {
        state.SkipWithError("the autocorrect database did not open");
        return;
    }
    {
        SCAppPreferencesDialogController check("Preferences...", nullptr);
        const auto* table = check.findChild<QTableView*>(QStringLiteral("autocorrectionsView"));
        if (!table || table->model()->rowCount() != 1123) {
            state.SkipWithError("the window does not list the 1,123 built-in autocorrections");
            return;
        }
    }
    for (auto _ : state) {
        SCAppPreferencesDialogController window("Preferences...", nullptr);
        window.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(window.GetForm().GetAutocorrectionCount());
        window.reject();
    }
    database.Close();
    SVThemes::Reset();
    SVAppPrefs::Reset();
}
BENCHMARK(BM_PreferencesOpen)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
