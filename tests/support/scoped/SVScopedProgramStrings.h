#pragma once

#include "core/resources/SVStringTableMgr.h"
#include "core/strings/SVXMLStringMgr.h"

#include <string>

// The project's numbered strings (resources/Strings/Scrivora.strings) installed while it lives;
// none afterwards.
class SVScopedProgramStrings {
public:
    SVScopedProgramStrings() {
        SVXMLStringMgr::GetInstance(
            SVStringTableMgr::FromFile(std::string(SCRIVORA_SOURCE_RESOURCES) + "/Strings/Scrivora.strings"));
    }
    ~SVScopedProgramStrings() { SVXMLStringMgr::Reset(); }
    SVScopedProgramStrings(const SVScopedProgramStrings&) = delete;
    SVScopedProgramStrings& operator=(const SVScopedProgramStrings&) = delete;
};
