#pragma once

#include "core/services/notify/SVMessage.h"

#include <string>

// "Writing Sprint Started": the length in seconds of the sprint that starts.
class SVWritingSprintStartedMessage : public SVMessage {
public:
    explicit SVWritingSprintStartedMessage(int seconds) : mSeconds(seconds) {}
    std::string GetName() const override;
    int GetSeconds() const { return mSeconds; }

private:
    int mSeconds;
};

// "Writing Sprint Ended": the seconds the sprint actually ran.
class SVWritingSprintEndedMessage : public SVMessage {
public:
    explicit SVWritingSprintEndedMessage(int seconds) : mSeconds(seconds) {}
    std::string GetName() const override;
    int GetSeconds() const { return mSeconds; }

private:
    int mSeconds;
};
