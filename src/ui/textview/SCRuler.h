#pragma once

#include "model/ruler/SVRuler.h"

#include <QPointer>

class QWidget;
class SVRulerDragger;

// The ruler over its view: visible while the view is shown, its origin the page's left edge in
// the view after the horizontal scroll, its rectangle the view's bounds. It runs the drags of
// the view's mouse events: a press on a marker or a tab begins one (never on a read-only text),
// moves continue it, the release ends it, and leaving the view while dragging counts as a move
// outside the ruler (which takes a dragged tab off).
class SCRuler : public SVRuler {
public:
    explicit SCRuler(QWidget* view) : mView(view) {}

    bool IsVisible() override;
    SVGenericPoint<int> GetOrigin() override;
    SVGenericRect<int> GetRulerRect() override;
    void InvalidateRect(const SVGenericRect<int>& rect) override;
    void Invalidate() override;
    int ToViewX(int x) override { return x + GetOrigin().x; }

    // Events in view coordinates.
    void MouseDown(const SVMouseEvent& event);
    void MouseDragged(const SVMouseEvent& event);
    void MouseUp(const SVMouseEvent& event);
    void MouseExited(const SVMouseEvent& event);
    bool IsTracking() const { return mDragging; }

private:
    SVMouseEvent ToRuler(const SVMouseEvent& event);

    QPointer<QWidget> mView;
    SVRulerDragger* mListener = nullptr;
    bool mDragging = false;
};
