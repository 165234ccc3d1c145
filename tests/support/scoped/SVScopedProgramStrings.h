/*
 * Loads the strings file from the source tree into the process-wide SVXMLStringMgr and resets that
 * at the end. It cannot be copied, as a copy's destructor would remove the strings too early.
 */
#pragma once

#include "core/resources/SVStringTableMgr.h"
#include "core/strings/SVXMLStringMgr.h"
#include "support/SVBuildTreePaths.h"

#include <string>

// The project's numbered strings (resources/Strings/Scrivora.strings) installed while it lives;
// none afterwards.
class SVScopedProgramStrings {
public:
    SVScopedProgramStrings() {
        SVXMLStringMgr::GetInstance(
            SVStringTableMgr::FromFile(sv::buildtree::SourceResources() + "/Strings/Scrivora.strings"));
    }
    ~SVScopedProgramStrings() { SVXMLStringMgr::Reset(); }
    SVScopedProgramStrings(const SVScopedProgramStrings&) = delete;
    SVScopedProgramStrings& operator=(const SVScopedProgramStrings&) = delete;
};
