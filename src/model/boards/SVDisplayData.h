#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/kernel/SVUUID.h"
#include "core/text/colors/SVColor.h"
#include "core/text/regions/SVRegion.h"

#include <cstdint>
#include <memory>

class SVDisplayBoard;
class SVGraphics;
class SVMouseEvent;
struct SVDisplayDataDelegate;

// What every object a board shows has, whatever its kind: its rectangle on the board, its id, a
// weak link to the board, the state bits the board and its view set (visible, selected, focus
// mark, editing, snapshot mark), the pressed and marked-for-remove marks, the layout-valid flag
// and the per-item delegate of a collaboration session. Its virtual operations are how boards and
// views draw, hit-test, select, move and resize items without knowing their kind. Main thread
// only; the board link is locked per call, and an item whose board is gone answers neutrally.
class SVDisplayData {
public:
    // The size of a new item, and what the navigator board gives an all-zero rectangle.
    static constexpr SVGenericRect<int> kDefaultItemRect{0, 0, 240, 100};

    enum StateBit : std::uint64_t {
        kVisible = 1u << 0,
        kSelected = 1u << 1,
        // The selected bit as it was before the latest selection change the item allowed.
        kFocusMark = 1u << 2,
        kEditing = 1u << 4,
        // Set by the view while it takes a snapshot of the item's editor.
        kSnapshotMark = 1u << 6,
    };

    SVDisplayData();
    SVDisplayData(const SVDisplayData&) = delete;
    SVDisplayData& operator=(const SVDisplayData&) = delete;
    virtual ~SVDisplayData();

    // Stores the id and a weak link to the board (which must be owned by a shared pointer).
    virtual void Attach(const SVUUID& id, SVDisplayBoard& board);
    void SetBoard(SVDisplayBoard* board);
    std::shared_ptr<SVDisplayBoard> GetBoard() const { return mBoard.lock(); }

    // Draw over the graphics' bounds, or over a rectangle: white here.
    void Draw(SVGraphics& graphics);
    virtual void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect);
    // Nothing here.
    void DrawBorder(SVGraphics& graphics);
    virtual void DrawBorder(SVGraphics& graphics, const SVGenericRect<int>& rect);

    virtual const SVUUID& GetID() const { return mID; }
    // The local bounds (0, 0, width, height), made again at each call.
    virtual SVRegion& GetRegion();
    SVRegion GetBoundsRegion() const;
    // The rectangle on the board.
    SVRegion GetFrameRegion() const;

    virtual int GetMaxBorderWidth() const { return GetBorderWidth(); }
    virtual int GetBorderWidth() const { return 0; }
    virtual SVColor GetBorderColor() const { return SVColor::Black(); }
    virtual SVColor GetBackgroundColor() const { return SVColor::Black(); }

    // The delegate's answer; true without one.
    virtual bool IsEditable() const;
    // False: a press on the item counts as a press on the empty board.
    virtual bool IsSelectable() const { return true; }
    virtual bool CanEditInPlace() const { return false; }
    // A press and a release on the item, in item coordinates; nothing here.
    virtual void MouseDown(const SVMouseEvent& event, SVGenericPoint<int> point);
    virtual void MouseUp(const SVMouseEvent& event, SVGenericPoint<int> point);
    // Passes the boundary bits to the board (nothing without one).
    virtual void SetBoundary(int boundary);
    // The board's boundary bits; -1 without a board.
    int GetBoundary() const;
    virtual bool IsMarkedForRemove() const { return mMarkedForRemove; }
    void SetMarkedForRemove(bool marked) { mMarkedForRemove = marked; }
    // The board is gone or has no script.
    virtual bool IsDetached() const;
    // False only for a selected item of a selection of two or more; true without a board.
    virtual bool CanResize() const;
    virtual bool CanMove() const { return true; }

    virtual const SVGenericRect<int>& GetDisplayRect() const { return mDisplayRect; }
    virtual const SVGenericRect<int>& GetRect() const { return mRect; }
    // Stores the rectangle as the board's kind allows it and answers what was stored: on the
    // Plotwall inside the board and within 180..1000 by 36..1000 (an edge dragged past a limit
    // keeps the opposite edge), on the navigator board the default size for an all-zero one, on
    // the Arcway unchanged with a square display rectangle; without a board unchanged.
    virtual const SVGenericRect<int>& SetRect(const SVGenericRect<int>& rect);
    // SetRect of the rectangle moved by (dx + extra.x, dy + extra.y).
    virtual void MoveBy(int dx, int dy, SVGenericPoint<int> extra);
    virtual SVGenericRect<int> GetBounds() const { return {0, 0, mRect.width, mRect.height}; }
    // In board coordinates; false for an empty frame. Boards hit an item only inside its
    // rectangle, so an override answers true only there.
    virtual bool ContainsPoint(const SVGenericPoint<int>& point) const;
    // The height of n lines of the board text font (12 points): 18 n + 4.
    virtual int GetLinesHeight(int lines) const;
    virtual SVGenericRect<int> GetPreferredRect() const { return {}; }
    virtual bool HasFixedSize() const;
    virtual void SetLayoutValid() { mLayoutValid = true; }

    bool IsLayoutValid() const { return mLayoutValid; }
    // The layout is made again before the item is next drawn.
    void InvalidateLayout() { mLayoutValid = false; }

    // The per-item delegate of a collaboration session (held weakly).
    void SetDelegate(std::weak_ptr<SVDisplayDataDelegate> delegate) { mDelegate = std::move(delegate); }
    std::shared_ptr<SVDisplayDataDelegate> LockDelegate() const { return mDelegate.lock(); }

    std::uint64_t& GetStateFlags() { return mState; }
    std::uint64_t GetStateFlags() const { return mState; }
    bool IsVisible() const { return (mState & kVisible) != 0; }
    void SetVisible(bool visible);
    bool IsSelected() const { return (mState & kSelected) != 0; }
    bool HasFocusMark() const { return (mState & kFocusMark) != 0; }
    bool IsEditing() const { return (mState & kEditing) != 0; }
    // When the item is editable: the selected bit moves into the focus mark and takes the value,
    // which is answered; otherwise nothing changes and the current selected bit is answered.
    bool SetSelected(bool selected);
    // A change clears the layout-valid flag first.
    bool SetEditing(bool editing);

    bool IsPressed() const { return mPressed; }
    void SetPressed(bool pressed) { mPressed = pressed; }

protected:
    // The rectangle as given, past the board's rules: for items that lay themselves out.
    void StoreRect(const SVGenericRect<int>& rect) { mRect = mDisplayRect = rect; }

private:
    SVRegion mRegion;
    SVGenericRect<int> mRect{kDefaultItemRect};
    SVGenericRect<int> mDisplayRect;
    std::weak_ptr<SVDisplayBoard> mBoard;
    bool mPressed = false;
    bool mMarkedForRemove = false;
    bool mLayoutValid = false;
    std::uint64_t mState = kVisible;
    SVUUID mID = SVUUID::Nil();
    std::weak_ptr<SVDisplayDataDelegate> mDelegate;
};
