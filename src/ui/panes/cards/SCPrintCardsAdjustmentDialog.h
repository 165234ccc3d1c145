#pragma once

#include <QDialog>

class QDoubleSpinBox;

// The printer adjustment of the three-cards layout: a horizontal and a vertical shift in inches,
// each shown with two decimals. OK keeps the values for the print-cards sheet that opened it;
// Cancel keeps nothing.
class SCPrintCardsAdjustmentDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr char kTitle[] = "Printer Adjustment";

    // Shows the values given.
    SCPrintCardsAdjustmentDialog(QWidget* parent, double horizontal, double vertical);

    double GetHorizontalAdjustment() const;
    double GetVerticalAdjustment() const;
    QDoubleSpinBox* GetHorizontalField() const { return mHorizontal; }
    QDoubleSpinBox* GetVerticalField() const { return mVertical; }
    // The value as the fields show it ("%1.2f").
    static QString FormatValue(double value);

private:
    QDoubleSpinBox* mHorizontal;
    QDoubleSpinBox* mVertical;
};
