/*
 * Applies one fixed scale to the text a display held when the command was made, and marks the menu
 * item while that scale is current.
 */
#include "model/textcommands/SVScalingMenuCommand.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/text/SVGalleyTextNotifications.h"
#include "model/textpanes/SVTextDisplay.h"

SVScalingMenuCommand::SVScalingMenuCommand(SVTextDisplay& display, int scale)
    : SVGalleyCommand(display.GetText()), mDisplay(display), mScale(scale)
{
}

bool SVScalingMenuCommand::Execute()
{
    SVGalleyText* text = GetText();
    if (!text || mScale <= 0)
        return false;
    // The scale is set first because the page area is then centred for it.
    text->SetScale(mScale);
    text->RecentrePage();
    text->InvalidateDisplay();
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    center.PostNotification(SVGalleyTextNotifications::kAppearanceChanged, &mDisplay);
    center.PostNotification(SVGalleyTextNotifications::kMaxScrollChanged, text);
    return true;
}

bool SVScalingMenuCommand::Update(SVCommandUIObject& uiObject)
{
    if (!ValidateText(uiObject)) {
        // The mark is cleared here as well, since the comparison below needs a text to read the
        // scale from.
        uiObject.SetState(0);
        return true;
    }
    uiObject.SetEnabled(true);
    uiObject.SetState(GetText()->GetScale() == mScale ? 1 : 0);
    return true;
}
