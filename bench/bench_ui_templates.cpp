// The new-document dialog over a catalogue of six categories of ten templates each (every one a
// copy of the shipped one-hour series template, with its preview), written to a temporary folder,
// on the offscreen platform:
// - BM_TemplateCatalogueWalk60: the categories walked and sorted, then each category's templates
//   walked and sorted, as the dialog and a writer clicking through every category do (target
//   100 ms);
// - BM_NewDocDialogOpen60: the dialog made (catalogue built, the default category and row
//   selected, the selected template's preview read and shown) and its window shown (target
//   200 ms);
// - BM_TemplatePreviewFirstRead: one template's description and picture read from its file by a
//   fresh preview manager (target 50 ms);
// - BM_TemplatePreviewRepeat: the same asked again of the manager that read it (target ~0).
// Checked before timing: the catalogue lists the six categories with sixty templates, and the
// preview has its picture.
#include "BenchCommandApp.h"
#include "BenchTempFolder.h"

#include "core/files/SVFileSpec.h"
#include "core/services/app/SVAppPrefs.h"
#include "model/app/SVTemplatePreviewMgr.h"
#include "model/dialogs/SVTemplateCatalogue.h"
#include "support/SVBuildTreePaths.h"
#include "ui/dialogs/SCNewDocDialog.h"
#include "ui/dialogs/SCNewDocDialogController.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

constexpr const char* kCategories[] = {"Structure", "Script", "TV", "Graphic Novel", "Text", "Drafts"};
constexpr int kPerCategory = 10;

// The six folders of ten templates and an empty writer's folder, made once per process.
const BenchTempFolder& Catalogue() {
    static const BenchTempFolder made("bench-templates");
    static const bool filled = [] {
        const std::filesystem::path shipped =
            std::filesystem::path(sv::buildtree::SourceResources()) / "Data/Templates/TV/One-Hour Series.svxt";
        for (const char* category : kCategories) {
            const std::filesystem::path place = made.Path() / "app" / category;
            std::filesystem::create_directories(place);
            for (int i = 0; i < kPerCategory; ++i)
                std::filesystem::copy_file(shipped, place / ("Template " + std::to_string(i) + ".svxt"));
        }
        std::filesystem::create_directories(made.Path() / "mine");
        return true;
    }();
    (void)filled;
    return made;
}

SVTemplateCatalogue::Folders Folders() {
    return {Catalogue().PathOf("app"), Catalogue().PathOf("mine"), "My Templates"};
}

std::string FirstTemplate() { return Catalogue().PathOf("app/TV/Template 0.svxt"); }

// Whether the catalogue lists the six categories (and the writer's) with sixty templates.
bool CatalogueIsWhole() {
    SVTemplateCatalogue catalogue(Folders(), nullptr);
    catalogue.BuildCategories();
    std::size_t templates = 0;
    for (std::size_t i = 0; i < catalogue.GetCategories().size(); ++i) {
        catalogue.SelectCategory(static_cast<int>(i));
        templates += catalogue.GetRows().size();
    }
    return catalogue.GetCategories().size() == std::size(kCategories) + 1 &&
           templates == std::size(kCategories) * kPerCategory;
}

void BM_TemplateCatalogueWalk60(benchmark::State& state) {
    if (!CatalogueIsWhole()) {
        state.SkipWithError("the catalogue does not list its sixty templates");
        return;
    }
    for (auto _ : state) {
        SVTemplateCatalogue catalogue(Folders(), nullptr);
        catalogue.BuildCategories();
        for (std::size_t i = 0; i < catalogue.GetCategories().size(); ++i)
            catalogue.SelectCategory(static_cast<int>(i));
        benchmark::DoNotOptimize(catalogue.GetRows().size());
    }
}
BENCHMARK(BM_TemplateCatalogueWalk60)->Unit(benchmark::kMillisecond);

void BM_NewDocDialogOpen60(benchmark::State& state) {
    BenchQtApplication();
    if (!CatalogueIsWhole()) {
        state.SkipWithError("the catalogue does not list its sixty templates");
        return;
    }
    // The dialog opens on this template, whose preview it reads and shows.
    SVAppPrefs::GetInstance()->SetDefaultTemplate(SVFileSpec(FirstTemplate()));
    for (auto _ : state) {
        SCNewDocDialog dialog(Folders());
        SCNewDocDialogController& window = dialog.GetController();
        window.show();
        QApplication::processEvents();
        if (window.GetCatalogue().GetSelectedRow() != 0) {
            state.SkipWithError("the dialog did not open on the default template");
            break;
        }
        window.hide();
    }
}
BENCHMARK(BM_NewDocDialogOpen60)->Unit(benchmark::kMillisecond);

void BM_TemplatePreviewFirstRead(benchmark::State& state) {
    const std::string path = FirstTemplate();
    if (!SVTemplatePreviewMgr().GetImage(path)) {
        state.SkipWithError("the template has no preview picture");
        return;
    }
    for (auto _ : state) {
        SVTemplatePreviewMgr previews;
        benchmark::DoNotOptimize(previews.GetImage(path));
        benchmark::DoNotOptimize(previews.GetDescription(path));
    }
}
BENCHMARK(BM_TemplatePreviewFirstRead)->Unit(benchmark::kMillisecond);

void BM_TemplatePreviewRepeat(benchmark::State& state) {
    const std::string path = FirstTemplate();
    SVTemplatePreviewMgr previews;
    if (!previews.GetImage(path)) {
        state.SkipWithError("the template has no preview picture");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(previews.GetImage(path));
        benchmark::DoNotOptimize(previews.GetDescription(path));
    }
}
BENCHMARK(BM_TemplatePreviewRepeat);

} // namespace
