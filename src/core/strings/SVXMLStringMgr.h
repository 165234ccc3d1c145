#pragma once

#include "core/services/SVAbstractSingleton.h"

#include <string>

// Turns the XML layer's strings (zero-terminated UTF-16) into UTF-8 text. The platform installs
// its manager in the singleton at start-up.
class SVXMLStringMgr : public SVAbstractSingleton<SVXMLStringMgr> {
public:
    virtual std::string Transcode(const char16_t* xmlText) = 0;
};
