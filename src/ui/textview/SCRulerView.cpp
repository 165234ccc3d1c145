/*
 * Paints a ruler over the whole widget and turns Qt's mouse events into the ruler's own.
 * SetupWithClient has to come first: until it has made the ruler, painting and mouse events leave
 * it out. Press, move and release all go through MakeMouseEvent, so they share one rule for
 * position and button.
 */
#include "ui/textview/SCRulerView.h"

#include "core/graphics/SVGraphics.h"
#include "core/services/events/SVEvent.h"
#include "platform/graphics/SCGraphicsImp.h"
#include "ui/textview/SCRuler.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr int kRulerHeight = 32;

} // namespace

SCRulerView::SCRulerView(QWidget* parent) : QWidget(parent)
{
    // Qt does not clear the background of an opaque widget, so the ruler's drawing has to cover
    // all of it. Without mouse tracking, moves arrive only while a button is held.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(false);
}

SCRulerView::~SCRulerView()
{
    // GetRuler shares ownership, so the ruler may outlive this view; it must not keep the client
    // through it.
    if (mRuler)
        mRuler->SetClient(nullptr, mRuler->AreTabsEnabled());
}

QSize SCRulerView::sizeHint() const { return {400, kRulerHeight}; }

void SCRulerView::SetupWithClient(SVRulerClient* client, bool tabsEnabled)
{
    if (!mRuler)
        mRuler = std::make_shared<SCRuler>(this);
    mRuler->SetClient(client, tabsEnabled);
}

void SCRulerView::paintEvent(QPaintEvent*)
{
    if (isHidden() || !mRuler)
        return;
    QPainter painter(this);
    SVGraphics graphics(std::make_shared<SCGraphicsImp>(&painter, QRectF(rect())));
    mRuler->Draw(graphics, mRuler->GetRulerRect());
}

SVMouseEvent SCRulerView::MakeMouseEvent(const QMouseEvent& event, int clickCount) const
{
    const Qt::KeyboardModifiers mods = event.modifiers();
    // With a height of 32, a y of 32 or 90 ends as 33 and a y of -5 as -1, while -0.4 rounds to 0
    // and stays inside.
    SVGenericPoint<int> at{static_cast<int>(std::lround(event.position().x())),
                           static_cast<int>(std::lround(event.position().y()))};
    // Outside the view while the mouse is held: just off the ruler, above or below it.
    if (at.y < 0)
        at.y = -1;
    else if (at.y >= height())
        at.y = height() + 1;
    SVMouseEvent made((mods & Qt::ControlModifier) != 0, (mods & Qt::AltModifier) != 0, (mods & Qt::ShiftModifier) != 0,
                      SVEvent::GetCurrentTicks(), SVMouseEvent::kLeftButton, at, clickCount);
    // A move has no button() of its own, so buttons() is needed there; on a release buttons() no
    // longer holds the released one, so button() is needed too.
    if (event.button() == Qt::RightButton || (event.buttons() & Qt::RightButton) || (mods & Qt::MetaModifier))
        made.SetButton(SVMouseEvent::kRightButton);
    return made;
}

void SCRulerView::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (mRuler)
        mRuler->MouseDown(MakeMouseEvent(*event, 1));
}

void SCRulerView::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    if (mRuler)
        mRuler->MouseDragged(MakeMouseEvent(*event, 0));
}

void SCRulerView::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (mRuler)
        mRuler->MouseUp(MakeMouseEvent(*event, 1));
}
