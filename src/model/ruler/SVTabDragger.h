#pragma once

#include "model/ruler/SVRulerDragger.h"

#include <memory>

class SVRulerTab;

// Drags a tab along the ruler, or off it. A copy shows where the tab goes; on release the move
// becomes one undo step of the client: the stop removed (dragged off), added (a new tab) or moved.
// A release where the drag began changes nothing. One instance serves the whole program.
class SVTabDragger : public SVRulerDragger {
public:
    static SVTabDragger& GetInstance();

    // The tab the next drag moves.
    void Aim(SVRulerTab& tab);

    void BeginDrag(const SVMouseEvent& event) override;
    void MouseDragged(const SVMouseEvent& event) override;
    void EndDrag(const SVMouseEvent& event) override;
    void Abandon() override;

private:

    SVRulerTab* mTab = nullptr;
    std::unique_ptr<SVRulerTab> mCopy;
};
