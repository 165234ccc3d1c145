#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRange.h"
#include "core/geometry/SVGenericRect.h"

#include <functional>

class SVGraphics;
class SVSPParagraphRun;
class SVSPText;

// How the script text reaches the adornments of its paragraph runs (the controls and marks drawn
// beside a paragraph), which a layer above the text installs: the line drawing hands each drawn
// row to the drawer, and the text's click test asks the click handler of each run. Both are empty
// until installed; the text then draws and handles no adornment. Main thread only.
class SVSPTextAdornmentHooks {
public:
    // (text, the run at the row's start, graphics, row rectangle, the row's range).
    using Drawer = std::function<void(SVSPText& text, SVSPParagraphRun& run, SVGraphics& graphics,
                                      const SVGenericRect<int>& lineRect, const SVGenericRange<int>& drawnRange)>;
    // (text, run, point in view coordinates, click count): whether an adornment took the click.
    using ClickHandler = std::function<bool(SVSPText& text, SVSPParagraphRun& run, const SVGenericPoint<int>& point,
                                            int clickCount)>;

    SVSPTextAdornmentHooks() = delete;

    static void SetDrawer(Drawer drawer);
    static const Drawer& GetDrawer();
    static void SetClickHandler(ClickHandler handler);
    static const ClickHandler& GetClickHandler();
};
