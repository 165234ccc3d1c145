#pragma once

#include "platform/SCAnsweringPresenter.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QSpinBox>
#include <QString>

#include <functional>

namespace sv::test {

// Chooses the print dialog's page range from `first` to `last` in its own controls.
inline void ChoosePages(QPrintDialog& panel, int first, int last) {
    if (auto* choice = panel.findChild<QRadioButton*>(QStringLiteral("printRange")))
        choice->setChecked(true);
    if (auto* from = panel.findChild<QSpinBox*>(QStringLiteral("from")))
        from->setValue(first);
    if (auto* to = panel.findChild<QSpinBox*>(QStringLiteral("to")))
        to->setValue(last);
}

// Chooses printing the selection only, where the dialog offers it.
inline void ChooseSelection(QPrintDialog& panel) {
    if (auto* choice = panel.findChild<QRadioButton*>(QStringLiteral("printSelection")))
        choice->setChecked(true);
}

// An answer for Qt's print dialog: chooses printing to a PDF file at the path in the dialog's
// own controls (as the writer would), lets `before` act on the dialog, then presses Print.
inline SCAnsweringPresenter::Answer PrintToFile(const QString& path,
                                                std::function<void(QPrintDialog&)> before = nullptr) {
    return [path, before](QDialog& dialog) {
        auto* panel = qobject_cast<QPrintDialog*>(&dialog);
        if (!panel)
            return;
        if (auto* printers = panel->findChild<QComboBox*>(QStringLiteral("printers"))) {
            for (int i = 0; i < printers->count(); ++i) {
                if (printers->itemText(i).contains(QStringLiteral("PDF"))) {
                    printers->setCurrentIndex(i);
                    break;
                }
            }
        }
        if (auto* file = panel->findChild<QLineEdit*>(QStringLiteral("filename")))
            file->setText(path);
        if (before)
            before(*panel);
        panel->accept();
    };
}

// An answer that lets `act` look at and change Qt's print dialog, then cancels it.
inline SCAnsweringPresenter::Answer CancelPrint(std::function<void(QPrintDialog&)> act = nullptr) {
    return [act](QDialog& dialog) {
        if (auto* panel = qobject_cast<QPrintDialog*>(&dialog); panel && act)
            act(*panel);
        dialog.reject();
    };
}

} // namespace sv::test
