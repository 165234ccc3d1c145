#pragma once

#include <QPointer>
#include <QWidget>

#include <string>

class SVDrawPrepMgr;

// Drawing preparation for a pane shown in a Qt widget. Qt paints a widget only inside its paint
// event, with a painter of that event, so there is no drawing focus to take outside it: drawing
// code queues its operations on the pane (SVDrawPrepMgr::AddDrawOperation), EndDrawing asks for a
// repaint, and the widget's paint event runs the queue after its own drawing (PaintFinished).
class SCWidgetDrawPrep {
public:
    explicit SCWidgetDrawPrep(QWidget* widget) : mWidget(widget) {}

    // Nothing to lock: drawing happens in the next paint event.
    void BeginDrawing() {}
    // Asks for a paint event, in which the queued operations run; nothing when the widget is gone.
    void EndDrawing();
    // For the end of the widget's paint event: runs the pane's queue. Nothing leaves it by an
    // exception (Qt's event handling must not see one): failed operations go to the pane's
    // DrawingFailed.
    static void PaintFinished(SVDrawPrepMgr& manager) noexcept;
    // A pane's DrawingFailed: one line in the log and on the error stream.
    static void LogDrawingFailure(const std::string& what) noexcept;

    QWidget* GetWidget() const { return mWidget.data(); }

private:
    QPointer<QWidget> mWidget;
};
