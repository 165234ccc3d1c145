#pragma once

#include <functional>
#include <map>
#include <vector>

class SVGalleyScrapText;

// What the script text keeps of one paste from its pre-paste step to the end of its post-paste
// step: the scrap, the map from the scrap's paragraph-style numbers to this script's, whether a
// notification scope is open, whether the insertion point was chosen by the paragraph rules, the
// position handed on to the insertion, and the actions to run once the paste is done.
struct SVSPPasteState {
    using DeferredAction = std::function<void(SVSPPasteState& state, SVGalleyScrapText& scrap)>;

    SVGalleyScrapText* scrap = nullptr;
    std::map<int, int> elementMap;
    bool notificationsBlocked = false;
    bool paragraphPlacement = false;
    int endPosition = 0;
    std::vector<DeferredAction> deferred;
};
