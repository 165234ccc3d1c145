/*
 * Switches a pane's view mode and, over a Galley text, keeps the selection at its height in the
 * view. Execute measures the caret's offset from the top, switches and notifies, scrolls the
 * selection into view, then measures again and scrolls by the difference. A pane without such a
 * text gets just the switch and the notification. Both commands set the item's state through
 * ShowState and differ in whether they enable it.
 */
#include "model/textcommands/SVChangeDisplayModeCommand.h"

#include "core/services/display/SVDisplayPane.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/prefs/SVPreferenceKeys.h"
#include "core/services/prefs/SVPreferences.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextScroller.h"
#include "model/galleytext/textutils/StHideGalleyCaret.h"
#include "model/textpanes/SVTextDisplay.h"

#include <cmath>

namespace {

constexpr int kActualSize = 1000;

// While the accessibility service runs, a stored "Other Script Views" lets the script leave speed
// view; an entry that is not stored stays so.
void AllowOtherScriptViews()
{
    SVPreferences preferences;
    bool running = false;
    if (preferences.GetBool(sv::prefs::kAccessibilityIsRunning, running) && running &&
        preferences.HasKey(sv::prefs::kAccessibilityOtherScriptViews))
        preferences.SetBool(sv::prefs::kAccessibilityOtherScriptViews, true);
}

} // namespace

SVChangeDisplayModeCommand::SVChangeDisplayModeCommand(SVDisplayPane* pane, int viewMode)
    : mPane(pane), mViewMode(viewMode)
{
}

void SVChangeDisplayModeCommand::ShowState(SVCommandUIObject& uiObject) const
{
    uiObject.SetState(mPane && mPane->GetDisplayMode() == mViewMode ? 1 : 0);
}

bool SVChangeDisplayModeCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(true);
    ShowState(uiObject);
    return true;
}

int SVChangeDisplayModeCommand::ScrollCorrection(int offsetBefore, int offsetAfter, int scale)
{
    // A scale of zero or less counts as 1000, which also keeps the division from a zero divisor.
    // At scale 2000 a move from offset 300 to 101 gives 199 / 2 = 99.5, rounded to 100.
    const double factor = (scale > 0 ? scale : kActualSize) / static_cast<double>(kActualSize);
    return static_cast<int>(std::lround((offsetBefore - offsetAfter) / factor));
}

bool SVChangeDisplayModeCommand::Execute()
{
    if (!mPane || mPane->GetDisplayMode() == mViewMode)
        return true;
    auto* display = dynamic_cast<SVTextDisplay*>(mPane);
    auto* text = display ? dynamic_cast<SVGalleyText*>(display->GetText()) : nullptr;
    if (!text) {
        mPane->SetDisplayMode(mViewMode);
        SVNotificationCenter::GetInstance().PostNotification(kChangeDisplayMode, mPane);
        return true;
    }
    // The batch is opened after the caret is hidden, so on return it ends before the caret guard
    // does; the scrolling and the refresh below fall inside both.
    StHideGalleyCaret caret(*text);
    SVTextUpdateGuard batch(text, 1);
    // Has to be read before the switch, since the new layout moves the caret.
    const int offsetBefore = display->GetCaretOffsetFromTop();
    AllowOtherScriptViews();
    mPane->SetDisplayMode(mViewMode);
    SVNotificationCenter::GetInstance().PostNotification(kChangeDisplayMode, mPane);
    if (SVGalleyTextScroller* scroller = display->GetScroller()) {
        // The correction starts from where this scroll leaves the caret, so the second measurement
        // has to come after it.
        scroller->ScrollRangeIntoView(0, sv::textinterface::range::SELECTION);
        const int correction = ScrollCorrection(offsetBefore, display->GetCaretOffsetFromTop(), text->GetScale());
        // A selection that moved up in the view comes back down: the text scrolls toward its start.
        scroller->ScrollByAmount(0, -correction);
    }
    display->SyncScrollPosition();
    display->Refresh();
    return true;
}

bool SVDisabledChangeDisplayModeCommand::Update(SVCommandUIObject& uiObject)
{
    uiObject.SetEnabled(false);
    ShowState(uiObject);
    return true;
}
