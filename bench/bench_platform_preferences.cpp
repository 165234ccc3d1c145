// A burst of preference writes through the settings-file store, as a dialog makes when it
// closes (the print options are 10 values). Every write synchronises the INI file, which QSettings
// rewrites whole, so the burst is measured on a file that already holds 200 values.
// No target is set: the figure decides whether every write should keep synchronising the file.
#include "BenchTempFolder.h"
#include "platform/prefs/SCPreference.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr int kStoredValues = 200;

// A settings file of its own in a folder removed at exit.
class SettingsFolder : public BenchTempFolder {
public:
    SettingsFolder() : BenchTempFolder("bench-preferences") {}
    std::string SettingsPath() const { return PathOf("Scrivora 13.conf"); }
};

void FillSettings(SCPreference& preference) {
    for (int i = 0; i < kStoredValues; ++i) {
        const std::string key = "Stored Value " + std::to_string(i);
        switch (i % 3) {
        case 0: preference.SetString(key, "/home/writer/Scripts/Draft " + std::to_string(i) + ".svx"); break;
        case 1: preference.SetBool(key, i % 2 == 0); break;
        default: preference.SetIntAsData(key, i * 1000); break;
        }
    }
}

void BM_PreferenceBurstOfTen(benchmark::State& state) {
    const SettingsFolder folder;
    SCPreference preference(folder.SettingsPath());
    FillSettings(preference);
    int round = 0;
    for (auto _ : state) {
        ++round;
        preference.SetBool("Print Options:Print Scene Numbers", round % 2 == 0);
        preference.SetBool("Print Options:Print Revised Pages Only", round % 3 == 0);
        preference.SetBool("Print Options:Print Title Page", true);
        preference.SetBool("Print Options:Print Notes", false);
        preference.SetIntAsData("Print Options:Copies", round % 5 + 1);
        preference.SetIntAsData("Print Options:First Page", 1);
        preference.SetIntAsData("Print Options:Last Page", 120 + round % 7);
        preference.SetString("Print Options:Range", "All");
        preference.SetString("Print Options:Watermark", "Draft " + std::to_string(round));
        preference.SetString("Print Options:Printer", "Office Laser");
    }
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_PreferenceBurstOfTen)->Unit(benchmark::kMillisecond);

} // namespace
