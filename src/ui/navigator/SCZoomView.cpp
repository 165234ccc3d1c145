/*
 * Keeps a percentage pop-up, a slider and two step buttons on one value and passes that value to
 * the navigator's content. The slider holds the value: button presses and pop-up choices go
 * through SetZoom, which moves the slider and then calls UpdateZoomValues once, while a drag
 * reaches UpdateZoomValues through valueChanged. mUpdating marks slider moves made by the code
 * itself, so they are not reported a second time.
 */
#include "ui/navigator/SCZoomView.h"

#include "core/services/prefs/SVPreferences.h"
#include "model/tables/SVDynamicTable.h"
#include "ui/navigator/SCNavigatorContent.h"
#include "ui/navigator/SCNavigatorGuard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>

#include <cstdint>
#include <exception>
#include <iterator>

namespace {

QString PercentTitle(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

int StoredZoom()
{
    // The default stands when reading the preference throws before it sets a value.
    std::int32_t zoom = SVDynamicTable::kDefaultZoom;
    try {
        SVPreferences().GetIntFromData(SVDynamicTable::kZoomPreference, zoom);
    } catch (const std::exception&) {
        // Without preferences the control starts at the table's default.
    }
    return zoom;
}

} // namespace

SCZoomView::SCZoomView(QWidget* parent)
    : QWidget(parent), mPopUp(new QComboBox(this)), mSlider(new QSlider(Qt::Horizontal, this)),
      mMinus(new QToolButton(this)), mPlus(new QToolButton(this))
{
    setObjectName(QStringLiteral("zoomView"));
    for (const int preset : kPresets)
        mPopUp->addItem(PercentTitle(preset));
    mSlider->setRange(kMinimum, kMaximum);
    mSlider->setSingleStep(kStep);
    mSlider->setPageStep(kStep);
    mSlider->setTickInterval(kStep * 5);
    mSlider->setFixedWidth(90);
    mMinus->setText(QStringLiteral("\u2212"));
    mMinus->setToolTip(QStringLiteral("Zoom Out"));
    mPlus->setText(QStringLiteral("+"));
    mPlus->setToolTip(QStringLiteral("Zoom In"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addWidget(mPopUp);
    row->addWidget(mMinus);
    row->addWidget(mSlider);
    row->addWidget(mPlus);

    connect(mPlus, &QToolButton::clicked, this, [this] { sv::navigator::Guarded("zoom in", [this] { PlusClicked(); }); });
    connect(mMinus, &QToolButton::clicked, this,
            [this] { sv::navigator::Guarded("zoom out", [this] { MinusClicked(); }); });
    connect(mSlider, &QSlider::valueChanged, this, [this] {
        if (!mUpdating)
            sv::navigator::Guarded("zoom slider", [this] { UpdateZoomValues(); });
    });
    connect(mPopUp, &QComboBox::textActivated, this,
            [this](const QString& title) { sv::navigator::Guarded("zoom pop-up", [this, &title] { ZoomPopUpChanged(title); }); });

    // The stored zoom is put in without a report; ShowValue alone brings the pop-up in line, and
    // QSlider holds an out-of-range value within 50 to 300.
    mUpdating = true;
    mSlider->setValue(StoredZoom());
    mUpdating = false;
    ShowValue();
}

int SCZoomView::GetZoom() const
{
    return mSlider->value();
}

void SCZoomView::SetZoom(int percent)
{
    // QSlider clamps the percent, so the -1 of an unreadable title becomes 50. UpdateZoomValues
    // runs below even if the slider did not move.
    mUpdating = true;
    mSlider->setValue(percent);
    mUpdating = false;
    UpdateZoomValues();
}

void SCZoomView::PlusClicked()
{
    if (mSlider->value() == mSlider->maximum())
        return;
    // A step may overshoot and is clamped: from 295 it asks for 305 and lands on 300.
    SetZoom(mSlider->value() + kStep);
}

void SCZoomView::MinusClicked()
{
    if (mSlider->value() == mSlider->minimum())
        return;
    SetZoom(mSlider->value() - kStep);
}

void SCZoomView::ZoomPopUpChanged(const QString& title)
{
    SetZoom(LeadingNumber(title));
}

int SCZoomView::LeadingNumber(const QString& text)
{
    // " 125% " is trimmed and gives 125, and "-20%" gives -20; a lone sign, a text without leading
    // digits and a number too large for int give -1.
    const QString trimmed = text.trimmed();
    int end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    const int digits = end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    if (end == digits)
        return -1;
    bool ok = false;
    const int value = trimmed.left(end).toInt(&ok);
    return ok ? value : -1;
}

void SCZoomView::UpdateZoomValues()
{
    ShowValue();
    if (mContent)
        mContent->SetZoomLevel(mSlider->value());
}

void SCZoomView::ShowValue()
{
    const int value = mSlider->value();
    {
        const QSignalBlocker quiet(mPopUp);
        // The entry for a value outside the presets goes first. At 110 the list gains "110%" as
        // its tenth entry; a later 125 removes it and selects the preset at index 3.
        while (mPopUp->count() > static_cast<int>(std::size(kPresets)))
            mPopUp->removeItem(mPopUp->count() - 1);
        const QString title = PercentTitle(value);
        int index = mPopUp->findText(title);
        if (index < 0) {
            mPopUp->addItem(title);
            index = mPopUp->count() - 1;
        }
        mPopUp->setCurrentIndex(index);
    }
}
