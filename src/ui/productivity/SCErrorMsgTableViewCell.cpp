/*
 * Lays out a word-wrapped label in a filled frame and keeps the message beside it.
 */
#include "ui/productivity/SCErrorMsgTableViewCell.h"

#include <QLabel>
#include <QVBoxLayout>

SCErrorMsgTableViewCell::SCErrorMsgTableViewCell(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("errorMsgCell"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A child widget fills its own background only with this set, and it fills with the Window
    // colour, which is why the alternate row colour is copied into that role.
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, colours.color(QPalette::AlternateBase));
    setPalette(colours);
    auto* layout = new QVBoxLayout(this);
    mErrorContentLabel = new QLabel(this);
    mErrorContentLabel->setWordWrap(true);
    layout->addWidget(mErrorContentLabel);
}

void SCErrorMsgTableViewCell::SetErrorMsg(std::optional<std::string> message) {
    mErrorMsg = std::move(message);
    if (mErrorMsg)
        mErrorContentLabel->setText(QString::fromStdString(*mErrorMsg));
}
