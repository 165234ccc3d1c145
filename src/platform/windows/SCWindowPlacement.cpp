/*
 * Reads, sets and remembers window frames, and keeps windows inside the usable part of a screen.
 * Setting a frame runs through PlaceWindowFrame, which picks the screen with AvailableAreaFor and
 * then moves or shrinks the frame with KeepOnArea. Two event filters, both children of the window
 * they watch, add lasting behaviour: one fits the window with its decorations on show and resize,
 * the other stores its frame on hide and close. Only GetWindowFrame and SetWindowFrame flip the
 * vertical axis; the stored frames stay in Qt co-ordinates.
 */
#include "platform/windows/SCWindowPlacement.h"

#include "core/services/prefs/SVPreferences.h"
#include "platform/graphics/SCScreenGeometry.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

// The preferences, or none once they have been shut down.
std::unique_ptr<SVPreferences> Preferences() {
    // Only a logic_error is turned into a null result; other exceptions pass on to the caller.
    // Restore and Save both treat null as nothing to do.
    try {
        return std::make_unique<SVPreferences>();
    } catch (const std::logic_error&) {
        return nullptr;
    }
}

} // namespace

namespace sv::platform {

SVGenericRect<int> GetWindowFrame(const QWidget& window) {
    return TruncatedRect(FlipScreenRect(QRectF(window.geometry()), PrimaryScreenHeight()));
}

void SetWindowFrame(QWidget& window, const SVGenericRect<int>& frame) {
    const QRectF flipped = FlipScreenRect(QRectF(frame.x, frame.y, frame.width, frame.height), PrimaryScreenHeight());
    PlaceWindowFrame(window, flipped.toRect());
}

void PlaceWindowFrame(QWidget& window, const QRect& frame) {
    window.setGeometry(KeepOnArea(frame, AvailableAreaFor(frame)));
}

// The size is cut first, so the upper bound of each clamp cannot fall below its lower one, which
// std::clamp requires. With an area of 1000 by 800 at (0, 0), a 300 by 200 frame at (900, -50)
// ends at (700, 0) with its size unchanged.
QRect KeepOnArea(const QRect& frame, const QRect& area) {
    if (area.isEmpty())
        return frame;
    const int width = std::min(frame.width(), area.width());
    const int height = std::min(frame.height(), area.height());
    const int x = std::clamp(frame.x(), area.x(), area.x() + area.width() - width);
    const int y = std::clamp(frame.y(), area.y(), area.y() + area.height() - height);
    return QRect(x, y, width, height);
}

QRect AvailableAreaFor(const QRect& frame) {
    const QScreen* best = nullptr;
    long long bestCover = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        // Cover is measured on the whole screen, panels included; only the result leaves the
        // panels out. On a tie the screen listed first wins, because a later one must cover
        // strictly more.
        const QRect cover = screen->geometry().intersected(frame);
        const long long area = cover.isEmpty() ? 0 : static_cast<long long>(cover.width()) * cover.height();
        if (area > bestCover) {
            bestCover = area;
            best = screen;
        }
    }
    if (!best)
        best = QGuiApplication::primaryScreen();
    return best ? best->availableGeometry() : QRect();
}

namespace {

// Fits its window, decorations included, into the available area of the window's screen.
class WholeOnScreen : public QObject {
public:
    explicit WholeOnScreen(QWidget& window) : QObject(&window), mWindow(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Fit resizes the window itself, and the flag stops that resize from starting another fit.
        // The filter returns false so that the window still handles the event.
        if (watched == &mWindow && !mFitting && (event->type() == QEvent::Show || event->type() == QEvent::Resize))
            Fit();
        return false;
    }

private:
    void Fit() {
        if (mWindow.isFullScreen() || mWindow.isMaximized() || mWindow.isMinimized())
            return;
        const QRect area = AvailableAreaFor(mWindow.frameGeometry());
        if (area.isEmpty())
            return;
        const QRect inner = mWindow.geometry();
        const QRect outer = mWindow.frameGeometry();
        // The decorations the window manager added (none before the window is first shown).
        const int extraWidth = std::max(0, outer.width() - inner.width());
        const int extraHeight = std::max(0, outer.height() - inner.height());
        // The window is resized by its inner size, so the decorations come off the area first.
        // With an area of 1000 by 800 and decorations of 10 and 30, an inner size of 1200 by 700
        // becomes 990 by 700, and the outer frame 1000 by 730.
        const int width = std::min(inner.width(), area.width() - extraWidth);
        const int height = std::min(inner.height(), area.height() - extraHeight);
        if (width <= 0 || height <= 0)
            return;
        // Contents that need more room than the area has are cut at the window's edge: left to
        // its layout, the window would grow back to their size at once, and each fit would bring
        // the next resize, for ever.
        if (QLayout* layout = mWindow.layout()) {
            const QSize least = layout->minimumSize();
            if ((least.width() > width || least.height() > height) &&
                layout->sizeConstraint() == QLayout::SetDefaultConstraint)
                layout->setSizeConstraint(QLayout::SetNoConstraint);
        }
        // The size already fits here, so KeepOnArea changes at most the position.
        const QRect kept = KeepOnArea(QRect(outer.topLeft(), QSize(width + extraWidth, height + extraHeight)), area);
        if (kept.size() == outer.size() && kept.topLeft() == outer.topLeft())
            return;
        mFitting = true;
        // The minimum goes down before the resize, since Qt does not make a widget smaller than
        // its minimum size.
        const QSize minimum = mWindow.minimumSize();
        mWindow.setMinimumSize(std::min(minimum.width(), width), std::min(minimum.height(), height));
        mWindow.resize(width, height);
        mWindow.move(kept.topLeft());
        mFitting = false;
    }

    QWidget& mWindow;
    bool mFitting = false;
};

} // namespace

// Nothing is fitted at the call itself: a window already on screen waits for its next show or
// resize event.
void KeepWholeOnScreen(QWidget& window) {
    // One watcher a window, however often it is asked for.
    static constexpr char kWatched[] = "scrivoraKeptWholeOnScreen";
    if (window.property(kWatched).toBool())
        return;
    window.setProperty(kWatched, true);
    new WholeOnScreen(window);
}

void CentreWindow(QWidget& window) {
    const QRect frame = window.geometry();
    const QRect area = AvailableAreaFor(frame);
    if (area.isEmpty())
        return;
    // A frame larger than the area sticks out on both sides once centred; PlaceWindowFrame then
    // shrinks it.
    QRect centred = frame;
    centred.moveCenter(area.center());
    PlaceWindowFrame(window, centred);
}

} // namespace sv::platform

// Construction only starts the watching; the stored frame comes back when Restore is called.
SCFrameAutosave::SCFrameAutosave(QWidget& window, const std::string& name)
    : QObject(&window), mWindow(window), mName(name) {
    window.installEventFilter(this);
}

bool SCFrameAutosave::Restore() {
    const std::unique_ptr<SVPreferences> preferences = Preferences();
    if (!preferences || !preferences->HasKey(GetKey()))
        return false;
    SVPreferences::Rect frame;
    preferences->GetWindowFrame(GetKey(), frame);
    // A stored frame without a positive width and height counts as none, and the window stays as
    // it is.
    if (frame.width <= 0 || frame.height <= 0)
        return false;
    sv::platform::PlaceWindowFrame(mWindow, QRect(frame.x, frame.y, frame.width, frame.height));
    return true;
}

void SCFrameAutosave::Save() {
    if (const std::unique_ptr<SVPreferences> preferences = Preferences()) {
        const QRect frame = mWindow.geometry();
        preferences->SetWindowFrame(GetKey(), SVPreferences::Rect(frame.x(), frame.y(), frame.width(), frame.height()));
    }
}

bool SCFrameAutosave::eventFilter(QObject* watched, QEvent* event) {
    // Closing a visible window brings a Close and then a Hide event, so Save can run twice; the
    // later write replaces the earlier one.
    if (watched == &mWindow && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
        Save();
    return false;
}
