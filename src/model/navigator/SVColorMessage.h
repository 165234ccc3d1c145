#pragma once

#include "core/services/notify/SVMessage.h"
#include "core/text/colors/SVColor.h"

#include <string>

class SVNavBottomPaneController;
class SVNotification;

// "SVColorMessage": a colour the writer picked for the navigator's bottom pane, sent with that
// pane as sender. Panes that take colours register for it and take it only from themselves.
class SVColorMessage : public SVMessage {
public:
    static constexpr char kName[] = "SVColorMessage";

    explicit SVColorMessage(const SVColor& color) : mColor(color) {}
    std::string GetName() const override { return kName; }
    const SVColor& GetValue() const { return mColor; }

    // Sends the colour to the bottom pane of the navigator window; nothing is sent without a
    // window or a bottom pane. Answers the pane it went to.
    static SVNavBottomPaneController* SendToNavigator(const SVColor& color);
    // The colour of a notification of this message sent to the pane; null for another message or
    // another sender, so that a pane takes only the colours picked for itself.
    static const SVColor* TakeFor(const SVNotification& notification, const SVNavBottomPaneController& pane);

private:
    SVColor mColor;
};
