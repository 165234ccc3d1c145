#pragma once

// The 120-page script bench/gen_svx writes (BenchGeneratedScript.h) in a text view of the given
// kind, alone in a 1200 × 900 window on the offscreen platform, the view focused in the active
// window. `text` is null when the script did not open with its 120 pages or the window did not
// become active; the benchmark then stops with an error.
#include "BenchCommandApp.h"
#include "BenchGeneratedScript.h"

#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "ui/textview/SCGalleyTextView.h"

#include <QApplication>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

// A text view over the script's pane, as the script view makes it.
class BenchScriptView : public SCGalleyTextView {
public:
    explicit BenchScriptView(QWidget* parent) : SCGalleyTextView(parent) { CreateDisplayPane(); }

protected:
    std::unique_ptr<SCGalleyTextPP> CreateDisplayPaneImp() override
    {
        return std::make_unique<SCScriptDisplay>(GetHost());
    }
};

template <class View>
struct BenchShownScriptView {
    explicit BenchShownScriptView(benchmark::State& state)
    {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        BenchQtApplication();
        SVSPDocument* document = bench_generated::Script120Pages();
        if (!document || document->GetScriptText()->CountPages(0) < 120) {
            state.SkipWithError("the generated script did not open with its 120 pages");
            return;
        }
        window = std::make_unique<QWidget>();
        window->resize(1200, 900);
        view = new View(window.get());
        view->setGeometry(0, 0, 1200, 900);
        if (!BenchShowActive(*window)) {
            state.SkipWithError("the window did not become active");
            return;
        }
        script = document->GetScript();
        script->SetScriptLoaded();
        view->SetGalleyText(script->GetSharedText());
        view->setFocus();
        Settle();
        text = document->GetScriptText().get();
    }
    ~BenchShownScriptView()
    {
        window.reset();
        Settle();
    }
    BenchShownScriptView(const BenchShownScriptView&) = delete;
    BenchShownScriptView& operator=(const BenchShownScriptView&) = delete;

    static void Settle()
    {
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    View* view = nullptr;
    SVScript* script = nullptr;
    SVSPText* text = nullptr;
};
