#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <memory>
#include <string>
#include <string_view>

class SVXML;

// The process-wide maker of XML trees (SVAbstractSingleton<SVXMLFactory>::GetInstance). Its first
// use makes the one implementation the program has, over the XML parser library.
class SVXMLFactory : public SVAbstractSingleton<SVXMLFactory> {
public:
    static std::unique_ptr<SVXMLFactory> CreateInstance();

    // A new tree object without a tree; the caller starts one with NewDocument or Parse.
    virtual std::unique_ptr<SVXML> CreateXML() = 0;
    // The text without the characters XML 1.0 does not allow (see SVXMLCharacterFilter.h).
    virtual std::string SanitizeText(std::string_view text) = 0;
};
