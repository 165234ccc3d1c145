/*
 * Keeps a one-range copy of the followed script text's selection. SetScript chooses whose "Text
 * Changed" is heard, and Notify answers each one by passing the text's current selection to
 * SelectRanges.
 */
#include "model/plotwall/SVPlotwallPane.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/script/SVScript.h"
#include "model/scripttext/SVSPText.h"

SVPlotwallPane::~SVPlotwallPane()
{
    SVNotificationCenter::GetInstance().RemoveObserver(this, std::string());
    mSelectionRanges.clear();
}

void SVPlotwallPane::SelectRanges(const RangeList& ranges)
{
    // Shared positions are assigned in place, then the lengths are evened out. Going from 3 ranges
    // to 1 assigns one and erases two; going from 1 to 3 assigns one and inserts two.
    auto to = mSelectionRanges.begin();
    auto from = ranges.begin();
    for (; to != mSelectionRanges.end() && from != ranges.end(); ++to, ++from)
        *to = *from;
    mSelectionRanges.erase(to, mSelectionRanges.end());
    mSelectionRanges.insert(mSelectionRanges.end(), from, ranges.end());
}

SVScriptInterface* SVPlotwallPane::GetScript()
{
    return mScript;
}

void SVPlotwallPane::SetScript(SVScript* script)
{
    SVNotificationCenter& centre = SVNotificationCenter::GetInstance();
    // Dropped before the new registration, so the former text's changes no longer reach this pane.
    centre.RemoveObserver(this, kTextChanged);
    mScript = script;
    SVSPText* text = script ? script->GetText() : nullptr;
    centre.AddObserver(this, kTextChanged, text ? static_cast<SVSubject*>(text) : nullptr);
}

void SVPlotwallPane::Notify(const SVNotification& notification)
{
    SVSPText* text = mScript ? mScript->GetText() : nullptr;
    if (!text || notification.GetName() != kTextChanged)
        return;
    SelectRanges(RangeList{text->GetSelectionRange()});
}
