/*
 * Schedules widget repaints, runs the queued drawing and logs failures, letting no exception out
 * of the last two.
 */
#include "platform/graphics/SCWidgetDrawPrep.h"

#include "core/graphics/SVDrawPrepMgr.h"
#include "core/services/logs/SVLogStream.h"

#include <iostream>

void SCWidgetDrawPrep::EndDrawing() {
    if (mWidget)
        mWidget->update();
}

void SCWidgetDrawPrep::PaintFinished(SVDrawPrepMgr& manager) noexcept {
    try {
        manager.RunDrawOperations();
    } catch (...) {
        // RunDrawOperations reports its failures itself; this only keeps the paint event whole.
    }
}

void SCWidgetDrawPrep::LogDrawingFailure(const std::string& what) noexcept {
    try {
        // If the log throws, the error stream line is skipped as well.
        SVLogStream::Log("Drawing failed: " + what);
        std::cerr << "Drawing failed: " << what << std::endl;
    } catch (...) {
    }
}
