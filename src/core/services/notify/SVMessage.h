#pragma once

#include <string>

// What a notification carries or a message dispatcher routes: a named object. Observers and
// handlers select messages by name and then read the message's own data.
class SVMessage {
public:
    SVMessage() = default;
    SVMessage(const SVMessage&) = default;
    SVMessage& operator=(const SVMessage&) = default;
    virtual ~SVMessage();

    // A new copy of the message's name.
    virtual std::string GetName() const = 0;
    // The info string; empty unless the message carries one.
    virtual std::string GetInfo() const;
};

// A name with an optional info string: the message of every post made by name.
class SVGenericMessage : public SVMessage {
public:
    explicit SVGenericMessage(std::string name);
    SVGenericMessage(std::string name, std::string info);

    std::string GetName() const override;
    std::string GetInfo() const override;

private:
    std::string mName;
    std::string mInfo;
};
