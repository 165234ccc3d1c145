#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A decorated surface drawn as a round button with a soft shadow and its image: it is never
// enabled (enabling it, directly or through its parents, leaves it disabled), so a click does
// nothing; while the pointer is over it the cursor is the arrow, the one before comes back when
// it leaves, and its tool tip is its description.
class SCCircularShadowButton : public QWidget {
    Q_OBJECT
public:
    explicit SCCircularShadowButton(QWidget* parent = nullptr);

    // Leaves the button disabled, whatever the value.
    void setEnabled(bool) {}
    // The tool tip, or the empty string.
    QString Description() const { return toolTip(); }

    void SetImage(const QImage& image);
    const QImage& GetImage() const { return mImage; }
    void SetFillColor(const QColor& colour);
    bool IsPointerInside() const { return mPointerInside; }

    QSize sizeHint() const override { return {44, 44}; }

protected:
    void changeEvent(QEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QImage mImage;
    QColor mFill;
    bool mPointerInside = false;
};

// An image view that paints nothing at all, whatever image it holds.
class SCCircularShadowButtonImageView : public QWidget {
    Q_OBJECT
public:
    explicit SCCircularShadowButtonImageView(QWidget* parent = nullptr);

    void SetImage(const QImage& image) { mImage = image; }
    const QImage& GetImage() const { return mImage; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage mImage;
};
