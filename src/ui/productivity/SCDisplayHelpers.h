#pragma once

#include <QString>
#include <QValidator>

// The numbers of the productivity windows as the writer reads them: decimals in the writer's
// locale (grouped, at most three fraction digits), integers as plain digits. For display only:
// nothing stored goes through these.
namespace sv::productivity {
QString FormatDecimal(double value);
QString FormatInteger(long long value);
} // namespace sv::productivity

// The minutes of the sprint dialog's length field: digits only, at most three; anything else is
// refused with a beep.
class SCIntegerValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& position) const override;
};
