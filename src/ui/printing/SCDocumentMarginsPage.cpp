/*
 * Shows a text's margins and paper in the dialog's controls and reads them back in the units the
 * text uses. The constructor copies from the text to the controls once; afterwards the getters
 * read the controls live, and nothing here writes to the text. Margins are whole points outside
 * and inches in the steppers.
 */
#include "ui/printing/SCDocumentMarginsPage.h"

#include "core/strings/SVMeasurement.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/galleytext/pages/SVPaper.h"

#include <QComboBox>
#include <QDoubleSpinBox>

#include <cmath>
#include <cstdlib>

namespace {

constexpr double kMaximumInches = 9.0;
constexpr double kStepInches = 0.125;
constexpr int kDecimals = 3;

} // namespace

SCDocumentMarginsPage::SCDocumentMarginsPage(SVMultiPageText& text, const Controls& controls)
    : SVDocumentMarginsPage(text), mControls(controls) {
    // The steppers are set up before they get values, because a QDoubleSpinBox rounds to its
    // decimals: with the default two, 0.125 inches would lose its last digit.
    for (QDoubleSpinBox* stepper : {mControls.top, mControls.bottom, mControls.header, mControls.footer})
        SetUpStepper(*stepper);
    SetPointsValue(*mControls.bottom, text.GetBottomMargin());
    SetPointsValue(*mControls.top, text.GetTopMargin());
    SetPointsValue(*mControls.footer, text.GetFooterMargin());
    SetPointsValue(*mControls.header, text.GetHeaderMargin());
    mControls.paper->clear();
    for (const SVPaper& paper : SVPaper::GetTable())
        mControls.paper->addItem(QString::fromStdString(paper.name));
    int current = mControls.paper->findText(QString::fromStdString(text.GetPaperName()));
    if (current < 0) {
        // A paper the list does not name (a file's Legal, an A4 a point off the list's) is shown
        // as its own last row, and choosing that row keeps it.
        mControls.paper->addItem(PaperLabel(text.GetPageWidth(), text.GetPageHeight()));
        current = mControls.paper->count() - 1;
        // Remembers the added row so that GetPaperTypeName does not report its label as a paper
        // name.
        mKeptPaperRow = current;
    }
    mControls.paper->setCurrentIndex(current);
}

// Sizes are compared in whole points, with one point of slack on each side. 8.27 by 11.69 inches
// rounds to 595 by 842 and gives "A4 (8.27 × 11.69 in)". Width and height are not swapped, so 14
// by 8.5 inches matches no name and shows its size alone.
QString SCDocumentMarginsPage::PaperLabel(double widthInches, double heightInches) {
    struct Named {
        const char* name;
        int width, height; // points
    };
    static constexpr Named kNamed[] = {
        {"US Letter", 612, 792}, {"US Legal", 612, 1008}, {"A4", 595, 842}, {"A5", 420, 595}, {"Tabloid", 792, 1224}};
    const long width = std::lround(widthInches * 72.0);
    const long height = std::lround(heightInches * 72.0);
    const QString size = QStringLiteral("%1 \u00d7 %2 in").arg(widthInches, 0, 'f', 2).arg(heightInches, 0, 'f', 2);
    for (const Named& named : kNamed)
        if (std::abs(width - named.width) <= 1 && std::abs(height - named.height) <= 1)
            return QStringLiteral("%1 (%2)").arg(QString::fromLatin1(named.name), size);
    return size;
}

void SCDocumentMarginsPage::SetUpStepper(QDoubleSpinBox& stepper) {
    stepper.setRange(0.0, kMaximumInches);
    stepper.setSingleStep(kStepInches);
    stepper.setDecimals(kDecimals);
    stepper.setWrapping(false);
    stepper.setSuffix(QStringLiteral("\u2033"));
}

// Rounds to the nearest point, since three decimals rarely hit one exactly. At 72 points to the
// inch, 50 points show as 0.694, which is 49.968 points; cutting off the fraction would give 49.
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

// An empty name stands for no selection and for the row added for an unlisted paper. Other rows
// answer with their text, which is the name from the paper table.
std::string SCDocumentMarginsPage::GetPaperTypeName() const {
    const int row = mControls.paper->currentIndex();
    return row < 0 || row == mKeptPaperRow ? std::string() : mControls.paper->currentText().toStdString();
}
