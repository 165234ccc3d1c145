/*
 * Keeps three process-wide flags in one function-local object, which the free functions and the
 * scope class share. Both setters store their flags before they announce the change, so an
 * observer that queries the state during the notification gets the new values.
 */
#include "model/tags/SVTagMode.h"

#include "core/services/display/SVDisplayMgr.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/tags/SVTagNotifications.h"

namespace {

struct TagState {
    bool taggingEnabled = true;
    bool tagMode = false;
    bool openNavigatorOnce = false;
};

TagState& GetTagState()
{
    static TagState state;
    return state;
}

void AnnounceTagModeChange()
{
    SVNotificationCenter::GetInstance().PostNotification(sv::tags::kTagModeChanged);
    if (const SVDisplayMgr::Holder& displays = SVDisplayMgr::GetInstance())
        displays->RedrawFrontDocument();
}

} // namespace

bool IsTagModeOn() { return GetTagState().tagMode; }

void SetTagMode(bool on)
{
    TagState& state = GetTagState();
    if (!state.taggingEnabled)
        return;
    // Both flags follow the argument: switching off also cancels a navigator opening that is still
    // pending.
    state.tagMode = on;
    state.openNavigatorOnce = on;
    AnnounceTagModeChange();
}

void ToggleTagMode() { SetTagMode(!IsTagModeOn()); }

bool IsTaggingEnabled() { return GetTagState().taggingEnabled; }

void SetTaggingEnabled(bool on)
{
    TagState& state = GetTagState();
    if (!on)
        state.tagMode = false;
    state.taggingEnabled = on;
    AnnounceTagModeChange();
}

bool IsOpenNavigatorOnceSet() { return GetTagState().openNavigatorOnce; }

bool TakeOpenNavigatorOnce()
{
    TagState& state = GetTagState();
    // Reads before clearing, so of two calls in a row only the first can return true.
    const bool was = state.openNavigatorOnce;
    state.openNavigatorOnce = false;
    return was;
}

SVTagModeStackToggle::SVTagModeStackToggle()
    : mTagMode(GetTagState().tagMode), mOpenNavigatorOnce(GetTagState().openNavigatorOnce)
{
    GetTagState().tagMode = false;
    GetTagState().openNavigatorOnce = false;
}

SVTagModeStackToggle::~SVTagModeStackToggle()
{
    // Scopes can nest: an inner one saved false for both flags and puts false back, and the
    // outermost restores the real values.
    TagState& state = GetTagState();
    state.tagMode = mTagMode;
    state.openNavigatorOnce = mOpenNavigatorOnce;
}
