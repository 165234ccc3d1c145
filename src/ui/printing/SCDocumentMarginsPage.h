#pragma once

#include "model/pagination/dialogs/SVDocumentMarginsPage.h"

class QComboBox;
class QDoubleSpinBox;

// The margins tab's page over its controls: four steppers in inches (0 to 9, in eighths, shown
// with three decimals and the inch mark) and the paper pop-up of the known papers. Made over the
// text, it shows the text's margins and selects the text's paper.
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

private:
    Controls mControls;
};
