#include "platform/graphics/SCWidgetDrawPrep.h"

#include "core/graphics/SVDrawPrepMgr.h"

void SCWidgetDrawPrep::EndDrawing() {
    if (mWidget)
        mWidget->update();
}

void SCWidgetDrawPrep::PaintFinished(SVDrawPrepMgr& manager) {
    manager.RunDrawOperations();
}
