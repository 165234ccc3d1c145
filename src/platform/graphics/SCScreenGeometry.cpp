/*
 * Converts rectangles between Qt's screen co-ordinates and the core's, and writes window frames as
 * text and reads them back. Screen frames are flipped about the primary screen's height first and
 * truncated to integers after. The text form counts y downward from the top edge of the desktop
 * bounds, so a frame comes back in the same place only while the screens given for reading have
 * the same top edge as those given for writing.
 */
#include "platform/graphics/SCScreenGeometry.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <charconv>

namespace sv::platform {

QRectF FlipScreenRect(const QRectF& rect, double primaryScreenHeight) {
    // With a primary height of 1080, y 100 and height 200 give 1080 - 300 = 780, and flipping that
    // gives 100 again.
    return QRectF(rect.x(), primaryScreenHeight - (rect.y() + rect.height()), rect.width(), rect.height());
}

double PrimaryScreenHeight() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

SVGenericRect<int> UsableScreenRect(const QScreen& screen) {
    return TruncatedRect(FlipScreenRect(QRectF(screen.availableGeometry()), PrimaryScreenHeight()));
}

SVGenericRect<int> TruncatedRect(const QRectF& rect) {
    // The casts cut toward zero, so -0.5 becomes 0, not -1.
    return {static_cast<int>(rect.x()), static_cast<int>(rect.y()), static_cast<int>(rect.width()),
            static_cast<int>(rect.height())};
}

SVGenericRect<int> DesktopBounds(const std::vector<SVGenericRect<int>>& frames, bool belowMenuBar) {
    int left = 0, top = 0, width = 10, height = 10;
    for (const SVGenericRect<int>& frame : frames) {
        const int newLeft = std::min(left, frame.x);
        // left + width is still the old right edge here, so left may change only afterwards. A
        // frame {-1920, 0, 1920, 1080} takes the starting {0, 0, 10, 10} to left -1920 and width
        // 10 + 1920 = 1930.
        width = std::max(left + width, frame.x + frame.width) - newLeft;
        left = newLeft;
        const int newTop = std::min(top, frame.y);
        height = std::max(top + height, frame.y + frame.height) - newTop;
        top = newTop;
    }
    if (belowMenuBar)
        height -= 22;
    return {left, top, width, height};
}

std::vector<SVGenericRect<int>> CoreScreenFrames(const std::vector<QRect>& qtFrames, double primaryScreenHeight) {
    std::vector<SVGenericRect<int>> frames;
    for (const QRect& frame : qtFrames)
        frames.push_back(TruncatedRect(FlipScreenRect(QRectF(frame), primaryScreenHeight)));
    return frames;
}

std::vector<SVGenericRect<int>> CurrentCoreScreenFrames() {
    std::vector<QRect> frames;
    if (QGuiApplication::instance())
        for (const QScreen* screen : QGuiApplication::screens())
            frames.push_back(screen->geometry());
    return CoreScreenFrames(frames, PrimaryScreenHeight());
}

std::string WindowFrameText(const SVGenericRect<int>& frame, const std::vector<SVGenericRect<int>>& screens) {
    const SVGenericRect<int> desktop = DesktopBounds(screens, false);
    SVGenericRect<int> holder;
    if (!screens.empty())
        holder = screens.front();
    for (const SVGenericRect<int>& screen : screens) {
        // The far edges are exclusive: an origin at x 1920 belongs to the screen that starts
        // there, not to the one that ends there.
        if (frame.x >= screen.x && frame.x < screen.x + screen.width && frame.y >= screen.y &&
            frame.y < screen.y + screen.height) {
            holder = screen;
            break;
        }
    }
    std::string text;
    // On one screen {0, 0, 1920, 1080}, the frame {100, 200, 800, 600} stores y as 1080 - 200 -
    // 600 = 280.
    for (const int number : {frame.x, desktop.y + desktop.height - frame.y - frame.height, frame.width, frame.height,
                             holder.x, holder.y, holder.width, holder.height})
        text += std::to_string(number) + " ";
    return text;
}

SVGenericRect<int> WindowFrameFromText(const std::string& text, const std::vector<SVGenericRect<int>>& screens) {
    int numbers[4] = {0, 0, 0, 0};
    std::size_t at = 0;
    for (int& number : numbers) {
        while (at < text.size() && text[at] == ' ')
            ++at;
        const std::size_t end = std::min(text.find(' ', at), text.size());
        // A word that is no number, or overflows, leaves its 0 in place but still uses up its
        // position, since the scan moves on to the next blank either way.
        std::from_chars(text.data() + at, text.data() + end, number);
        at = end;
    }
    const SVGenericRect<int> desktop = DesktopBounds(screens, false);
    return {numbers[0], desktop.y + desktop.height - numbers[3] - numbers[1], numbers[2], numbers[3]};
}

} // namespace sv::platform
