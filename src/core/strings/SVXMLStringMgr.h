#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <string>

// The string-table manager: answers the texts of the application's string tables by key, and
// turns the XML layer's strings (zero-terminated UTF-16) into UTF-8 text. There is no default:
// the application installs its manager in the singleton at start-up.
class SVXMLStringMgr : public SVAbstractSingleton<SVXMLStringMgr> {
public:
    // The text stored under the key; empty when no table has one.
    virtual std::string GetString(const std::string& key) = 0;
    virtual std::string Transcode(const char16_t* xmlText) = 0;
};
