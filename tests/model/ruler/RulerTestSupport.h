#pragma once

#include "core/geometry/SVGenericRect.h"
#include "core/services/events/SVEvent.h"
#include "core/services/notify/SVSubject.h"
#include "core/services/undo/SVUndoMgr.h"
#include "core/services/undo/SVUndoable.h"
#include "core/text/formats/SVParagraphSpec.h"
#include "model/ruler/SVRuler.h"
#include "model/ruler/SVRulerClient.h"

#include <string>
#include <vector>

class SVRulerDragger;

namespace sv::test::ruler {

// A pane for the ruler: one paragraph format and one list of stops for the whole selection, an
// undo manager whose steps put both back, and a log of the guide and double-click calls. Its
// changes post "Paragraph Style Changed" from itself at once, as a focused pane does.
class TestRulerClient : public SVRulerClient, public SVSubject, public SVUndoable {
public:
    struct State {
        SVParagraphSpec spec;
        std::vector<SVTabStop> stops;
    };

    TestRulerClient();

    // 1389 thousandths: 100 pixels per inch.
    std::int32_t scale = 1389;
    SVGenericRect<int> pageRect{20, 0, 850, 1100};
    double defaultSpacing = 0.5;
    bool secure = false;
    bool idle = false;
    State state;
    int paragraphReads = 0;
    std::vector<int> undoActions;
    std::vector<std::string> calls;

    std::int32_t GetZoom() override { return 1000; }
    std::int32_t GetScale() override { return scale; }
    SVParagraphDesc GetParagraphDesc(const SVRangeSpec& range) override;
    void SetParagraphDesc(const SVParagraphDesc& desc, const SVRangeSpec& range) override;
    SVGenericRect<int> GetPageRectInView() override { return pageRect; }
    std::vector<SVTabStop> GetTabStops(const SVRangeSpec& range) override;
    void SetTabStop(const SVTabStop& stop, const SVRangeSpec& range) override;
    double GetDefaultTabSpacing(const SVRangeSpec& range) override;
    SVGenericPoint<int> GetScrollPosition() override { return {}; }
    void SetRulerGuide(int x) override;
    void ClearRulerGuide() override;
    void HandleRulerDoubleClick(std::int32_t objectKind) override;
    bool GetTextIdleState() override { return idle; }
    bool IsSecure() override { return secure; }

    SVUndoMgr* GetUndoMgr() const override { return &mUndo; }
    std::unique_ptr<SVUndoObject> CreateUndoObject(int actionID) override;

    SVUndoMgr& Undo() { return mUndo; }
    // The stops as "position:kind" in order.
    std::string Stops() const;

private:
    // Called before each change: the step being recorded puts back what was there first.
    void RecordUndo();

    mutable SVUndoMgr mUndo;
};

// A ruler over a 900 x 30 view whose page starts 20 pixels in.
class TestRuler : public SVRuler {
public:
    ~TestRuler() override;

    int invalidations = 0;
    SVGenericPoint<int> origin{20, 0};

    bool IsVisible() override { return true; }
    SVGenericPoint<int> GetOrigin() override { return origin; }
    SVGenericRect<int> GetRulerRect() override { return {0, 0, 900, 30}; }
    void Invalidate() override { ++invalidations; }
    int ToViewX(int x) override { return x + origin.x; }
};

// The press, moves and release of one gesture, as the platform ruler hands them on: BeginDrag and
// a first MouseDragged on the press. Answers false when the press starts no drag.
SVMouseEvent At(int x, int y, int clicks = 1);
SVRulerDragger* Press(SVRuler& ruler, int x, int y, int clicks = 1);
void Drag(SVRuler& ruler, std::initializer_list<SVGenericPoint<int>> path);

} // namespace sv::test::ruler
