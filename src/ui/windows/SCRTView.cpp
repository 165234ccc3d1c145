/*
 * Runs on a repeating timer from construction to destruction and passes ruler refreshes on to its
 * view controller, doing nothing when there is no controller or ruler.
 */
#include "ui/windows/SCRTView.h"

#include "core/kernel/SVMonotonicClock.h"
#include "ui/textview/SCGalleyTextViewController.h"
#include "ui/textview/SCRuler.h"

#include <algorithm>

SCRTView::SCRTView(std::unique_ptr<SCGalleyTextViewController> controller) : SCTextView(std::move(controller), nullptr) {
    const std::int64_t now = SVMonotonicClock::GetNowMilliseconds();
    // The first run is due one interval from now. A negative clock value is raised to 0, since the
    // unsigned cast would turn it into a huge due time.
    SVTimeHandler::Schedule(this, static_cast<std::uint64_t>(std::max<std::int64_t>(now, 0)) + kRulerRefreshInterval,
                            kRulerRefreshInterval, 0);
}

SCRTView::~SCRTView() { SVTimeHandler::Unregister(this); }

void SCRTView::RefreshRuler() {
    SCGalleyTextViewController* controller = GetViewController();
    if (SCRuler* ruler = controller ? controller->GetRuler() : nullptr)
        ruler->Refresh();
}
