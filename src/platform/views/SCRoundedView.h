#pragma once

#include <QWidget>

// A view that paints a rounded panel (corner radius 15, the control background colour: the
// palette's base) behind its content when asked; otherwise it draws as a plain widget.
class SCRoundedView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool shouldDrawCustomCorners READ ShouldDrawCustomCorners WRITE SetShouldDrawCustomCorners)
public:
    static constexpr qreal kCornerRadius = 15;

    explicit SCRoundedView(QWidget* parent = nullptr);

    bool ShouldDrawCustomCorners() const { return mShouldDrawCustomCorners; }
    void SetShouldDrawCustomCorners(bool draw);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool mShouldDrawCustomCorners = false;
};
