// The rich-text window over the 120-page book of BenchBookText.h, saved as XML by the document
// format's writer into a file of a private home and checked to read back into its 120 pages
// before anything is timed, opened through the real document controller and document factory
// with the program's text window form and display manager, on the offscreen platform:
// - BM_OpenRichTextWindow120Pages: the file opened into its window, the window shown and the
//   first page painted (target 150 ms; closing the document is not timed);
// - BM_WindowActivationPlacards: two such windows, one activated in turn: the activation
//   delivered to the window, the display manager's "Active Document Changed", the placards and
//   the status bar refreshed (target 1 ms). The text view draws itself anew when its window
//   becomes active; that repaint, the text view's own cost (the text view benchmarks time it),
//   is flushed after each step, untimed.
#include "BenchBookText.h"
#include "BenchCommandApp.h"
#include "BenchEngineShutDown.h"
#include "BenchProjectFonts.h"
#include "BenchTempFolder.h"

#include "core/files/SVAtomicFileWriter.h"
#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/documents/SVRTDocument.h"
#include "model/documents/SVTextXMLDocument.h"
#include "model/galleytext/pages/SVRTText.h"
#include "model/galleytext/startup/GalleyEngineStartUp.h"
#include "platform/documents/SCDocument.h"
#include "platform/documents/SCDocumentFactory.h"
#include "platform/documents/SCNSDocument.h"
#include "platform/graphics/SCGraphicsFactory.h"
#include "ui/app/SCDocumentController.h"
#include "ui/app/SCScrivoraDocumentFactory.h"
#include "ui/app/SCTextDocumentWindows.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/windows/SCDisplayMgr.h"
#include "ui/windows/SCRTWindow.h"
#include "ui/windows/SCRTWindowController.h"

#include <QPushButton>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// A private home for the run (its preferences and data folder), removed at the end.
struct BenchHome {
    BenchTempFolder folder{"svbench-windows"};
    BenchHome() {
        ::setenv("HOME", folder.Path().c_str(), 1);
        ::setenv("XDG_DATA_HOME", folder.PathOf("data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", folder.PathOf("config").c_str(), 1);
    }
};

SCRTWindow* WindowOf(const SCNSDocument* document) {
    return document ? dynamic_cast<SCRTWindow*>(document->GetSCDocument()->GetDocumentWindow()) : nullptr;
}

SCRTWindowController* ControllerOf(const SCNSDocument* document) {
    SCRTWindow* window = WindowOf(document);
    return window ? dynamic_cast<SCRTWindowController*>(window->GetController()) : nullptr;
}

// Opens the file into its shown window and paints the first page; null when it did not open into
// a window with a text view.
SCNSDocument* OpenShown(SCDocumentController& controller, const std::string& path) {
    SCNSDocument* document = controller.OpenDocumentWithContentsOfURL(path, true);
    SCRTWindowController* windowController = ControllerOf(document);
    SCGalleyTextViewController* view = windowController ? windowController->GetViewController() : nullptr;
    if (!view || !view->GetTextView())
        return nullptr;
    QApplication::processEvents();
    view->GetTextView()->repaint();
    return document;
}

// The book saved into two files, the program's document road with the text windows, and the
// display manager; `sound` when a file opened into a shown window of its 120 pages.
struct WindowBench {
    BenchHome home;
    std::string first;
    std::string second;
    std::unique_ptr<SCDocumentController> controller;
    bool sound = false;

    WindowBench() {
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
        BenchQtApplication();
        static const bool fonts = LoadProjectFonts();
        (void)fonts;
        GalleyEngineStartUp();
        sv::platform::InstallGraphics();
        std::string saved;
        {
            SVRTDocument book;
            book.GetRichText().SetPageView();
            FillBenchBookText(book.GetRichText());
            saved = SVTextXMLDocument(book).SaveToString();
        }
        first = home.folder.PathOf("Book.svx");
        second = home.folder.PathOf("Book Two.svx");
        sv::WriteFileAtomically(first, saved);
        sv::WriteFileAtomically(second, saved);
        SCDocumentFactory::GetInstance(std::make_unique<SCScrivoraDocumentFactory>());
        sv::ui::InstallTextDocumentWindows();
        controller = std::make_unique<SCDocumentController>();
        auto manager = std::make_unique<SCDisplayMgr>(SCDisplayMgr::Documents{
            [this] { return controller->GetOpenDocuments(); },
            [this](const std::string& path) { return controller->FindDocumentForPath(path); }});
        manager->RegisterNotifications(SVNotificationCenter::GetInstance());
        SVDisplayMgr::GetInstance(std::move(manager));
        if (SCNSDocument* document = OpenShown(*controller, first)) {
            const SCRTWindow* window = WindowOf(document);
            const int pages = window->GetText()->CountPages(0);
            sound = pages >= 115 && pages <= 125 && window->GetMainWindow()->isVisible();
            controller->CloseWithoutSaving(*document);
        }
        QApplication::processEvents();
    }
    ~WindowBench() {
        while (SCNSDocument* document = controller->GetFrontDocument())
            controller->CloseWithoutSaving(*document);
        // The views' widgets go once control is back in the event loop, before the engine.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SVDisplayMgr::Reset();
        controller.reset();
        SCDocumentWindows::Reset();
        SCDocumentFactory::Reset();
        ShutDownBenchEngine();
    }
    WindowBench(const WindowBench&) = delete;
    WindowBench& operator=(const WindowBench&) = delete;
};

// Makes the window the active one as the window system's activation does: the activation
// events are delivered at once; the repaints they ask for wait for the event loop.
bool Activate(QWidget& window) {
    QApplication::setActiveWindow(&window);
    return window.isActiveWindow();
}

void BM_OpenRichTextWindow120Pages(benchmark::State& state) {
    WindowBench bench;
    if (!bench.sound) {
        state.SkipWithError("the book did not open into a shown window of its 120 pages");
        return;
    }
    for (auto _ : state) {
        SCNSDocument* document = OpenShown(*bench.controller, bench.first);
        benchmark::DoNotOptimize(document);
        state.PauseTiming();
        if (!document) {
            state.SkipWithError("the book did not open into its window");
            break;
        }
        bench.controller->CloseWithoutSaving(*document);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenRichTextWindow120Pages)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(3)->ReportAggregatesOnly(true);

void BM_WindowActivationPlacards(benchmark::State& state) {
    WindowBench bench;
    SCNSDocument* documents[2] = {bench.sound ? OpenShown(*bench.controller, bench.first) : nullptr,
                                  bench.sound ? OpenShown(*bench.controller, bench.second) : nullptr};
    if (!documents[0] || !documents[1]) {
        state.SkipWithError("the books did not open into their windows");
        return;
    }
    QWidget* windows[2] = {WindowOf(documents[0])->GetMainWindow(), WindowOf(documents[1])->GetMainWindow()};
    const auto& displays = SVDisplayMgr::GetInstance();
    int next = 0;
    for (auto _ : state) {
        if (!Activate(*windows[next]) || displays->GetFrontDocument() != documents[next]->GetSCDocument()->GetDocument()) {
            state.SkipWithError("the window did not become the front window");
            break;
        }
        next = 1 - next;
        state.PauseTiming();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    if (ControllerOf(documents[0])->GetPageButton()->text().isEmpty())
        state.SkipWithError("the page placard was not filled");
}
BENCHMARK(BM_WindowActivationPlacards)->Unit(benchmark::kMicrosecond)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
