/*
 * Asks for two offsets in inches, which the caller passes in at construction and reads back after
 * the dialog closes. Both fields share one helper, so their limits and precision agree.
 */
#include "ui/panes/cards/SCPrintCardsAdjustmentDialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QDoubleSpinBox* AdjustmentField(QWidget* parent, const char* name, double value)
{
    auto* field = new QDoubleSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setDecimals(2);
    // The range must be set before the value: a spin box starts at 0 to 99.99 and would turn -0.5
    // into 0. Values outside two inches either way are clamped, so 2.5 becomes 2.00, and 0.126 is
    // rounded to 0.13.
    field->setRange(-2.0, 2.0);
    field->setSingleStep(0.05);
    field->setValue(value);
    return field;
}

} // namespace

SCPrintCardsAdjustmentDialog::SCPrintCardsAdjustmentDialog(QWidget* parent, double horizontal, double vertical)
    : QDialog(parent),
      mHorizontal(AdjustmentField(this, "horizontalAdjustment", horizontal)),
      mVertical(AdjustmentField(this, "verticalAdjustment", vertical))
{
    setWindowTitle(QString::fromLatin1(kTitle));
    auto* layout = new QVBoxLayout(this);
    auto* info = new QLabel(tr("Moves the three cards on the sheet, in inches (right and down are positive)."), this);
    info->setObjectName(QStringLiteral("infoLabelText"));
    info->setWordWrap(true);
    layout->addWidget(info);
    auto* form = new QFormLayout;
    form->addRow(tr("Horizontal:"), mHorizontal);
    form->addRow(tr("Vertical:"), mVertical);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("okButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancelButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

double SCPrintCardsAdjustmentDialog::GetHorizontalAdjustment() const
{
    // Answers what the field holds however the dialog was closed, so the caller must tell OK from
    // Cancel by the dialog's result.
    return mHorizontal->value();
}

double SCPrintCardsAdjustmentDialog::GetVerticalAdjustment() const
{
    return mVertical->value();
}

QString SCPrintCardsAdjustmentDialog::FormatValue(double value)
{
    // Two decimals at all times: 0.5 gives 0.50 and -1.25 stays -1.25.
    return QString::asprintf("%1.2f", value);
}
