/*
 * Adapts the general text pane to a script: connecting it installs script key handlers and, when a
 * maker is installed, a command factory built for the linked text. View modes are translated
 * between the pane's numbering and the text's own. In revision mode a text change starts a
 * repeating timer that serves as a single shot: its first tick sets a flag and queues the release,
 * which drops the timer after the tick has returned. A shared token lets that queued step notice
 * that the pane is gone.
 */
#include "model/textpanes/SCScriptDisplay.h"

#include "core/services/events/SVEvent.h"
#include "core/services/loop/SVMainThread.h"
#include "core/services/loop/SVPeriodicAction.h"
#include "core/services/loop/SVPeriodicActionFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/keys/SCNavigationKeyHandlerFactory.h"
#include "model/keys/SVScriptPaneKeyHandlerFactory.h"
#include "model/revisions/SVRevisionMgr.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"
#include "model/spelling/SVIgnoreUncapInParentheticals.h"
#include "model/scripttext/cuewise/SVCuewiseMgr.h"
#include "model/textpanes/SVGalleyTextViewHost.h"
#include "model/textpanes/SVTextPaneCommandFactory.h"

#include <utility>

namespace {

constexpr int kHeaderRefreshMilliseconds = 500;

SCScriptDisplay::CommandFactoryMaker& InstalledFactoryMaker()
{
    static SCScriptDisplay::CommandFactoryMaker maker;
    return maker;
}

} // namespace

SCScriptDisplay::SCScriptDisplay(SVGalleyTextViewHost* view) : SCGalleyTextPP(view)
{
    if (view)
        SVNotificationCenter::GetInstance().AddObserver(this, "Text Changed");
}

SCScriptDisplay::~SCScriptDisplay()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
    // The timer was given a pointer to mHeaderRefresher, which is destroyed before this member, so
    // the pane lets go of the timer first.
    mPendingHeaderRefresh.reset();
}

SVIgnoreUncapPolicy* SCScriptDisplay::CreateIgnoreUncapPolicy()
{
    return new SVIgnoreUncapInParentheticals(GetScriptText());
}

SCScriptDisplay::CommandFactoryMaker SCScriptDisplay::SetCommandFactoryMaker(CommandFactoryMaker maker)
{
    return std::exchange(InstalledFactoryMaker(), std::move(maker));
}

void SCScriptDisplay::Connect(const std::weak_ptr<SVGalleyText>& text)
{
    SCGalleyTextPP::Connect(text);
    // The base must link first, because GetScriptText reads that link; it yields null when the
    // text is absent or not a script.
    SetKeyHandlerFactory(
        std::make_unique<SVScriptPaneKeyHandlerFactory>(GetScriptText(), std::make_unique<SCNavigationKeyHandlerFactory>()));
    SVSPText* script = GetScriptText();
    if (!script || !InstalledFactoryMaker())
        return;
    // An empty result keeps the factory already in place.
    if (std::unique_ptr<SVTextPaneCommandFactory> factory = InstalledFactoryMaker()(*script, script->IsReadOnly()))
        SetCommandFactory(factory.release());
}

SVSPText* SCScriptDisplay::GetScriptText() const
{
    return dynamic_cast<SVSPText*>(GetGalleyText());
}

bool SCScriptDisplay::TakeControlClick(const SVMouseEvent& event)
{
    SVSPText* text = GetScriptText();
    return text && text->IsPointInDrawnControl(event.GetLocation(), event.GetClickCount());
}

SVScriptInterface* SCScriptDisplay::GetScript()
{
    return GetScriptOfText();
}

int SCScriptDisplay::GetViewMode() const
{
    // Without a script text, or before pagination, the answer is 1. Otherwise the text's 1 becomes
    // 0, its 2 becomes 1 and other values become 2.
    SVSPText* text = GetScriptText();
    if (!text || !text->IsPaginated())
        return 1;
    switch (text->GetViewMode()) {
    case 1:
        return 0;
    case 2:
        return 1;
    default:
        return 2;
    }
}

int SCScriptDisplay::SetViewMode(int mode)
{
    // The flag matters on the first call: GetViewMode may already answer 1 by default, yet
    // SetViewMode(1) must still reach the text.
    if (IsViewModeSet() && GetViewMode() == mode)
        return mode;
    if (const SVCuewiseMgr::Holder& cuewise = SVCuewiseMgr::GetInstance())
        cuewise->HideList();
    if (SVSPText* text = GetScriptText()) {
        if (mode == 0)
            text->SetPageView();
        else if (mode == 1)
            text->SetSpeedView();
        else
            text->SetNormalView();
    }
    MarkViewModeSet();
    // Read back rather than echoed: without a script text, SetViewMode(0) answers 1.
    return GetViewMode();
}

void SCScriptDisplay::Refresh()
{
    SCGalleyTextPP::Refresh();
    if (SVGalleyTextViewHost* view = GetView()) {
        view->UpdateRulerViewsIfFullScreen();
        view->RedrawStatusBar();
    }
}

void SCScriptDisplay::TextDidChange()
{
    SVSPText* text = GetScriptText();
    if (!text || !text->GetRevisionMgr().GetRevisionMode())
        return;
    // A refresh that has ticked and waits for its release goes now, outside its tick.
    if (mHeaderRefreshTicked)
        ReleaseTickedRefresh();
    // A timer yet to tick covers this change too. Had the ticked one not been released above, this
    // change would start no refresh.
    if (mPendingHeaderRefresh)
        return;
    if (const SVPeriodicActionFactory::Holder& factory = SVPeriodicActionFactory::GetInstance())
        mPendingHeaderRefresh = factory->CreateRepeatingInvoker(&mHeaderRefresher, kHeaderRefreshMilliseconds);
}

void SCScriptDisplay::HeaderRefreshTicked()
{
    // The timer repeats until released, so further ticks are ignored.
    if (!mPendingHeaderRefresh || mHeaderRefreshTicked)
        return;
    mHeaderRefreshTicked = true;
    if (const SVMainThreadQueue::Holder& queue = SVMainThreadQueue::GetInstance()) {
        std::weak_ptr<SCScriptDisplay*> life = mLife;
        queue->Post([life] {
            if (const std::shared_ptr<SCScriptDisplay*> pane = life.lock())
                (*pane)->ReleaseTickedRefresh();
        });
    }
}

void SCScriptDisplay::ReleaseTickedRefresh()
{
    // TextDidChange may have released the timer and armed another before the queued call runs; the
    // cleared flag keeps the new one alive.
    if (!mHeaderRefreshTicked)
        return;
    mHeaderRefreshTicked = false;
    mPendingHeaderRefresh.reset();
}
