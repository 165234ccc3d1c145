#pragma once

#include "core/text/colors/SVColor.h"

#include <QImage>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QGridLayout;

// One colour swatch of a colour palette: its title as its tool tip, its command as its tag,
// checked when its menu item is, a tint colour (black unless set) and an image (a colour's pill,
// or none). A click runs its target with the swatch.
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

private:
    int mTag;
    SVColor mTint = SVColor::Black();
    QImage mImage;
    Target mTarget;
};

// The palette of colour swatches that a context menu shows as its "Colors" entry: seven swatches
// a row, indented (indentCount: 1, or 2 beside checked text entries) so that they line up with
// the menu's text entries.
class SCColorPaletteViewController : public QWidget {
    Q_OBJECT

public:
    static constexpr int kColumns = 7;
    // Points of indent per indent count.
    static constexpr int kIndentStep = 10;

    explicit SCColorPaletteViewController(double indentCount, QWidget* parent = nullptr);

    // The palette takes the swatch.
    void AddSwatch(SCColorSwatch* swatch);
    double GetIndentCount() const { return mIndentCount; }
    int GetSwatchCount() const { return mCount; }
    // Seven swatches wide, two rows (less two points each) high at least, plus the indent.
    QSize sizeHint() const override;

private:
    double mIndentCount;
    QGridLayout* mGrid;
    int mCount = 0;
};
