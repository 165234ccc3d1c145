/*
 * Holds helpers that share no state: a write check, the usable screen area and a tinted, masked
 * image. The image is built from two pictures of equal pixel size, one for colour and one for
 * opacity, joined pixel by pixel.
 */
#include "platform/views/SCViewHelpers.h"

#include "core/text/colors/SVColor.h"
#include "platform/convert/SCColorConversion.h"
#include "platform/graphics/SCScreenGeometry.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <unistd.h>

namespace sv::platform {

bool IsWritableFSRef(const QString& path) {
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return false;
    // The system answers for the process's real user and for this moment only, so a later write
    // can still fail.
    return ::access(QFile::encodeName(path).constData(), W_OK) == 0;
}

SVGenericRect<int> GetMainScreenUsableRect() {
    const QScreen* screen = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? UsableScreenRect(*screen) : SVGenericRect<int>{};
}

QImage MakeTintedMaskedImage(const SVColor& color, const QImage& image, const QImage& mask) {
    if (image.isNull())
        return {};
    QImage result(image.size(), QImage::Format_ARGB32_Premultiplied);
    result.setDevicePixelRatio(image.devicePixelRatio());
    QColor fill = ToQColor(color);
    fill.setAlpha(255); // the colour's own alpha is not used: the fill is opaque
    result.fill(fill);
    {
        // The block ends the painter before the pixels are changed directly below.
        QPainter painter(&result);
        painter.drawImage(QRectF(QPointF(), image.deviceIndependentSize()), image);
    }
    // The mask's lightness over black, as an 8-bit opacity per pixel.
    QImage coverage(image.size(), QImage::Format_ARGB32_Premultiplied);
    // Black means opacity 0, so a null mask gives a fully transparent result.
    coverage.fill(Qt::black);
    if (!mask.isNull()) {
        QPainter painter(&coverage);
        painter.drawImage(coverage.rect(), mask);
    }
    coverage = coverage.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        const uchar* opacity = coverage.constScanLine(y);
        for (int x = 0; x < result.width(); ++x) {
            const int a = opacity[x];
            const QRgb pixel = line[x];
            // The format is premultiplied, so the colours shrink with the opacity: a red of 200 at
            // opacity 128 becomes 200 * 128 / 255 = 100.
            line[x] = qRgba(qRed(pixel) * a / 255, qGreen(pixel) * a / 255, qBlue(pixel) * a / 255, a);
        }
    }
    return result;
}

} // namespace sv::platform
