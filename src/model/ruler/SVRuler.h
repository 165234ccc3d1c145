#pragma once

#include "core/geometry/SVGenericPoint.h"
#include "core/geometry/SVGenericRect.h"
#include "core/services/notify/SVObserver.h"
#include "core/text/formats/SVParagraphDesc.h"
#include "core/text/formats/SVTabStop.h"

#include <memory>
#include <vector>

class SVGraphics;
class SVMouseEvent;
class SVRulerClient;
class SVRulerDragger;
class SVRulerMarginMarker;
class SVRulerObject;
class SVRulerTab;
class SVRulerTabWell;
struct SVRulerHandle;

// The ruler above a text view: an inch scale at the text's scale, the indents of the selection as
// three markers, the tab stops of the paragraph at the selection start and, with tabs enabled, a
// tab well choosing the kind of new tabs. Dragging a marker or a tab changes the selection's
// paragraphs through the client in one undo step. It knows its text only through the client and
// leaves the view to a platform subclass.
//
// Ruler coordinates are view coordinates minus GetOrigin (the page's left edge after scrolling);
// a position p inches lies at x = trunc(ppi * p). While a drag runs, refreshes wait: the drag's
// objects stay as they are, and one refresh follows its end.
class SVRuler : public SVObserver {
public:
    // Kinds of objects that HandleRulerDoubleClick names.
    static constexpr int kNothingKind = 0;
    static constexpr int kTabKind = 2;
    static constexpr int kMarginMarkerKind = 3;
    // The new tab a click in empty space makes is refused above this many stops.
    static constexpr std::size_t kMostTabStops = 30;

    // Undo actions of ruler changes.
    static constexpr int kIndentsUndoAction = 18;
    static constexpr int kAddTabUndoAction = 24;
    static constexpr int kRemoveTabUndoAction = 25;
    static constexpr int kMoveTabUndoAction = 26;

    SVRuler();
    // Cancels pending "Ruler Event" delayed events, leaves the notification centre, ends a drag in
    // progress, then destroys the tabs, the tab well and the markers.
    ~SVRuler() override;
    SVRuler(const SVRuler&) = delete;
    SVRuler& operator=(const SVRuler&) = delete;

    void Notify(const SVNotification& notification) override;
    // Connects the client (or disconnects with null): new markers, a tab well when tabs are
    // enabled, the client's notifications followed, and a refresh.
    virtual void SetClient(SVRulerClient* client, bool tabsEnabled);
    virtual bool IsVisible() = 0;
    // The dragger that takes a press at the event's point (ruler coordinates), or null.
    virtual SVRulerDragger* GetMouseListener(const SVMouseEvent& event);
    virtual SVGenericPoint<int> GetOrigin() = 0;
    // The ruler's rectangle in view coordinates.
    virtual SVGenericRect<int> GetRulerRect() = 0;
    // Redraws the rectangle of the view; nothing here.
    virtual void InvalidateRect(const SVGenericRect<int>& rect);
    virtual void Invalidate() = 0;
    virtual int ToViewX(int x) = 0;
    // Fills and frames the ruler rectangle in the theme's "RulerBkgColor".
    virtual void DrawBackground(SVGraphics& graphics);

    // Draws the dirty rectangle (view coordinates) through one offscreen image of its size.
    void Draw(SVGraphics& graphics, const SVGenericRect<int>& dirty);
    // Brings markers and tabs in step with the client's selection.
    void Refresh();
    // The next refresh rebuilds everything.
    void SetNeedsFullRefresh() { mNeedsFullRefresh = true; }

    SVRulerClient* GetClient() const { return mClient; }
    bool AreTabsEnabled() const { return mTabsEnabled; }
    // GetScale * 72 / 1000 rounded, or 72 without a client.
    int GetPixelsPerInch() const;
    int ToRulerX(double inches) const;
    // The scale band and the page strip in ruler coordinates.
    SVGenericRect<int> GetScaleBand();
    SVGenericRect<int> GetPageStrip();
    // The ruler x in inches snapped to sixteenths, then kept half an inch inside the page.
    double SnapPosition(int x);
    // Inches kept from half an inch to the page width less half an inch.
    double ClampToPage(double inches);
    // Inches as whole points, halves away from zero.
    static int ToPoints(double inches);

    SVRulerMarginMarker* GetMarker(int kind) const;
    SVRulerTabWell* GetTabWell() const { return mTabWell.get(); }
    const std::vector<std::unique_ptr<SVRulerTab>>& GetTabs() const { return mTabs; }
    const std::vector<SVRulerObject*>& GetObjects() const { return mObjects; }

    // For the ruler objects and draggers.
    const std::shared_ptr<SVRulerHandle>& GetHandle() const { return mSelf; }
    void AddObject(SVRulerObject* object);
    void RemoveObject(SVRulerObject* object);
    // A rectangle of ruler coordinates redrawn in the view.
    void InvalidateRulerRect(const SVGenericRect<int>& rect);
    // A drag on this ruler begins or ends; its end runs the refresh that waited.
    void DragBegan(SVRulerDragger* dragger);
    void DragEnded(SVRulerDragger* dragger);
    bool IsDragging() const { return mDragger != nullptr; }

private:
    struct Markers;

    void RegisterNotifications();
    void AbandonDrag();
    void PlaceMarkers();
    void RebuildTabs();
    void DestroyTabs();
    void DrawScale(SVGraphics& graphics, const SVGenericRect<int>& area);
    void DrawDefaultTabMarks(SVGraphics& graphics, const SVGenericRect<int>& rulerRect);
    SVGenericRect<int> ToViewRect(const SVGenericRect<int>& rect);

    SVRulerClient* mClient = nullptr;
    SVParagraphDesc mParagraph;
    std::vector<SVRulerObject*> mObjects;
    std::shared_ptr<SVRulerHandle> mSelf;
    std::unique_ptr<Markers> mMarkers;
    std::unique_ptr<SVRulerTabWell> mTabWell;
    std::vector<std::unique_ptr<SVRulerTab>> mTabs;
    std::vector<SVTabStop> mTabStops;
    bool mTabsEnabled = true;
    bool mNeedsFullRefresh = false;
    SVRulerDragger* mDragger = nullptr;
};
