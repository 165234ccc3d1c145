#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;

// The row of the navigator's tool buttons, laid out left to right, on a white wash: 10 % white
// under a dark colour theme, 65 % white under the day theme.
class SCBackgroundAuxView : public QWidget {
    Q_OBJECT
public:
    explicit SCBackgroundAuxView(QWidget* parent = nullptr);

    QHBoxLayout* GetRow() const { return mRow; }
    // The wash of the theme: dark or not.
    static QColor BackgroundColor(bool dark);
    // Whether the current colour theme is not the day theme.
    static bool IsDarkTheme();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QHBoxLayout* mRow;
};
