/*
 * Ties one suggested response to a pill button that fills the widget. SetResponse stores the text
 * and passes it on as the represented object, which titles the button; a click goes through
 * BtnClicked to the delegate. The button is held by a QPointer, which turns null when the button
 * is deleted, so its uses are guarded by a null test.
 */
#include "ui/widgets/SCSuggestedResponseCollectionViewItem.h"

#include "ui/productivity/SCPillButton.h"

#include <QFontDatabase>
#include <QResizeEvent>

// SCSuggestedResponsesTableViewCell measures with this same font, so a change here changes the
// pill widths too.
QFont SCSuggestedResponseFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(12);
    return font;
}

SCSuggestedResponseCollectionViewItem::SCSuggestedResponseCollectionViewItem(QWidget* parent)
    : QWidget(parent), mBtn(new SCPillButton(QString(), this)) {
    setObjectName(QString::fromLatin1(kIdentifier));
    connect(mBtn, &SCPillButton::clicked, this, [this] { BtnClicked(); });
}

SCSuggestedResponseCollectionViewItem::~SCSuggestedResponseCollectionViewItem() = default;

void SCSuggestedResponseCollectionViewItem::SetResponse(const std::optional<QString>& response) {
    mResponse = response;
    SetRepresentedObject(response ? QVariant(*response) : QVariant());
}

void SCSuggestedResponseCollectionViewItem::SetState(int state) {
    mState = state;
    if (mBtn)
        mBtn->setChecked(state == kOn);
}

void SCSuggestedResponseCollectionViewItem::SetSelected(bool selected) {
    mSelected = selected;
    if (mBtn)
        mBtn->setChecked(selected);
}

void SCSuggestedResponseCollectionViewItem::SetRepresentedObject(const QVariant& object) {
    mRepresentedObject = object;
    // No response arrives as an empty QVariant, which is not a string, so the button keeps its
    // earlier title.
    if (!mBtn || object.typeId() != QMetaType::QString)
        return;
    mBtn->setText(object.toString());
    mBtn->setFont(SCSuggestedResponseFont());
    mBtn->setAccessibleName(object.toString());
}

void SCSuggestedResponseCollectionViewItem::PrepareForReuse() {
    // Touches just the button; response, state, selection and delegate keep their values until set
    // again.
    if (mBtn)
        mBtn->SetUp();
}

void SCSuggestedResponseCollectionViewItem::BtnClicked() {
    if (mDelegate && mResponse)
        mDelegate->DidSelectSuggestedResponse(*mResponse);
}

QSize SCSuggestedResponseCollectionViewItem::sizeHint() const { return mBtn ? mBtn->sizeHint() : QSize(); }


void SCSuggestedResponseCollectionViewItem::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (mBtn)
        mBtn->setGeometry(rect());
}
