#include "core/services/notify/SVMessage.h"

#include <utility>

SVMessage::~SVMessage() = default;

std::string SVMessage::GetInfo() const { return {}; }

SVGenericMessage::SVGenericMessage(std::string name) : mName(std::move(name)) {}

SVGenericMessage::SVGenericMessage(std::string name, std::string info)
    : mName(std::move(name)), mInfo(std::move(info)) {}

std::string SVGenericMessage::GetName() const { return mName; }

std::string SVGenericMessage::GetInfo() const { return mInfo; }
