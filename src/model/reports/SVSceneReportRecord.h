#pragma once

#include "core/kernel/SVUUID.h"

#include <string>
#include <vector>

// A character of a scene-report entry: the name, its speeches in the scene, and whether the
// name is met here for the first time in the report (shown bold and italic).
struct SVSceneCharacterEntry {
    std::string name;
    int speechCount = 0;
    bool isNew = true;
};

// One entry of the scene report: a scene, or the text before the first scene (ordinal 0).
struct SVSceneReportRecord {
    std::string heading;
    std::string sceneNumber;
    double lengthInPages = 0.0;
    std::string lengthText;
    std::string pageText;
    std::string endPageText;
    std::vector<SVSceneCharacterEntry> characters;
    std::vector<SVUUID> tags;
    std::string intro;
    std::string time;
    std::string location;
    int ordinal = 0;
    int sortKey = 0;
};
