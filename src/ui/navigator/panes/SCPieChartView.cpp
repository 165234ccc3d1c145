/*
 * Draws nested pie charts with QPainter, leaving slice labels until last. A repaint runs Render,
 * which walks the rings from the outside in and halves the radius after each non-empty one, so a
 * later pie covers the middle of the one before. DrawRing paints one ring and, for two or more
 * slices, hands back a function that draws its labels; Render calls these after the last ring. A
 * ring of one slice, or a chart without slices, becomes a hollow ring with text inside.
 */
#include "ui/navigator/panes/SCPieChartView.h"

#include "model/navigator/characters/SVNavCharactersController.h"
#include "platform/convert/SCColorConversion.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The top of the circle, as angles count from the right. Slice angles therefore run from 90 to
// 450, which LabelRotation relies on.
constexpr double kStartAngle = 90.0;

// Keeps the centre and radius of its own ring, because Render has moved on to smaller radii by the
// time the label is drawn.
struct Label {
    QString text;
    double midAngle;
    double radius;
    QPointF centre;
    double fontSize;
};

QFont ChartFont(double size)
{
    QFont font = QApplication::font();
    font.setPointSizeF(size);
    return font;
}

double SystemFontSize()
{
    // The point size is -1 for a font sized in pixels, and 12 then takes its place.
    const QFont font = QApplication::font();
    return font.pointSizeF() > 0 ? font.pointSizeF() : 12.0;
}

QRectF Square(QPointF centre, double radius)
{
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// The slices counter-clockwise from the top, each filled in its colour and outlined in black;
// with labels, each slice's label is collected at its mid angle.
void DrawSlices(QPainter& painter, const SVPieChartRing& slices, QPointF centre, double radius, double sum,
                double labelRadius, bool showUnassigned, std::vector<Label>* labels)
{
    double start = kStartAngle;
    for (const SVPieChartValue& slice : slices) {
        if (slice.value == 0)
            continue;
        const double sweep = slice.value * 360.0 / sum;
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(sv::platform::ToQColor(slice.color));
        // drawPie takes sixteenths of a degree: 25 of 100 sweeps 90 degrees, passed as 1440. The
        // running start keeps its fraction, so rounding does not add up from slice to slice.
        painter.drawPie(Square(centre, radius), static_cast<int>(std::lround(start * 16)),
                        static_cast<int>(std::lround(sweep * 16)));
        if (labels) {
            const QString text = SCPieChartView::SliceLabel(slice, sum, showUnassigned);
            if (!text.isEmpty())
                labels->push_back({text, start + sweep / 2, labelRadius, centre, SystemFontSize()});
        }
        start += sweep;
    }
}

// A text centred on the point, measured within 200 by 100 points (a text wider than that wraps).
void DrawCentredText(QPainter& painter, const QString& text, QPointF point, double fontSize, double rotation)
{
    const QFont font = ChartFont(fontSize);
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    const int flags = Qt::AlignCenter | (width > 200 ? Qt::TextWordWrap : 0);
    const QRectF bounds = width > 200 ? metrics.boundingRect(QRectF(0, 0, 200, 100), flags, text)
                                      : QRectF(0, 0, width, metrics.height());
    painter.save();
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Moving the origin first makes the text turn about its own centre.
    painter.translate(point);
    // Turns are counter-clockwise on screen.
    painter.rotate(-rotation);
    painter.drawText(QRectF(-bounds.width() / 2, -bounds.height() / 2, bounds.width(), bounds.height()), flags, text);
    painter.restore();
}

} // namespace

SCPieChartView::SCPieChartView(QWidget* parent) : QWidget(parent) {}

void SCPieChartView::SetValues(const Rings& rings)
{
    mValues = rings;
    update();
}

QString SCPieChartView::SliceLabel(const SVPieChartValue& slice, double sum, bool showUnassigned)
{
    // Each share is rounded by itself, so labels need not add up to 100: three equal slices show
    // 33% each.
    const long percent = sum != 0 ? std::lround(slice.value * 100.0 / sum) : 0;
    if (!slice.label.empty())
        return QString::fromStdString(slice.label) + QStringLiteral(":%1%").arg(percent);
    return showUnassigned ? QStringLiteral("*%1%").arg(percent) : QString();
}

double SCPieChartView::LabelRotation(double midAngle)
{
    // From 90 to 270 is the left half, where text along the radius would be upside down. 180
    // becomes 360, level text; 300 stays as it is.
    return midAngle > 0 && midAngle < 270 ? midAngle + 180 : midAngle;
}

void SCPieChartView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    Render(painter, size());
}

void SCPieChartView::Render(QPainter& painter, const QSizeF& size) const
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    double radius = std::min(size.width() / 2, size.height() / 2) - 10;
    // With two rings in 220 by 220, the outer radius is 100 and its labels sit at 80, clear of the
    // inner pie of radius 50. A single ring passes 0, and DrawRing then chooses two thirds of the
    // radius.
    double labelRadius = mValues.size() >= 2 ? 4 * radius / 5 : 0;
    std::vector<LabelDrawer> labels;
    bool drawn = false;
    for (const SVPieChartRing& ring : mValues) {
        if (ring.empty())
            continue;
        labels.push_back(DrawRing(painter, size, ring, centre, radius, labelRadius));
        drawn = true;
        radius /= 2;
        labelRadius = radius / 2;
    }
    if (!drawn)
        DrawRing(painter, size, SVPieChartRing(), centre, radius, labelRadius);
    // Rings without slice labels return an empty function, which must not be called.
    for (const LabelDrawer& draw : labels)
        if (draw)
            draw(painter);
}

SCPieChartView::LabelDrawer SCPieChartView::DrawRing(QPainter& painter, const QSizeF& size, SVPieChartRing ring,
                                                     QPointF centre, double radius, double labelRadius) const
{
    if (labelRadius < 1)
        labelRadius = 2 * radius / 3;
    if (ring.size() >= 2) {
        double sum = 0;
        for (const SVPieChartValue& slice : ring)
            sum += slice.value;
        if (sum <= 0)
            return nullptr;
        std::vector<Label> labels;
        DrawSlices(painter, ring, centre, radius, sum, labelRadius, mShowUnassignedLabel,
                   mDrawLabel ? &labels : nullptr);
        const bool angled = mShouldAngleLabel;
        // The labels are captured by copy, because the local list is gone when Render calls this.
        return [labels, angled](QPainter& target) {
            for (const Label& label : labels) {
                const double radians = label.midAngle * std::numbers::pi / 180.0;
                const QPointF point(label.centre.x() + label.radius * std::cos(radians),
                                    label.centre.y() - label.radius * std::sin(radians));
                DrawCentredText(target, label.text, point, label.fontSize,
                                angled ? LabelRotation(label.midAngle) : 0.0);
            }
        };
    }
    // A percentage, or nothing: a ring of the outer fifth with the share (or "No Data") inside.
    const SVColor& grey = SVNavCharactersController::GetUnassignedColor();
    QString text = QStringLiteral("No Data");
    SVPieChartRing slices{SVPieChartValue(grey, std::string(), 100)};
    if (ring.size() == 1) {
        const double value = ring.front().value;
        // The lone value is taken as a percentage. At 30, grey sweeps 252 degrees
        // counter-clockwise from the top, so the coloured 108 degrees end at the top.
        slices = {SVPieChartValue(grey, std::string(), 100 - value), ring.front()};
        text = QStringLiteral("%1%").arg(std::lround(value));
    }
    painter.save();
    // Odd-even filling makes the circle a hole in the rectangle, so the slices show only outside
    // it. The clip must be lifted again before the text is drawn in that hole.
    QPainterPath clip;
    clip.setFillRule(Qt::OddEvenFill);
    clip.addRect(QRectF(QPointF(0, 0), size));
    clip.addEllipse(centre, 4 * radius / 5, 4 * radius / 5);
    painter.setClipPath(clip);
    DrawSlices(painter, slices, centre, radius, 100, labelRadius, false, nullptr);
    painter.restore();
    DrawCentredText(painter, text, centre, SystemFontSize() * 1.5, 0);
    return nullptr;
}
