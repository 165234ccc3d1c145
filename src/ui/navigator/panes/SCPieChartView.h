#pragma once

#include "model/navigator/characters/SVPieChartValue.h"

#include <QWidget>

#include <functional>
#include <vector>

class QPainter;

// One chart of the characters pane: one or two rings of slices, the first ring outermost. A ring
// of one slice is a percentage (a ring with that share filled and the number in the middle); a
// chart with nothing to show draws a grey ring saying "No Data". Slice labels are drawn after
// every slice, so that no slice covers one.
class SCPieChartView : public QWidget {
public:
    using Rings = std::vector<SVPieChartRing>;

    explicit SCPieChartView(QWidget* parent = nullptr);

    void SetValues(const Rings& rings);
    const Rings& GetValues() const { return mValues; }
    // Slices without a label show "*" and their share.
    void SetShowUnassignedLabel(bool show) { mShowUnassignedLabel = show; }
    // Labels turn along their radius.
    void SetShouldAngleLabel(bool angle) { mShouldAngleLabel = angle; }
    void SetDrawLabel(bool draw) { mDrawLabel = draw; }
    bool ShouldAngleLabel() const { return mShouldAngleLabel; }

    // Draws the chart into a rectangle of the size, origin at the top left.
    void Render(QPainter& painter, const QSizeF& size) const;

    // The label of a slice: "label:NN%", "*NN%" for an unlabelled one (when shown), else empty.
    static QString SliceLabel(const SVPieChartValue& slice, double sum, bool showUnassigned);
    // The turn of a label at a mid angle (degrees, counter-clockwise from the right): labels on
    // the left half read left to right too.
    static double LabelRotation(double midAngle);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    using LabelDrawer = std::function<void(QPainter&)>;

    LabelDrawer DrawRing(QPainter& painter, const QSizeF& size, SVPieChartRing ring, QPointF centre, double radius,
                         double labelRadius) const;

    Rings mValues;
    bool mShowUnassignedLabel = true;
    bool mShouldAngleLabel = true;
    bool mDrawLabel = true;
};
