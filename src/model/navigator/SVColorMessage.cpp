/*
 * Delivers a picked colour through the notification center to one pane: SendToNavigator names the
 * bottom pane as sender, and TakeFor lets a receiver check that sender before it reads the colour.
 */
#include "model/navigator/SVColorMessage.h"

#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "model/navigator/SVNavBottomPaneController.h"
#include "model/navigator/SVNavigator.h"
#include "model/navigator/SVNavigatorWindow.h"

SVNavBottomPaneController* SVColorMessage::SendToNavigator(const SVColor& color)
{
    SVNavigatorWindow* window = SVNavigator::GetInstance()->GetWindow();
    SVNavBottomPaneController* pane = window ? window->GetBottomPane() : nullptr;
    if (!pane)
        return nullptr;
    const SVColorMessage message(color);
    SVNotificationCenter::GetInstance().Dispatch(SVNotification(&message, pane));
    return pane;
}

const SVColor* SVColorMessage::TakeFor(const SVNotification& notification, const SVNavBottomPaneController& pane)
{
    const auto* message = dynamic_cast<const SVColorMessage*>(notification.GetMessage());
    if (!message || notification.GetSender() != static_cast<const SVSubject*>(&pane))
        return nullptr;
    // The pointer leads into the message, which SendToNavigator keeps as a local, so a receiver
    // that needs the colour after the dispatch must copy it.
    return &message->GetValue();
}
