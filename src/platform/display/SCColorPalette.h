#pragma once

#include <QToolButton>
#include <QWidget>

#include <functional>

class QGridLayout;
class SVColor;

// One colour swatch of a context menu's colour palette: the colour's pill (18 points, padding 2),
// the item's title as its tool tip, its command as its tag, checked when the item is.
class SCColorSwatch : public QToolButton {
    Q_OBJECT

public:
    static constexpr int kWidth = 23;
    static constexpr int kHeight = 21;

    SCColorSwatch(const QString& title, const SVColor& color, int tag, bool checked, QWidget* parent = nullptr);

    int GetTag() const { return mTag; }

private:
    int mTag;
};

// The palette of colour swatches that a context menu shows as its "Colors" entry: seven swatches
// a row, indented (indentCount: 1, or 2 beside checked text entries) so that they line up with
// the menu's text entries. A click on a swatch runs the palette's choice with the swatch.
class SCColorPaletteViewController : public QWidget {
    Q_OBJECT

public:
    using Choice = std::function<void(SCColorSwatch&)>;

    static constexpr int kColumns = 7;
    // Points of indent per indent count.
    static constexpr int kIndentStep = 10;

    SCColorPaletteViewController(double indentCount, Choice choice, QWidget* parent = nullptr);

    void AddSwatch(SCColorSwatch* swatch);
    double GetIndentCount() const { return mIndentCount; }
    int GetSwatchCount() const { return mCount; }
    // Seven swatches wide, two rows (less two points each) high at least, plus the indent.
    QSize sizeHint() const override;

private:
    double mIndentCount;
    Choice mChoice;
    QGridLayout* mGrid;
    int mCount = 0;
};
