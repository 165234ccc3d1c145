#pragma once

#include <QPalette>
#include <QScrollArea>

// A scroll area that paints a rounded panel (corner radius 15, the control background colour:
// the palette's base) over its whole bounds when asked, and then gives its viewport the panel's
// colour and the same rounded corners, so that the content shows inside the panel's corners.
// Otherwise it draws as a plain scroll area.
class SCRoundedScrollView : public QScrollArea {
    Q_OBJECT
    Q_PROPERTY(bool shouldDrawCustomCorners READ ShouldDrawCustomCorners WRITE SetShouldDrawCustomCorners)
public:
    static constexpr qreal kCornerRadius = 15;

    explicit SCRoundedScrollView(QWidget* parent = nullptr);

    bool ShouldDrawCustomCorners() const { return mShouldDrawCustomCorners; }
    void SetShouldDrawCustomCorners(bool draw);

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void RoundViewport();

    bool mShouldDrawCustomCorners = false;
    QPalette::ColorRole mViewportRole = QPalette::Window;
};
