/*
 * Shows a paragraph's indents and tab stops over a scale in inches and hands mouse presses to the
 * dragger of the object hit. Client notifications lead to Refresh, which caches the paragraph,
 * places the markers and rebuilds the tabs; Draw paints the result through an offscreen picture.
 * During a drag Refresh does nothing, and DragEnded catches up afterwards. Markers, tabs and the
 * tab well are owned here, while the object list holds plain pointers whose order sets both
 * painting and hit testing. Pixel positions depend on the client's scale, which may be 0, so code
 * that divides by it checks first.
 */
#include "model/ruler/SVRuler.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVPen.h"
#include "core/services/events/SVDelayedEventQueueMgr.h"
#include "core/services/events/SVEvent.h"
#include "core/services/notify/SVNotification.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVSubject.h"
#include "core/text/colors/SVThemes.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/ranges/SVRangeConstants.h"
#include "model/ruler/SVRulerClient.h"
#include "model/ruler/SVRulerDragger.h"
#include "model/ruler/SVRulerMarginMarker.h"
#include "model/ruler/SVRulerTab.h"
#include "model/ruler/SVRulerTabWell.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr char kRulerEventName[] = "Ruler Event";

// The client's notifications that may change what the ruler shows; the first five make the
// cached paragraph stale.
constexpr const char* kStaleNames[] = {"Appearance Changed", "Theme changed", "Scroll Position Changed",
                                       "Paragraph StyleId Changed", "Undo Occurred"};
// Two of these names are not among the stale ones, the selection and paragraph style changes. They
// leave the cache valid, so Refresh stops early if the paragraph is equal to the cached one.
constexpr const char* kClientNames[] = {"Selection Changed",        "Scroll Position Changed", "Appearance Changed",
                                        "Paragraph Style Changed",  "Theme changed",           "Paragraph StyleId Changed",
                                        "Undo Occurred"};

// Falls back to black while there is no theme object.
SVColor ThemeColor(const char* role) {
    const auto& themes = SVThemes::GetInstance();
    return themes ? themes->GetColor(nullptr, role) : SVColor::Black();
}

// Lists of different length are unequal, and the order of the stops counts.
bool SameStops(const std::vector<SVTabStop>& a, const std::vector<SVTabStop>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SVTabStop& x, const SVTabStop& y) {
        return x.GetPosition() == y.GetPosition() && x.GetKind() == y.GetKind();
    });
}

void FillAndFrame(SVGraphics& graphics, const SVGenericRect<int>& rect, const SVColor& color) {
    graphics.DrawRect(rect, SVPen(color, SVPen::kSolid), SVBrush(color, 0));
}

} // namespace

// The first-line marker must be declared before the left one, which receives its address. Members
// are built in this order and destroyed in reverse, so the left marker never outlives its partner.
struct SVRuler::Markers {
    explicit Markers(SVRuler& ruler)
        : first(ruler, SVRulerMarginMarker::kFirstLine), left(ruler, SVRulerMarginMarker::kLeft, &first),
          right(ruler, SVRulerMarginMarker::kRight) {}
    SVRulerMarginMarker first;
    SVRulerMarginMarker left;
    SVRulerMarginMarker right;
};

// The handle is shared, so it can outlive the ruler; the destructor clears its alive flag.
SVRuler::SVRuler() : mSelf(std::make_shared<SVRulerHandle>()) { mSelf->ruler = this; }

SVRuler::~SVRuler() {
    if (SVDelayedEventQueueMgr* events = SVDelayedEventQueueMgr::GetExisting())
        events->RemoveEvents(kRulerEventName);
    SVNotificationCenter::GetInstance().RemoveObserver(this, "");
    // Nothing of this ruler may be reached from here on: its platform part is gone already.
    mSelf->alive = false;
    // The drag goes before the tabs and markers, since a dragger keeps plain pointers to the
    // objects it moves.
    AbandonDrag();
    DestroyTabs();
    mTabWell.reset();
    mMarkers.reset();
}

// A null client ends the drag and the observing but leaves markers and tabs in place. Refresh,
// Draw and GetMouseListener return at once without a client, so these stay unused until the next
// one is set.
void SVRuler::SetClient(SVRulerClient* client, bool tabsEnabled) {
    AbandonDrag();
    mClient = client;
    if (!client) {
        SVNotificationCenter::GetInstance().RemoveObserver(this, "");
        return;
    }
    if (tabsEnabled) {
        // Reset first, because the assignment alone would build the new well while the old one
        // still exists. The markers below follow the same pattern.
        mTabWell.reset();
        mTabWell = std::make_unique<SVRulerTabWell>(*this);
        mTabWell->SetRect(SVGenericRect<int>(4, GetPageStrip().y, SVRulerTabWell::kWidth, SVRulerTabWell::kHeight));
    } else {
        mTabWell.reset();
    }
    mMarkers.reset();
    mMarkers = std::make_unique<Markers>(*this);
    mTabsEnabled = tabsEnabled;
    // The new markers have no place yet, whatever the cache holds.
    mParagraph.SetStyleSheetIDValid(false);
    Refresh();
    RegisterNotifications();
}

void SVRuler::RegisterNotifications() {
    SVNotificationCenter& center = SVNotificationCenter::GetInstance();
    center.RemoveObserver(this, "");
    // A client that is no SVSubject is not observed itself; only the theme registration below,
    // which names no subject, is made for it.
    if (auto* subject = dynamic_cast<SVSubject*>(mClient)) {
        for (const char* name : kClientNames)
            center.AddObserver(this, name, subject);
    }
    center.AddObserver(this, "Theme changed", nullptr);
}

// The cache is marked stale even while the ruler is hidden, so the next Refresh can't mistake it
// for current.
void SVRuler::Notify(const SVNotification& notification) {
    const std::string name = notification.GetName();
    for (const char* stale : kStaleNames) {
        if (name == stale)
            mParagraph.SetStyleSheetIDValid(false);
    }
    if (IsVisible())
        Refresh();
}

void SVRuler::Refresh() {
    if (!mClient || IsDragging())
        return;
    SVParagraphDesc current = mClient->GetParagraphDesc(sv::textinterface::range::SELECTION);
    // The style sheet flag of the cached paragraph doubles as the mark of a valid cache. Clearing
    // it forces the work below even when the indents are equal, as after a drag that left the
    // paragraph unchanged.
    if (!mNeedsFullRefresh && mParagraph.IsStyleSheetIDValid() && current == mParagraph)
        return;
    // Stored before the markers are placed, as PlaceMarkers reads the cache.
    mParagraph = std::move(current);
    InvalidateRect(GetRulerRect());
    PlaceMarkers();
    RebuildTabs();
    if (mClient->GetTextIdleState())
        Invalidate();
}

// Left and right indents are both measured from the ruler's zero, the first indent from the left
// one. Left 72, first 36 and right 432 points put the markers at 1, 1.5 and 6 inches; a negative
// first indent puts the first-line marker left of the left marker.
void SVRuler::PlaceMarkers() {
    if (!mMarkers)
        return;
    const double left = mParagraph.GetLeftIndent() / 72.0;
    mMarkers->left.SetPosition(left);
    mMarkers->right.SetPosition(mParagraph.GetRightIndent() / 72.0);
    mMarkers->first.SetPosition((mParagraph.GetLeftIndent() + mParagraph.GetFirstIndent()) / 72.0);
}

// The stops of the selection decide whether anything changed, while the tabs themselves are built
// from a second query at the selection's start. Equal stops keep the existing tab objects unless a
// full refresh is due.
void SVRuler::RebuildTabs() {
    std::vector<SVTabStop> stops = mClient->GetTabStops(sv::textinterface::range::SELECTION);
    if (!mNeedsFullRefresh && SameStops(stops, mTabStops))
        return;
    mTabStops = std::move(stops);
    DestroyTabs();
    const SVRangeSpecStartOrEnd start(0, sv::textinterface::range::SELECTION);
    for (const SVTabStop& stop : mClient->GetTabStops(start))
        mTabs.push_back(std::make_unique<SVRulerTab>(*this, stop.GetKind(), stop.GetPosition() / 72.0));
}

void SVRuler::DestroyTabs() {
    while (!mTabs.empty())
        mTabs.pop_back();
}

// The dragger is forgotten before it is told. Its Abandon may call back into DragEnded, which then
// finds another value and returns without a refresh.
void SVRuler::AbandonDrag() {
    if (SVRulerDragger* dragger = std::exchange(mDragger, nullptr))
        dragger->Abandon();
}

void SVRuler::DragBegan(SVRulerDragger* dragger) { mDragger = dragger; }

void SVRuler::DragEnded(SVRulerDragger* dragger) {
    if (mDragger != dragger)
        return;
    // Cleared before Refresh, which would otherwise return because a drag is on.
    mDragger = nullptr;
    // Tabs that a drag left off the ruler stand for no stop.
    std::erase_if(mTabs, [](const std::unique_ptr<SVRulerTab>& tab) {
        return tab->GetPosition() == SVRulerTab::kOffRuler && !tab->IsDragged();
    });
    mParagraph.SetStyleSheetIDValid(false);
    Refresh();
}

// The scale is in thousandths: 1000 gives 72 pixels, 1250 gives 90, and halves round up. Without a
// client the answer is 72.
int SVRuler::GetPixelsPerInch() const {
    if (!mClient)
        return 72;
    return static_cast<int>(std::floor(mClient->GetScale() * 72 / 1000.0 + 0.5));
}

// Truncates, as the scale's ticks do, so that a marker and a tick at the same inch share a pixel:
// at 90 pixels per inch, 0.375 inch is 33 for both.
int SVRuler::ToRulerX(double inches) const { return static_cast<int>(GetPixelsPerInch() * inches); }

// Rounds to the nearest point, halves away from zero. A sixteenth of an inch is 4.5 points, so
// 1.0625 inches, or 76.5 points, becomes 77.
int SVRuler::ToPoints(double inches) { return static_cast<int>(std::lround(inches * 72)); }

// Leaves 5 pixels above and 6 below; the marks under the scale are drawn in the lower gap.
SVGenericRect<int> SVRuler::GetScaleBand() {
    SVGenericRect<int> band = GetRulerRect();
    band.y += 5;
    band.height -= 11;
    return band;
}

// Begins half an inch in and runs to the page's right end. At 72 pixels per inch a page 612 wide
// gives a strip from 36 to 612, counted from the band's left; DrawScale then paints the right
// margin over its last half inch.
SVGenericRect<int> SVRuler::GetPageStrip() {
    const SVGenericRect<int> band = GetScaleBand();
    const int half = static_cast<int>(GetPixelsPerInch() * 0.5);
    const int pageWidth = mClient ? mClient->GetPageRectInView().width : 0;
    return SVGenericRect<int>(band.x + half, band.y, pageWidth - half, band.height);
}

double SVRuler::SnapPosition(int x) {
    const int ppi = GetPixelsPerInch();
    if (ppi <= 0)
        return 0.5;
    constexpr double kSixteenth = 1.0 / 16;
    const double inches = static_cast<double>(x) / ppi;
    const double remainder = std::fmod(inches, kSixteenth);
    const double snapped = remainder < kSixteenth / 2 ? inches - remainder : inches - remainder + kSixteenth;
    return ClampToPage(snapped);
}

// Keeps half an inch free at both ends: a page of 612 pixels at 72 per inch allows 0.5 to 8
// inches. On a page too narrow for both margins, or with no client, the answer is 0.5.
double SVRuler::ClampToPage(double inches) {
    if (inches < 0.5)
        return 0.5;
    const int ppi = GetPixelsPerInch();
    const int pageWidth = mClient ? mClient->GetPageRectInView().width : 0;
    const double most = ppi > 0 ? static_cast<double>(pageWidth) / ppi - 0.5 : 0.5;
    return std::max(0.5, std::min(inches, most));
}

// Null until a client has been set, and for an unknown kind.
SVRulerMarginMarker* SVRuler::GetMarker(int kind) const {
    if (!mMarkers)
        return nullptr;
    switch (kind) {
    case SVRulerMarginMarker::kFirstLine:
        return &mMarkers->first;
    case SVRulerMarginMarker::kLeft:
        return &mMarkers->left;
    case SVRulerMarginMarker::kRight:
        return &mMarkers->right;
    default:
        return nullptr;
    }
}

void SVRuler::AddObject(SVRulerObject* object) { mObjects.push_back(object); }

void SVRuler::RemoveObject(SVRulerObject* object) { std::erase(mObjects, object); }

// Ruler coordinates become view coordinates by adding the origin; Draw subtracts it to go the
// other way.
SVGenericRect<int> SVRuler::ToViewRect(const SVGenericRect<int>& rect) {
    const SVGenericPoint<int> origin = GetOrigin();
    return SVGenericRect<int>(rect.x + origin.x, rect.y + origin.y, rect.width, rect.height);
}

void SVRuler::InvalidateRulerRect(const SVGenericRect<int>& rect) { InvalidateRect(ToViewRect(rect)); }

void SVRuler::InvalidateRect(const SVGenericRect<int>&) {}

// Answers the dragger for a press, or null when no drag should begin. An object's right and bottom
// edges don't belong to it, and where objects overlap the earliest in the list is hit.
SVRulerDragger* SVRuler::GetMouseListener(const SVMouseEvent& event) {
    if (!mClient || mClient->IsSecure() || GetPixelsPerInch() <= 0 || IsDragging())
        return nullptr;
    const SVGenericPoint<int>& at = event.GetLocation();
    auto hit = std::find_if(mObjects.begin(), mObjects.end(), [&at](const SVRulerObject* object) {
        const SVGenericRect<int> r = object->GetRect();
        return at.x >= r.x && at.x < r.x + r.width && at.y >= r.y && at.y < r.y + r.height;
    });
    SVRulerObject* object = hit == mObjects.end() ? nullptr : *hit;
    // A double click on the tab well counts as an ordinary press. The test for no object comes
    // first because without a well both pointers are null and would compare equal, and the double
    // click on empty ruler would be lost.
    if (event.GetClickCount() == 2 && (!object || object != mTabWell.get())) {
        int kind = kNothingKind;
        if (dynamic_cast<SVRulerTab*>(object))
            kind = kTabKind;
        else if (dynamic_cast<SVRulerMarginMarker*>(object))
            kind = kMarginMarkerKind;
        mClient->HandleRulerDoubleClick(kind);
        return nullptr;
    }
    if (!object) {
        const SVGenericRect<int> strip = GetPageStrip();
        // Only a press below the middle of the strip makes a tab: with the strip at y 5 and 19
        // high, y must be at least 15.
        if (!mTabWell || mTabStops.size() > kMostTabStops || at.y <= strip.y + strip.height / 2)
            return nullptr;
        // The new tab starts off the ruler, so if the drag never places it, DragEnded removes it
        // again.
        mTabs.push_back(std::make_unique<SVRulerTab>(*this, mTabWell->GetTabKind(), SVRulerTab::kOffRuler));
        return mTabs.back()->GetDragger(event);
    }
    // Moved to the end, the object is painted last, above the others, and is tried last by the
    // next search. The pointer was copied out earlier because erasing invalidates the iterator.
    mObjects.erase(hit);
    mObjects.push_back(object);
    return object->GetDragger(event);
}

void SVRuler::Draw(SVGraphics& graphics, const SVGenericRect<int>& dirty) {
    // A client whose text is gone answers a scale of 0: nothing can be placed.
    if (!mClient || GetPixelsPerInch() <= 0)
        return;
    if (mNeedsFullRefresh)
        Refresh();
    const SVGenericPoint<int> origin = GetOrigin();
    const SVGenericRect<int> area(dirty.x - origin.x, dirty.y - origin.y, dirty.width, dirty.height);
    std::unique_ptr<SVGraphics> offscreen = SVGraphics::CreateOffscreen(area);
    if (!offscreen)
        return;
    DrawBackground(*offscreen);
    DrawScale(*offscreen, area);
    // The loop walks a copy, so a change to the list while an object draws can't invalidate it.
    const std::vector<SVRulerObject*> objects = mObjects;
    for (SVRulerObject* object : objects)
        object->Draw(*offscreen);
    graphics.DrawOffscreen(*offscreen, area, dirty);
    // During a drag the Refresh above did nothing, so the request must stay pending.
    if (!IsDragging())
        mNeedsFullRefresh = false;
}

void SVRuler::DrawBackground(SVGraphics& graphics) {
    const SVGenericPoint<int> origin = GetOrigin();
    SVGenericRect<int> rect = GetRulerRect();
    rect.x -= origin.x;
    rect.y -= origin.y;
    FillAndFrame(graphics, rect, ThemeColor(sv::themes::kRulerBkgColor));
}

// Relies on Draw having checked that there is a client and the pixels per inch are above 0, since
// it divides by them. The margins are painted after the strip because the right one covers its
// end.
void SVRuler::DrawScale(SVGraphics& graphics, const SVGenericRect<int>& area) {
    const SVColor page = ThemeColor(sv::themes::kPageColor);
    const SVColor outline = ThemeColor(sv::themes::kRulerOutlineColor);
    const SVColor background = ThemeColor(sv::themes::kRulerBkgColor);
    const SVColor ink = ThemeColor(sv::themes::kTextColor);
    const SVGenericRect<int> rulerRect = GetRulerRect();
    const SVGenericRect<int> band = GetScaleBand();
    const SVGenericRect<int> strip = GetPageStrip();
    const int ppi = GetPixelsPerInch();
    const int half = static_cast<int>(ppi * 0.5);
    const int pageWidth = strip.width + half;

    FillAndFrame(graphics, strip, page);
    const int leftEdge = band.x + half;
    const int rightStart = band.x + pageWidth - half;
    FillAndFrame(graphics, SVGenericRect<int>(band.x, band.y, half + 1, band.height), outline);
    FillAndFrame(graphics, SVGenericRect<int>(rightStart, band.y, half + 1, band.height), outline);
    const SVPen edgePen(background, SVPen::kSolid);
    // Three lines side by side make each edge, growing outwards from the text area into the
    // margin.
    for (int k = 0; k < 3; ++k) {
        graphics.DrawLine(SVGenericPoint<int>(leftEdge - k, band.y), SVGenericPoint<int>(leftEdge - k, band.Bottom() - 1),
                          edgePen);
        graphics.DrawLine(SVGenericPoint<int>(rightStart + k, band.y),
                          SVGenericPoint<int>(rightStart + k, band.Bottom() - 1), edgePen);
    }

    // Eighths of an inch counted from the ruler's left end, each at trunc(ppi * n / 8) so that the
    // inches of the scale are those of the markers at any scale. Only the ticks whose marks can
    // reach the area are drawn, and none beyond the page's end.
    const long long step = std::max(1, ppi / 8);
    const long long end = static_cast<long long>(band.x) + pageWidth;
    // Starts one eighth early, because a number centred on a tick left of the area can reach into
    // it. At 72 pixels per inch, with the area at 100 and the band at 0, 800 / 72 - 1 gives index
    // 10, at pixel 90.
    const long long first = std::max(0LL, (static_cast<long long>(area.x) - band.x) * 8 / ppi - 1);
    const long long last = std::min(end, static_cast<long long>(area.Right()) + step);
    const SVPen tickPen(ink, SVPen::kSolid);
    const SVFontSpec font("Helvetica", 10, 0, ink, SVColor::White(), 0, 0, 0, 0, 0, 0, 0, "");
    for (long long index = first;; ++index) {
        // Worked out from the index, not by adding steps: at 90 pixels per inch a step is 11, and
        // eight of them would make an inch of 88. The wide type keeps the product from
        // overflowing.
        const long long wide = band.x + static_cast<long long>(ppi) * index / 8;
        if (wide > last)
            break;
        const int x = static_cast<int>(wide);
        const int eighth = static_cast<int>(index % 8);
        const long long inch = index / 8;
        // Ticks on the page's ends or the margin edges are left out, so the 0 is not written.
        const bool onEdge = x == band.x || x == leftEdge || x == rightStart || wide == end;
        if (!onEdge) {
            if (eighth == 0) {
                const std::string number = std::to_string(inch);
                const int height = graphics.MeasureText(number, font).height;
                // The box reaches one pixel less than a step to either side, so a number stays
                // clear of the neighbouring ticks' pixels.
                graphics.DrawTextInRect(number,
                                        SVGenericRect<int>(x - step + 1, band.y + (band.height - height) / 2,
                                                           2 * step - 1, height),
                                        SVParagraphSpec::kAlignCenter, font, false);
            } else if (eighth == 4) {
                graphics.DrawLine(SVGenericPoint<int>(x, band.y + 3), SVGenericPoint<int>(x, band.Bottom() - 3), tickPen);
            } else {
                graphics.DrawLine(SVGenericPoint<int>(x, band.y + 5),
                                  SVGenericPoint<int>(x, std::max(band.Bottom() - 5, band.y + 6)), tickPen);
            }
            if (eighth == 0 || eighth == 4)
                graphics.DrawLine(SVGenericPoint<int>(x, band.Bottom() + 1), SVGenericPoint<int>(x, band.Bottom() + 3),
                                  edgePen);
        }
    }
    if (mTabsEnabled)
        DrawDefaultTabMarks(graphics, rulerRect);
}

// Marks the multiples of the default spacing that lie beyond both the left indent and the last tab
// and before the right indent or page end. With spacing 0.5, left 1.5, last tab 2.5 and right 6,
// the marks run from 3 to 5.5 inches.
void SVRuler::DrawDefaultTabMarks(SVGraphics& graphics, const SVGenericRect<int>& rulerRect) {
    const double spacing = mClient->GetDefaultTabSpacing(sv::textinterface::range::SELECTION);
    // Written as a negation so that a spacing that is not a number also stops here.
    if (!(spacing > 0) || !mMarkers)
        return;
    const double right = mMarkers->right.GetPosition();
    const double left = mMarkers->left.GetPosition();
    double lastTab = SVRulerTab::kOffRuler;
    for (const auto& tab : mTabs)
        lastTab = std::max(lastTab, tab->GetPosition());
    const int ppi = GetPixelsPerInch();
    const double pageInches = static_cast<double>(mClient->GetPageRectInView().width) / ppi;
    const double end = std::min(right, pageInches);
    const SVPen pen(ThemeColor(sv::themes::kPageColor), SVPen::kSolid);
    const int top = GetPageStrip().Bottom() + 1;
    // At most one mark per pixel of the page.
    const int most = std::max(0, mClient->GetPageRectInView().width);
    for (int n = 0; n <= most && n * spacing < end; ++n) {
        const double position = n * spacing;
        if (position <= left || position <= lastTab)
            continue;
        const int x = ToRulerX(position);
        graphics.DrawLine(SVGenericPoint<int>(x, top), SVGenericPoint<int>(x, rulerRect.Bottom() - 3), pen);
    }
}
