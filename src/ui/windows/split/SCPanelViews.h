#pragma once

#include "core/kernel/SVAbstractSingleton.h"

#include <functional>
#include <map>
#include <memory>

class SCDocument;
class SCView;
class SVSPText;

// What a new panel view of a script window is made for: the window's platform document (none in
// a bare split view) and the script text it shows.
struct SCPanelContext {
    SCDocument* document = nullptr;
    std::shared_ptr<SVSPText> text;
};

// The panel views of script windows by panel type (SVAbstractSingleton<SCPanelViews>): type 1,
// the script text, is made here; the scene panes and the Plotwall panel add their makers. A type
// without a maker makes no view, and the commands that would show it are disabled. Main thread
// only.
class SCPanelViews : public SVAbstractSingleton<SCPanelViews> {
public:
    using Maker = std::function<std::unique_ptr<SCView>(const SCPanelContext& context, int displayMode)>;

    // Sets the maker of a type other than 1 (an empty one removes it).
    void SetMaker(int panelType, Maker maker);
    bool CanMake(int panelType) const;
    // A new view of the type in the display mode; null for a type without maker.
    std::unique_ptr<SCView> CreatePanelView(int panelType, const SCPanelContext& context, int displayMode) const;

    // Whether a panel of the type can be made, with or without the singleton in place.
    static bool CanMakeType(int panelType);
    static std::unique_ptr<SCView> Create(int panelType, const SCPanelContext& context, int displayMode);

private:
    std::map<int, Maker> mMakers;
};
