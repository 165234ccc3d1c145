/*
 * Converts colours between the core's 16-bit channels and QColor, derives readable text colours,
 * and draws the colour swatches. PillForColor picks one of three drawing helpers by the colour's
 * value and keeps the result in a cache shared by all callers. That cache has no lock and is not
 * emptied here, so calls must not overlap on different threads.
 */
#include "platform/convert/SCColorConversion.h"

#include "core/text/colors/SVColor.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <map>
#include <unordered_map>

namespace sv::platform {
namespace {

// Maps 0 to 1 onto 0 to 65535. For example 0.5 gives 32767.5, a tie, which goes to the even 32768.
int ToChannel(float value) {
    // Rounded to the nearest, ties to even, as the platform's conversion does.
    return static_cast<int>(std::nearbyint(static_cast<float>(value * 65535.0f)));
}

struct ColorHash {
    std::size_t operator()(const SVColor& color) const { return color.Hash(); }
};
using PillCache = std::unordered_map<SVColor, std::map<double, std::map<double, QImage>>, ColorHash>;

PillCache& Pills() {
    static PillCache cache;
    return cache;
}

// Fraction 0 gives the first colour and 1 the second; alpha is mixed like the other channels.
QColor Blend(const QColor& from, const QColor& to, double fraction) {
    auto mix = [fraction](double a, double b) { return a + (b - a) * fraction; };
    return QColor::fromRgbF(static_cast<float>(mix(from.redF(), to.redF())),
                            static_cast<float>(mix(from.greenF(), to.greenF())),
                            static_cast<float>(mix(from.blueF(), to.blueF())),
                            static_cast<float>(mix(from.alphaF(), to.alphaF())));
}

// The colour picker's look for the invalid colour: a spectrum disc inside a grey ring.
void DrawPickerPill(QPainter& painter, const QRectF& bounds, double size, double padding) {
    // The extra point leaves room for the outline, half of whose width falls outside the shape.
    // Size 12 with padding 0 gives a disc 10 points wide.
    const double inset = padding + 1;
    const QRectF disc = bounds.adjusted(inset, inset, -inset, -inset);
    QConicalGradient spectrum(disc.center(), 0);
    // Seven stops for six hues: i % 6 brings the last stop back to hue 0, so the colours meet
    // without a seam where the circle closes.
    for (int i = 0; i <= 6; ++i)
        spectrum.setColorAt(i / 6.0, QColor::fromHsvF(static_cast<float>((i % 6) / 6.0), 1.0f, 1.0f));
    painter.setPen(Qt::NoPen);
    painter.setBrush(spectrum);
    painter.drawEllipse(disc);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(142, 142, 147), 1));
    painter.drawRoundedRect(disc, size / 2, size / 2);
}

// The no-colour value: a red slash through a grey circle.
void DrawNoColorPill(QPainter& painter, const QRectF& bounds, double padding) {
    const QRectF circle = bounds.adjusted(padding + 0.5, padding + 0.5, -padding - 0.5, -padding - 0.5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(142, 142, 147), 1));
    painter.drawEllipse(circle);
    painter.setPen(QPen(QColor(255, 59, 48), 1.5));
    // The distance from the corner of the circle's box to the circle along each axis, at 45
    // degrees, so the slash ends on the ring. For a width of 11 it is about 1.6.
    const double d = circle.width() * (1 - std::sqrt(0.5)) / 2;
    painter.drawLine(QPointF(circle.right() - d, circle.top() + d), QPointF(circle.left() + d, circle.bottom() - d));
}

void DrawColorPill(QPainter& painter, const QRectF& bounds, const SVColor& color, double size, double padding) {
    const double inset = padding + 1;
    const QRectF pill = bounds.adjusted(inset, inset, -inset, -inset);
    const QColor fill = ToQColor(color);
    // The outline is the fill at nine tenths of its brightness and stays opaque even when the fill
    // is translucent.
    const QColor stroke = QColor::fromRgbF(fill.redF() * 0.9f, fill.greenF() * 0.9f, fill.blueF() * 0.9f, 1.0f);
    QPainterPath path;
    path.addRoundedRect(pill, size / 2, size / 2);
    painter.fillPath(path, fill);
    painter.strokePath(path, QPen(stroke, 1));
}

} // namespace

QColor ToQColor(const SVColor& color) {
    QColor result = QColor::fromRgba64(static_cast<quint16>(color.GetRed()), static_cast<quint16>(color.GetGreen()),
                                       static_cast<quint16>(color.GetBlue()));
    // Alpha is set separately because the core holds it as a fraction, not as a 16-bit channel.
    result.setAlphaF(static_cast<float>(color.GetAlpha()));
    return result;
}

SVColor ToSVColor(const QColor& color) {
    if (!color.isValid())
        return SVColor::InvalidColor();
    const QColor rgb = color.spec() == QColor::Rgb || color.spec() == QColor::ExtendedRgb ? color : color.toRgb();
    SVColor result(ToChannel(rgb.redF()), ToChannel(rgb.greenF()), ToChannel(rgb.blueF()));
    result.SetAlpha(rgb.alphaF());
    return result;
}

QString ColorName(const SVColor& color) {
    return QString::fromStdString(color.GetName());
}

SVColor ColorFromName(const QString& name) {
    return SVColor::FromName(name.toStdString());
}

bool HasBrightnessGreaterThan(const QColor& color, double threshold) {
    const QColor rgb = color.toRgb();
    const double r = rgb.redF(), g = rgb.greenF(), b = rgb.blueF();
    // The weights add up to 1, so a grey measures as its own level: 0.75 grey gives about 0.75,
    // while pure blue gives only about 0.34.
    return std::sqrt(0.299 * r * r + 0.587 * g * g + 0.114 * b * b) >= threshold;
}

QColor ContrastColor(const QColor& color, bool flag) {
    const QColor darkGray = QColor::fromRgbF(1.0f / 3, 1.0f / 3, 1.0f / 3);
    if (flag)
        return Blend(color, darkGray, 0.7);
    // White becomes 1 + (1/3 - 1) × 0.2, about 0.87 grey; black falls through to the white blend
    // and becomes 0.7 grey.
    if (HasBrightnessGreaterThan(color, 0.75))
        return Blend(color, darkGray, 0.2);
    return Blend(color, Qt::white, 0.7);
}

QColor ColorFromHexString(const QString& text) {
    if (text.isNull())
        return QColor();
    bool ok = false;
    unsigned value = text.trimmed().toUInt(&ok, 16);
    if (!ok)
        value = 0;
    // "FF8000" gives red 255, green 128 and blue 0. Digits above the lowest six are masked off.
    return QColor::fromRgbF(static_cast<float>(((value >> 16) & 0xFF) / 255.0),
                            static_cast<float>(((value >> 8) & 0xFF) / 255.0),
                            static_cast<float>((value & 0xFF) / 255.0), 1.0f);
}

QImage PillForColor(const SVColor& color, double size, double padding) {
    // Indexing creates the entry when it is missing, and a null image marks one not drawn yet. The
    // reference stays valid while drawing because the helpers do not touch the cache.
    QImage& slot = Pills()[color][size][padding];
    if (!slot.isNull())
        return slot;
    // Two pixels per point: size 12 gives 24 pixels, painted in coordinates from 0 to 12. The
    // minimum of 1 keeps the image from being null, which would look like an empty slot.
    const int pixels = std::max(1, static_cast<int>(std::ceil(size * 2)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2.0);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is changed further and stored.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF bounds(0, 0, size, size);
        // The two special values are tested first, since they stand for a choice and not for a
        // colour to fill with.
        if (color == SVColor::InvalidColor())
            DrawPickerPill(painter, bounds, size, padding);
        else if (color == SVColor::NoColor())
            DrawNoColorPill(painter, bounds, padding);
        else
            DrawColorPill(painter, bounds, color, size, padding);
    }
    image.setText("Name", ColorName(color));
    slot = image;
    return slot;
}

} // namespace sv::platform
