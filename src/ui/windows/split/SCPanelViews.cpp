/*
 * Builds the view of a new panel from its panel type, using either the built-in script maker or
 * one registered in the map. The static calls go through the singleton while it exists and
 * otherwise serve the script panel alone.
 */
#include "ui/windows/split/SCPanelViews.h"

#include "model/scripttext/SVSPText.h"
#include "model/textpanes/SCScriptDisplay.h"
#include "ui/textview/SCGalleyTextView.h"
#include "ui/textview/SCRulerView.h"
#include "ui/windows/views/SCScriptView.h"
#include "ui/windows/views/SCScriptViewController.h"

namespace {

std::unique_ptr<SCView> MakeScriptView(const SCPanelContext& context, int displayMode)
{
    auto controller = std::make_unique<SCScriptViewController>();
    controller->SetRulerView(new SCRulerView());
    // Without a text the view is still made. Whatever the controller needs is done before the move
    // below, which leaves this pointer empty.
    if (context.text)
        controller->InitWithText(context.text);
    auto view = std::make_unique<SCScriptView>(std::move(controller), context.document);
    if (SVDisplayPane* pane = view->GetPane())
        pane->SetDisplayMode(displayMode);
    return view;
}

} // namespace

void SCPanelViews::SetMaker(int panelType, Maker maker)
{
    // A maker for the script type is ignored, as CreatePanelView would never reach it.
    if (panelType == SVView::kScriptPanel)
        return;
    // An empty function is not stored, so an entry in the map can always be called. CanMake relies
    // on this when it only looks for the key, and CreatePanelView when it calls without a test.
    if (maker)
        mMakers[panelType] = std::move(maker);
    else
        mMakers.erase(panelType);
}

bool SCPanelViews::CanMake(int panelType) const
{
    return panelType == SVView::kScriptPanel || mMakers.count(panelType) != 0;
}

std::unique_ptr<SCView> SCPanelViews::CreatePanelView(int panelType, const SCPanelContext& context,
                                                      int displayMode) const
{
    if (panelType == SVView::kScriptPanel)
        return MakeScriptView(context, displayMode);
    const auto found = mMakers.find(panelType);
    // The maker's own answer is passed on, so null is possible here even for a type that CanMake
    // accepts.
    return found == mMakers.end() ? nullptr : found->second(context, displayMode);
}

bool SCPanelViews::CanMakeType(int panelType)
{
    if (const Holder& views = GetInstance())
        return views->CanMake(panelType);
    return panelType == SVView::kScriptPanel;
}

std::unique_ptr<SCView> SCPanelViews::Create(int panelType, const SCPanelContext& context, int displayMode)
{
    if (const Holder& views = GetInstance())
        return views->CreatePanelView(panelType, context, displayMode);
    return panelType == SVView::kScriptPanel ? MakeScriptView(context, displayMode) : nullptr;
}
