/*
 * Gives attribute values their defaults and text forms, and turns page positions into labels. The
 * general ToString and FromString go through the classic-locale stream helpers, while
 * specialisations replace them for types with another text form or none. A FromString that takes
 * its text stores the value first and then notifies the delegate, so a listener reads the new
 * value.
 */
#include "core/services/attributes/SVAttributeValue.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace {

template <class T>
T DefaultValue() {
    return T{};
}
template <>
double DefaultValue<double>() {
    // Lies below the range GetPageLabel accepts, so a page value that was never set has an empty
    // label.
    return -1.0;
}
template <>
SVUUID DefaultValue<SVUUID>() {
    return SVUUID::Nil();
}
template <>
SVColor DefaultValue<SVColor>() {
    return SVColor::NoColor();
}

template <class T>
std::string StreamOut(const T& value) {
    std::ostringstream out;
    // Keeps the decimal point a point whatever the global locale is; 1234567.0 comes out as
    // "1.23457e+06".
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

// Stream extraction in the classic locale into a temporary; the target changes only when the
// extraction succeeded (a failed extraction would otherwise store 0).
template <class T>
bool StreamIn(const std::string& text, T& target) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    T parsed{};
    in >> parsed;
    // Reading a number up to the end of the text sets only the end-of-file flag, so fail() is the
    // right test. Characters after the number are not looked at: "12 pt" gives 12 for an int.
    if (in.fail())
        return false;
    target = parsed;
    return true;
}

// Being noreturn, it lets a ToString that calls it end without a return statement.
[[noreturn]] void NotImplemented() { throw std::domain_error("NOT IMPLEMENTED"); }

} // namespace

template <class T>
SVAttributeValue<T>::SVAttributeValue() : value(DefaultValue<T>()) {
    SetDelegate(GetDefaultDelegate());
}

// Numbers and flags: the stream forms.
template <class T>
std::string SVAttributeValue<T>::ToString() const {
    return StreamOut(value);
}

template <class T>
void SVAttributeValue<T>::FromString(const std::string& text) {
    // The delegate is told after every successful parse, even when the new value equals the old
    // one.
    if (StreamIn(text, value))
        NotifyDelegate();
}

template <>
std::string SVAttributeValue<std::string>::ToString() const {
    return value;
}

template <>
void SVAttributeValue<std::string>::FromString(const std::string& text) {
    value = text;
    NotifyDelegate();
}

template <>
std::string SVAttributeValue<SVUUID>::ToString() const {
    return value.ToString();
}

template <>
void SVAttributeValue<SVUUID>::FromString(const std::string& text) {
    if (SVUUID::FromString(text, value))
        NotifyDelegate();
}

template <>
std::string SVAttributeValue<SVColor>::ToString() const {
    return std::string();
}

template <>
void SVAttributeValue<SVColor>::FromString(const std::string&) {}

template <>
std::string SVAttributeValue<std::list<SVUUID>>::ToString() const {
    NotImplemented();
}

template <>
void SVAttributeValue<std::list<SVUUID>>::FromString(const std::string&) {
    NotImplemented();
}

// The script-text instances hold a reference and have no text form.
template <>
std::string SVAttributeValue<std::shared_ptr<SVSPText>>::ToString() const {
    return std::string();
}

template <>
void SVAttributeValue<std::shared_ptr<SVSPText>>::FromString(const std::string&) {}

template <>
std::string SVAttributeValue<std::weak_ptr<SVSPText>>::ToString() const {
    return std::string();
}

template <>
void SVAttributeValue<std::weak_ptr<SVSPText>>::FromString(const std::string&) {}

// These must stay below the specialisations above, because a member may not be specialised after
// it has been instantiated. The header's extern declarations rely on them for the definitions.
template class SVAttributeValue<bool>;
template class SVAttributeValue<int>;
template class SVAttributeValue<double>;
template class SVAttributeValue<std::string>;
template class SVAttributeValue<SVUUID>;
template class SVAttributeValue<SVColor>;
template class SVAttributeValue<std::list<SVUUID>>;
template class SVAttributeValue<std::shared_ptr<SVSPText>>;
template class SVAttributeValue<std::weak_ptr<SVSPText>>;

// For 2.5, modf gives 2 and 0.5: 2 + 1 is written as "3" and 0.5 adds the half sign. A negative
// position has a negative or zero fraction and so gets no glyph.
std::string FormatPageLabel(double position) {
    double integral = 0.0;
    const double fraction = std::modf(position, &integral);
    // Written as a whole number without the locale; wide enough for any double.
    char digits[400];
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, integral + 1.0, std::chars_format::fixed, 0);
    std::string label(digits, written.ec == std::errc() ? written.ptr : digits);
    struct Eighth {
        double threshold;
        const char* glyph;
    };
    // Ordered from largest to smallest, so the first threshold reached is the right one: 0.6
    // passes over 0.625 and stops at 0.5.
    static constexpr Eighth kEighths[] = {
        {0.875, "\u215E"}, {0.75, "\u00BE"}, {0.625, "\u215D"}, {0.5, "\u00BD"},
        {0.375, "\u215C"}, {0.25, "\u00BC"}, {0.125, "\u215B"},
    };
    for (const Eighth& eighth : kEighths) {
        if (fraction >= eighth.threshold) {
            label += eighth.glyph;
            break;
        }
    }
    return label;
}

std::string GetPageLabel(const std::weak_ptr<SVAttributeValue<double>>& value) {
    // Locking once keeps the value alive through the check and the formatting.
    const std::shared_ptr<SVAttributeValue<double>> held = value.lock();
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. The
    // largest whole number shown is 9999, as 9998.9 gives 9998 + 1 and seven eighths.
    if (!held || !(held->value >= 0.0 && held->value < 9999.0))
        return std::string();
    return FormatPageLabel(held->value);
}
