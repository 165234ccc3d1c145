/*
 * Routes a text pane's tick, selection, scrolling and mouse drags to the object that does the
 * work. The text and the scroller are fetched anew on each call through the derived pane's
 * getters, so neither is kept here. Setting a selection or a scroll position throws
 * std::logic_error when its target is absent, while ticks, scroll commands and bringing the
 * selection into view then do nothing.
 */
#include "model/keys/SVTextPane.h"

#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/text/interface/SVTextInterface.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/keys/SVKeyHandlerFactory.h"

#include <stdexcept>

namespace {

// The listener of a pane that has none installed: every operation does nothing.
SVMouseListener& IdleMouseListener()
{
    // Built on first use and shared by every pane without a listener, so it must hold no state of
    // one pane.
    static SVMouseListener listener;
    return listener;
}

} // namespace

// Without a factory instance mInvoker stays null and the pane gets no tick.
SVTextPane::SVTextPane()
{
    // The members are released by their own destructors when the factory throws.
    if (const SVPeriodicActionFactory::Holder& factory = SVPeriodicActionFactory::GetInstance())
        mInvoker = factory->CreateRepeatingInvoker(this, 2.0);
}

SVTextPane::~SVTextPane()
{
    // The order equals the reverse of the declaration order and, being spelled out, survives a
    // reordering of the members.
    mMouseListener.reset();
    mInvoker.reset();
    mKeyHandlerFactory.reset();
}

void SVTextPane::TakeAction()
{
    if (SVTextInterface* text = GetText())
        text->Idle();
}

void SVTextPane::SetSelection(const SVRangeSpec& range, bool redraw)
{
    SVTextInterface* text = GetText();
    if (!text)
        throw std::logic_error("SVTextPane::SetSelection: the pane has no text");
    text->SetSelection(range, redraw);
}

void SVTextPane::SetScrollPosition(const SVGenericPoint<int>& position)
{
    SVGalleyTextScroller* scroller = GetScroller();
    if (!scroller)
        throw std::logic_error("SVTextPane::SetScrollPosition: the pane has no scroller");
    scroller->SetScrollPosition(position);
}

void SVTextPane::MouseDragged(const SVMouseEvent& event)
{
    GetMouseListener().MouseDragged(event);
}

void SVTextPane::Scroll(int horizontalKind, int verticalKind)
{
    if (SVGalleyTextScroller* scroller = GetScroller())
        scroller->ScrollBy(horizontalKind, verticalKind);
}

void SVTextPane::HandleKey(SVKeyEvent&) {}

void SVTextPane::ScrollSelectionIntoView()
{
    if (SVGalleyTextScroller* scroller = GetScroller())
        scroller->ScrollRangeIntoView(0, SVSelectionRangeSpec());
}

void SVTextPane::SetKeyHandlerFactory(std::unique_ptr<SVKeyHandlerFactory> factory)
{
    // The old factory lives until this function returns, so its destructor runs when the new one
    // is already installed.
    std::unique_ptr<SVKeyHandlerFactory> previous = std::move(mKeyHandlerFactory);
    mKeyHandlerFactory = std::move(factory);
}

std::shared_ptr<SVMouseListener> SVTextPane::ExchangeMouseListener(std::shared_ptr<SVMouseListener>& listener)
{
    std::shared_ptr<SVMouseListener> previous = std::move(mMouseListener);
    mMouseListener = std::move(listener);
    listener.reset();
    return previous;
}

SVMouseListener& SVTextPane::GetMouseListener() const
{
    return mMouseListener ? *mMouseListener : IdleMouseListener();
}

void SVTextPane::SetMouseListener(std::unique_ptr<SVMouseListener> listener)
{
    // The listener released here lives on if another shared pointer still holds it.
    mMouseListener = std::move(listener);
}
