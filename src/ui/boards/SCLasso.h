#pragma once

#include <QPoint>
#include <QRubberBand>

// The grey rubber band a board view shows while the writer drags out a selection. The first
// drag step starts it at the point (1 x 1); each later one spans the first point and the new one.
// Points are in the coordinates of the widget it lies on.
class SCLasso : public QRubberBand {
    Q_OBJECT

public:
    explicit SCLasso(QWidget* parent = nullptr);

    QPoint initialPoint() const { return mInitial; }
    void setInitialPoint(const QPoint& point) { mInitial = point; }
    bool isActive() const { return mActive; }
    // Ends the lasso: the next drag step starts a new one.
    void reset();
    void dragAt(const QPoint& point);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPoint mInitial;
    bool mActive = false;
};
