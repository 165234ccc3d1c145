/*
 * Makes a line edit transparent to the mouse through one widget attribute, set in the constructor
 * that the other one delegates to.
 */
#include "platform/views/SCClickThruTextField.h"

SCClickThruTextField::SCClickThruTextField(QWidget* parent) : SCClickThruTextField(QString(), parent) {}

SCClickThruTextField::SCClickThruTextField(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}
