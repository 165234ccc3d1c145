/*
 * Builds a Qt::Popup window whose layout sizes it around the label, with a small margin.
 */
#include "ui/widgets/SCMarkedTextPopoverVC.h"

#include <QLabel>
#include <QVBoxLayout>

SCMarkedTextPopoverVC::SCMarkedTextPopoverVC(QWidget* parent) : QWidget(parent, Qt::Popup), mTextLabel(new QLabel(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(mTextLabel);
}
