#pragma once

#include "core/text/colors/SVColor.h"

#include <QImage>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QGridLayout;

// One colour swatch of a colour palette: its title as its tool tip, its command as its tag,
// checked when its menu item is, a tint colour (black unless set) and an image (a colour's pill,
// or none). A click runs its target with the swatch. While the pointer is over it, it shows its
// image ringed (RingedImage) and, when the pointer leaves, the image it showed before.
class SCColorSwatch : public QToolButton {
    Q_OBJECT

public:
    using Target = std::function<void(SCColorSwatch&)>;

    static constexpr int kWidth = 23;
    static constexpr int kHeight = 21;

    SCColorSwatch(const QString& title, int tag, bool checked, QWidget* parent = nullptr);

    int GetTag() const { return mTag; }
    const SVColor& GetTint() const { return mTint; }
    void SetTint(const SVColor& tint);
    // The image shown, at its own size (a null image shows none).
    const QImage& GetImage() const { return mImage; }
    void SetImage(const QImage& image);
    void SetTarget(Target target) { mTarget = std::move(target); }
    // The image shown now: the ringed one while the pointer is over the swatch.
    const QImage& GetShownImage() const { return mShown; }

    // A copy of the image with a one-point ring inside its edge (a circle for a square image):
    // in the accent colour for the current colour (checked), else in the neutral rollover
    // colour. Without an active window the copy stays unringed.
    QImage RingedImage() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Show(const QImage& image);

    int mTag;
    SVColor mTint = SVColor::Black();
    QImage mImage;
    QImage mShown;
    // What it showed before the pointer came in.
    QImage mOnImage;
    bool mHovered = false;
    Target mTarget;
};

// The palette of colour swatches that a context menu shows as its "Colors" entry: seven swatches
// a row, inset 24 points in all and shifted right by one 12-point step per indent count (1, or 2
// beside checked text entries), so that they line up with the menu's text entries: leading
// inset indentCount x 12, trailing (2 - indentCount) x 12.
class SCColorPaletteViewController : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColumns = 7;
    // Points of indent per indent count; the leading and trailing insets add up to two steps.
    static constexpr int kIndentStep = 12;
    static constexpr int kIndentSteps = 2;

    explicit SCColorPaletteViewController(double indentCount, QWidget* parent = nullptr);

    // The palette takes the swatch.
    void AddSwatch(SCColorSwatch* swatch);
    double GetIndentCount() const { return mIndentCount; }
    int GetSwatchCount() const { return mCount; }
    int GetLeadingInset() const;
    int GetTrailingInset() const;
    // Seven swatches wide, two rows (less two points each) high at least, plus the insets.
    QSize sizeHint() const override;

private:
    double mIndentCount;
    QGridLayout* mGrid;
    int mCount = 0;
};
