#pragma once

#include "core/services/app/SVApp.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <array>

// The application object of the command benchmarks, published while it lives: its veto is a
// sorted list of blocked ids, as the session veto's is.
class BenchCommandApp : public SVApp {
public:
    BenchCommandApp() { SetInstance(this); }
    std::string GetDefaultFontName() const override { return "Courier Scrivora"; }
    std::string GetVersionString() const override { return "13.3.4"; }
    std::string GetName() const override { return "Scrivora 13"; }
    bool KeepsUndoTitles() const override { return false; }
    std::uint32_t GetFileCode() const override { return 0xA5A5A5A5; }
    std::uint32_t GetOlderFileCode() const override { return 0xA5999999; }
    bool IsCommandBlocked(int commandID) override {
        return std::binary_search(kBlocked.begin(), kBlocked.end(), commandID);
    }
    SVDocument* GetActiveDocument() override { return nullptr; }
    std::shared_ptr<SVDocument> GetActiveDocumentShared() override { return nullptr; }
    bool OpenDocumentFile(const SVFileSpec&) override { return false; }

    static constexpr std::array kBlocked{7, 1103, 1205, 1406, 50304, 50309};
};

// The benchmarks' one QApplication, on the offscreen platform. It lives until the process ends
// and is never destroyed: the benchmarks' own statics (scripts, windows) go at exit in an order
// that a destroyed application would not survive.
inline QApplication& BenchQtApplication() {
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    static QApplication* const app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Shows the window and waits (at most five seconds) until it is active; answers whether it is.
inline bool BenchShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    QElapsedTimer elapsed;
    elapsed.start();
    while (!window.isActiveWindow() && elapsed.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    return window.isActiveWindow();
}
