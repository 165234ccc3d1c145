#include "ui/printing/SCDocumentMarginsPage.h"

#include "core/strings/SVMeasurement.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/pages/SVPaper.h"

#include <QComboBox>
#include <QDoubleSpinBox>

#include <cmath>

namespace {

constexpr double kMaximumInches = 9.0;
constexpr double kStepInches = 0.125;
constexpr int kDecimals = 3;

} // namespace

SCDocumentMarginsPage::SCDocumentMarginsPage(SVMultiPageText& text, const Controls& controls)
    : SVDocumentMarginsPage(text), mControls(controls) {
    for (QDoubleSpinBox* stepper : {mControls.top, mControls.bottom, mControls.header, mControls.footer})
        SetUpStepper(*stepper);
    SetPointsValue(*mControls.bottom, text.GetBottomMargin());
    SetPointsValue(*mControls.top, text.GetTopMargin());
    SetPointsValue(*mControls.footer, text.GetFooterMargin());
    SetPointsValue(*mControls.header, text.GetHeaderMargin());
    mControls.paper->clear();
    for (const SVPaper& paper : SVPaper::GetTable())
        mControls.paper->addItem(QString::fromStdString(paper.name));
    mControls.paper->setCurrentIndex(mControls.paper->findText(QString::fromStdString(text.GetPaperName())));
}

void SCDocumentMarginsPage::SetUpStepper(QDoubleSpinBox& stepper) {
    stepper.setRange(0.0, kMaximumInches);
    stepper.setSingleStep(kStepInches);
    stepper.setDecimals(kDecimals);
    stepper.setWrapping(false);
    stepper.setSuffix(QStringLiteral("\u2033"));
}

int SCDocumentMarginsPage::PointsValue(const QDoubleSpinBox& stepper) {
    SVMeasurement inches;
    inches.SetValue(stepper.value());
    return static_cast<int>(std::lround(inches.GetPoints()));
}

void SCDocumentMarginsPage::SetPointsValue(QDoubleSpinBox& stepper, int points) {
    SVMeasurement inches;
    inches.SetPoints(points);
    stepper.setValue(inches.GetValue());
}

int SCDocumentMarginsPage::GetTopMargin() const { return PointsValue(*mControls.top); }
int SCDocumentMarginsPage::GetBottomMargin() const { return PointsValue(*mControls.bottom); }
int SCDocumentMarginsPage::GetHeaderMargin() const { return PointsValue(*mControls.header); }
int SCDocumentMarginsPage::GetFooterMargin() const { return PointsValue(*mControls.footer); }

std::string SCDocumentMarginsPage::GetPaperTypeName() const {
    return mControls.paper->currentIndex() < 0 ? std::string() : mControls.paper->currentText().toStdString();
}
