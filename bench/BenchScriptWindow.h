#pragma once

// The script window over the 120-page script bench/gen_svx writes (BenchGeneratedScript.h's
// reading, here into a platform script document of its own), on the offscreen platform.
#include "BenchPlatformScript.h"

#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "platform/windows/SCWindow.h"
#include "ui/app/SCSPDocument.h"
#include "ui/windows/SCSPWindow.h"
#include "ui/windows/SCScrivoraDocumentWindow.h"
#include "ui/windows/split/SCSplitView.h"

#include <QApplication>
#include <QWidget>

#include <memory>

namespace bench_window {

// The generated script read once more into a platform script document, once for the process.
using bench_generated::PlatformScript120Pages;

inline void Settle() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The window of the document, shown at 1200 × 900 and painted; null when it could not be made
// with its script panel.
inline std::unique_ptr<SCWindow> OpenWindow(SCSPDocument& document) {
    std::unique_ptr<SCWindow> window = SCSPWindow::MakeWindow(document);
    auto* object = dynamic_cast<SCSPWindow*>(window.get());
    if (!object || !object->GetMacSplitView() || !object->GetMacSplitView()->GetFirstPanel())
        return nullptr;
    QWidget* shown = object->GetMainWindow();
    shown->resize(1200, 900);
    shown->show();
    QApplication::processEvents();
    shown->repaint();
    return window;
}

} // namespace bench_window
