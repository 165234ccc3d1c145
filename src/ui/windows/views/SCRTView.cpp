/*
 * Starts a repeating ruler refresh when the view is made and ends it when the view goes.
 */
#include "ui/windows/views/SCRTView.h"

#include "core/services/events/SVEvent.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCRuler.h"

SCRTView::SCRTView(std::unique_ptr<SCGalleyTextViewController> controller) : SCTextView(std::move(controller), nullptr) {
    // The first tick comes one interval from now: at tick count 10000 it is due at 12500, then
    // every 2500.
    SVTimeHandler::Schedule(this, SVEvent::GetCurrentTicks() + kRulerRefreshInterval, kRulerRefreshInterval, 0);
}

// The timer holds this view as its handler, so it must be unregistered before the view is gone.
SCRTView::~SCRTView() { SVTimeHandler::Unregister(this); }

void SCRTView::RefreshRuler() {
    SCGalleyTextViewController* controller = GetViewController();
    // Looked up anew on each tick; without a controller or ruler the tick does nothing.
    if (SCRuler* ruler = controller ? controller->GetRuler() : nullptr)
        ruler->Refresh();
}
