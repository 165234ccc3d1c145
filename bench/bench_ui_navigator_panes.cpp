// The navigator's bottom panes on the offscreen platform:
// - BM_PieChartsPaint: the characters pane's three charts painted into one image, as the pane
//   shows them for a script of nine trait values (two rings of nine slices with labels, two rings
//   of nine weighted slices, and chart 3's two percentage rings) (target 4 ms).
// - BM_TagsPaneRefresh: the tags pane over the tagged 120-page screenplay of
//   BenchTaggedScreenplay.h (200 definitions in 10 categories) after a tag's text changed (the
//   change untimed): the lists rebuilt, the three tables reloaded and their first 30 rows read as
//   the tables show them (target 5 ms).
// - BM_NotesPaneFollowSelection: the notes pane over the 120-page screenplay with 100 notes when
//   the caret moves into another note: the shown note's edits saved, the script pane's note
//   taken, the form refilled (target 2 ms).
#include "BenchCommandApp.h"
#include "BenchProjectFonts.h"
#include "BenchTaggedScreenplay.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/colors/SVColor.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/documents/SVSPDocument.h"
#include "model/navigator/characters/SVNavCharactersController.h"
#include "model/notes/SVScriptNote.h"
#include "model/notes/SVScriptNoteMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/display/SVTagDisplayMgr.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "model/windows/SVSPWindow.h"
#include "model/windows/SVSplitViewState.h"
#include "ui/navigator/panes/SCNavScriptNoteController.h"
#include "ui/navigator/panes/SCNavTagsController.h"
#include "ui/navigator/panes/SCNavTagsViewController.h"
#include "ui/navigator/panes/SCPieChartView.h"
#include "ui/navigator/panes/SCTagsTableModel.h"

#include <QImage>
#include <QPainter>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <set>
#include <vector>
#include <memory>
#include <string>

namespace {

void StartUp()
{
    static const bool fonts = LoadProjectFonts();
    (void)fonts;
    BenchQtApplication();
}

SVPieChartRing NineSlices(const std::string& prefix, double weight)
{
    SVPieChartRing ring;
    const std::vector<SVColor>& palette = SVNavCharactersController::GetPalette();
    ring.emplace_back(SVNavCharactersController::GetUnassignedColor(), std::string(), 2);
    for (int value = 0; value < 9; ++value)
        ring.emplace_back(palette[static_cast<std::size_t>(value) % palette.size()], prefix + std::to_string(value),
                          weight * (value + 1));
    return ring;
}

void BM_PieChartsPaint(benchmark::State& state)
{
    StartUp();
    constexpr int kChart = 220;
    std::array<std::unique_ptr<SCPieChartView>, 3> charts;
    for (auto& chart : charts)
        chart = std::make_unique<SCPieChartView>();
    charts[0]->SetValues({NineSlices("Value ", 1), NineSlices("Inner ", 2)});
    charts[1]->SetValues({NineSlices("Value ", 7), NineSlices("Inner ", 3)});
    charts[2]->SetShouldAngleLabel(false);
    charts[2]->SetValues({{SVPieChartValue(SVColor::Blue(), "Speaking", 35)},
                          {SVPieChartValue(SVColor::Green(), "Appearances", 60)}});
    QImage image(3 * kChart, kChart, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int index = 0; index < 3; ++index) {
            painter.save();
            painter.translate(index * kChart, 0);
            charts[static_cast<std::size_t>(index)]->Render(painter, QSizeF(kChart, kChart));
            painter.restore();
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PieChartsPaint)->Unit(benchmark::kMillisecond);

class BenchUndoOwner : public SVUndoable {
public:
    SVUndoMgr* GetUndoMgr() const override { return &mManager; }

private:
    mutable SVUndoMgr mManager;
};

// The screenplay in a script document with a script display over its text, in front.
struct PaneWindow : public SVSPWindow {
    explicit PaneWindow(bool tagged)
    {
        if (tagged)
            bench_tags::TagScreenplay(bench);
        script = bench.script.get();
        document.SetScript(std::move(bench.script));
        pane.Connect(script->GetSharedText());
    }
    SVSPDocument* GetSPDocument() const override { return &document; }
    SVSplitView* GetSplitView() const override { return nullptr; }
    void SetSplitViewState(const SVSplitViewState&) override {}

    BenchUndoOwner owner;
    bench_script::screenplay bench{&owner};
    SVScript* script = nullptr;
    mutable SVSPDocument document;
    SCScriptDisplay pane;
};

// Installs the window as the display manager for the scope without handing it over.
class FrontWindow : public SVDisplayMgr {
public:
    explicit FrontWindow(PaneWindow& window) : mWindow(window) {}
    SVScriptInterface* GetCurrentScript() override { return mWindow.script; }
    SVScript* GetFrontScript() override { return mWindow.script; }
    SVDocument* GetFrontDocument() override { return &mWindow.document; }
    SVDisplayPane* GetActivePane() override { return &mWindow.pane; }
    SVTextDisplay* GetFrontTextDisplay() override { return &mWindow.pane; }

private:
    PaneWindow& mWindow;
};

void BM_TagsPaneRefresh(benchmark::State& state)
{
    StartUp();
    PaneWindow window(true);
    SVDisplayMgr::GetInstance(std::make_unique<FrontWindow>(window));
    SVTagDisplayMgr manager(window);
    manager.Rebuild();
    {
        SCNavTagsController pane;
        if (manager.GetAllTagCount() != 200 || pane.GetCategoryCount() != 10)
            bench_tags::Fail("the tags pane does not show the screenplay's tags");
        SVTagManager& tags = *window.script->GetTagManager();
        const SVTagDefinition* edited = manager.GetAllTagAt(0);
        const SVUUID id = edited->GetIdentifier();
        const SVUUID category = edited->GetCategory();
        const std::set<SVUUID> links = edited->GetLinks();
        const std::string text = edited->GetText();
        SCNavTagsViewController& controls = pane.GetViewController();
        std::array<SCTagsTableModel*, 3> models{&controls.CategoryModel(), &controls.ScriptModel(),
                                                dynamic_cast<SCTagsTableModel*>(controls.SceneTable()->model())};
        bool flip = false;
        for (auto _ : state) {
            state.PauseTiming();
            flip = !flip;
            tags.UpdateTagDefinition(flip ? text + " (edited)" : text, id, category, links);
            state.ResumeTiming();
            pane.Refresh();
            for (SCTagsTableModel* model : models)
                for (int row = 0; row < std::min(30, model->rowCount()); ++row) {
                    const QModelIndex index = model->index(row, 0);
                    benchmark::DoNotOptimize(index.data(Qt::DisplayRole));
                    benchmark::DoNotOptimize(index.data(Qt::ForegroundRole));
                    benchmark::DoNotOptimize(index.data(Qt::DecorationRole));
                }
        }
    }
    SVDisplayMgr::Reset();
}
BENCHMARK(BM_TagsPaneRefresh)->Unit(benchmark::kMillisecond);

// A notes pane whose edits are saved, as in an open navigator.
class SavingNotesPane : public SCNavScriptNoteController {
protected:
    bool IsEditSaveEnabled() const override { return true; }
};

void BM_NotesPaneFollowSelection(benchmark::State& state)
{
    StartUp();
    PaneWindow window(false);
    SVDisplayMgr::GetInstance(std::make_unique<FrontWindow>(window));
    SVSPText& text = *window.script->GetText();
    const std::shared_ptr<SVScriptNoteMgr> notes = window.script->GetScriptNoteMgr();
    std::vector<std::shared_ptr<SVScriptNote>> made;
    for (std::size_t paragraph = 1; paragraph < window.bench.paragraphStarts.size() && made.size() < 100;
         paragraph += 20) {
        const int at = window.bench.paragraphStarts[paragraph];
        text.SetSelection(SVRangeSpec(at, at + 4), false);
        const int id = notes ? notes->InsertScriptNote(false, -1) : -1;
        if (id != -1)
            made.push_back(notes->GetScriptNote(id));
    }
    if (made.size() != 100)
        bench_tags::Fail("the screenplay did not take its notes");
    {
        SavingNotesPane pane;
        std::size_t next = 0;
        for (auto _ : state) {
            next = (next + 1) % made.size();
            // The caret is in the next note: the script pane holds it.
            pane.SaveEverything();
            window.pane.SetNoteState({made[next], notes});
            pane.AttachToPane(nullptr);
            pane.RefreshData();
            if (pane.GetCurrentNote() != made[next])
                bench_tags::Fail("the pane does not follow the caret's note");
        }
    }
    SVDisplayMgr::Reset();
}
BENCHMARK(BM_NotesPaneFollowSelection)->Unit(benchmark::kMillisecond);

} // namespace
