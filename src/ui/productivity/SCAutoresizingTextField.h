#pragma once

#include <QLabel>

// A label whose font shrinks, a point at a time, until its text fits its width; it never grows
// back, and stops once the size is no longer above the minimum (5 points).
class SCAutoresizingTextField : public QLabel {
    Q_OBJECT
public:
    explicit SCAutoresizingTextField(QWidget* parent = nullptr);

    double GetMinFontSize() const { return mMinFontSize; }
    void SetMinFontSize(double size) { mMinFontSize = size; }
    // Shrinks the font for the text and width at hand.
    void FitFont();

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    double mMinFontSize = 5.0;
};
