#pragma once

#include <string>

// A named message carried by a notification or routed by a message dispatcher.
class SVMessage {
public:
    virtual ~SVMessage() = default;
    virtual std::string GetName() const = 0;
    virtual std::string GetInfo() const { return std::string(); }
};
