/*
 * Ties the ruler to a widget and runs marker and tab drags from the widget's mouse events. Each
 * event passed to the dragger is first shifted into ruler co-ordinates by GetOrigin. A press picks
 * the dragger, moves feed it and the release ends the drag; mListener and mDragging carry the drag
 * between those calls.
 */
#include "ui/textview/SCRuler.h"

#include "core/services/events/SVEvent.h"
#include "model/ruler/SVRulerClient.h"
#include "model/ruler/SVRulerDragger.h"

#include <QWidget>

bool SCRuler::IsVisible() { return mView && !mView->isHidden(); }

SVGenericPoint<int> SCRuler::GetOrigin()
{
    SVRulerClient* client = GetClient();
    if (!client) {
        Invalidate();
        return {0, 0};
    }
    const SVGenericRect<int> page = client->GetPageRectInView();
    // The scale is in thousandths: a scroll of 200 at scale 1500 is 300 pixels, so a page at x 50
    // gives an origin of -250. The product is taken in long long so that it cannot overflow an
    // int.
    const long long scrolled = static_cast<long long>(client->GetScrollPosition().x) * client->GetScale() / 1000;
    return {page.x - static_cast<int>(scrolled), 0};
}

SVGenericRect<int> SCRuler::GetRulerRect()
{
    if (!mView)
        return {};
    return {0, 0, mView->width(), mView->height()};
}

void SCRuler::InvalidateRect(const SVGenericRect<int>& rect)
{
    if (mView)
        mView->update(rect.x, rect.y, rect.width, rect.height);
}

void SCRuler::Invalidate()
{
    if (mView)
        mView->update();
}

SVMouseEvent SCRuler::ToRuler(const SVMouseEvent& event)
{
    SVMouseEvent moved = event;
    SVGenericPoint<int> at = event.GetLocation();
    // Only x moves, as the origin's y is 0 in every case.
    at.x -= GetOrigin().x;
    moved.SetLocation(at);
    return moved;
}

void SCRuler::MouseDown(const SVMouseEvent& event)
{
    SVRulerClient* client = GetClient();
    if (!client || client->IsSecure())
        return;
    const SVMouseEvent inRuler = ToRuler(event);
    mListener = GetMouseListener(inRuler);
    if (!mListener)
        return;
    mListener->BeginDrag(inRuler);
    // The press also counts as a first move at the same point.
    mListener->MouseDragged(inRuler);
    mDragging = true;
}

void SCRuler::MouseDragged(const SVMouseEvent& event)
{
    if (!mListener)
        return;
    const SVMouseEvent inRuler = ToRuler(event);
    if (mDragging) {
        mListener->MouseDragged(inRuler);
    } else {
        mListener->BeginDrag(inRuler);
        mDragging = true;
    }
}

void SCRuler::MouseUp(const SVMouseEvent& event)
{
    if (mDragging && mListener)
        mListener->EndDrag(ToRuler(event));
    mDragging = false;
    mListener = nullptr;
}

void SCRuler::MouseExited(const SVMouseEvent& event)
{
    if (mDragging)
        MouseDragged(event);
}
