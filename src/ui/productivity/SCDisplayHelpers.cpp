/*
 * Formats numbers for display and checks the typed length of a sprint.
 */
#include "ui/productivity/SCDisplayHelpers.h"

#include "model/productivity/sprints/SVDisplayHelpers.h"

#include <QApplication>
#include <QLocale>

namespace sv::productivity {

QString FormatDecimal(double value) {
    QString text = QLocale().toString(value, 'f', 3);
    // At most three fraction digits, without trailing zeros.
    const QChar point = QLocale().decimalPoint().at(0);
    // Zeros are cut only behind a decimal point, so whole digits stay: 2.500 becomes 2.5, and
    // 3.000 loses its zeros and then the point to become 3.
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(1);
    }
    return text.isEmpty() ? QString::number(value) : text;
}

QString FormatInteger(long long value) { return QString::number(value); }

} // namespace sv::productivity

QValidator::State SCIntegerValidator::validate(QString& input, int& position) const {
    (void)position;
    // 999 is accepted and 1000 refused; Invalid makes a line edit reject the change.
    if (input.size() < 4 && sv::sprints::IsDigitsOnly(input.toStdString()))
        return Acceptable;
    QApplication::beep();
    return Invalid;
}
