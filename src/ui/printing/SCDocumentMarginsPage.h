#pragma once

#include "model/pagination/dialogs/SVDocumentMarginsPage.h"

#include <QString>

class QComboBox;
class QDoubleSpinBox;

// The margins tab's page over its controls: four steppers in inches (0 to 9, in eighths, shown
// with three decimals and the inch mark) and the paper pop-up of the known papers. Made over the
// text, it shows the text's margins and selects the text's paper; a paper the list does not know
// gets a last row of its own, which keeps it.
class SCDocumentMarginsPage : public SVDocumentMarginsPage {
public:
    struct Controls {
        QDoubleSpinBox* top;
        QDoubleSpinBox* bottom;
        QDoubleSpinBox* header;
        QDoubleSpinBox* footer;
        QComboBox* paper;
    };

    SCDocumentMarginsPage(SVMultiPageText& text, const Controls& controls);

    int GetTopMargin() const override;
    int GetBottomMargin() const override;
    int GetHeaderMargin() const override;
    int GetFooterMargin() const override;
    std::string GetPaperTypeName() const override;

    // The stepper's settings.
    static void SetUpStepper(QDoubleSpinBox& stepper);
    // The stepper's value in whole points.
    static int PointsValue(const QDoubleSpinBox& stepper);
    // Shows the points in inches.
    static void SetPointsValue(QDoubleSpinBox& stepper, int points);
    // How a paper the list does not know is shown: its size in inches, after the paper's common
    // name when it has one ("US Legal (8.50 × 14.00 in)").
    static QString PaperLabel(double widthInches, double heightInches);

private:
    Controls mControls;
    int mKeptPaperRow = -1;
};
