#pragma once

#include "core/kernel/SVUUID.h"
#include "core/services/notify/SVValueBase.h"
#include "core/text/colors/SVColor.h"

#include <concepts>
#include <list>
#include <memory>
#include <string>
#include <utility>

class SVGalleyText;
class SVSPText;

// One typed, observable attribute value. It renders itself as text and parses itself from text
// in the classic locale, and tells its delegate (by default the process-wide one, which posts
// "SVAttributeValueChangeNotification") when it changes through SetValue or FromString. Holders
// read the value member directly.
//
// Instances and their text forms:
//   bool                "1" or "0"
//   int, double         decimal stream forms (six significant digits for double)
//   std::string         the text itself
//   SVUUID              the 36-character text form
//   SVColor             no text form: ToString is empty and FromString does nothing; Assign
//                       stores a colour without telling the delegate
//   std::list<SVUUID>   no text form: both operations throw std::domain_error "NOT IMPLEMENTED"
//   shared_ptr<SVGalleyText>  a new text in Arial 12, plain, black on white (the text objects'
//                       layer builds this instance); no text form: ToString is empty and
//                       FromString does nothing
//   shared_ptr<SVSPText>, weak_ptr<SVSPText>  null and empty; no text form
// Text that does not parse leaves the value unchanged and tells nobody.
template <class T>
class SVAttributeValue : public SVValueBase {
public:
    using ValueType = T;

    SVAttributeValue();
    // Starts from the given value in place of the type's default, which is then never made (for
    // a holder whose value is known before the holder is: a text read from a file). Tells nobody.
    explicit SVAttributeValue(T initial) : value(std::move(initial)) { SetDelegate(GetDefaultDelegate()); }
    ~SVAttributeValue() override = default;

    std::string ToString() const override;
    void FromString(const std::string& text) override;

    // Stores the value, then tells the delegate.
    void SetValue(const T& newValue) {
        value = newValue;
        NotifyDelegate();
    }
    const T& GetValue() const { return value; }

    // Stores a colour without telling the delegate. A member template, so that the explicit
    // instantiations of the other types never instantiate it (some compilers do for a plain
    // constrained member).
    template <class Color = T>
        requires std::same_as<Color, SVColor>
    SVAttributeValue& Assign(const SVColor& color) {
        value = color;
        return *this;
    }

    T value;
};

// The instances whose text forms are not the stream forms.
template <>
std::string SVAttributeValue<std::string>::ToString() const;
template <>
void SVAttributeValue<std::string>::FromString(const std::string& text);
template <>
std::string SVAttributeValue<SVUUID>::ToString() const;
template <>
void SVAttributeValue<SVUUID>::FromString(const std::string& text);
template <>
std::string SVAttributeValue<SVColor>::ToString() const;
template <>
void SVAttributeValue<SVColor>::FromString(const std::string& text);
template <>
std::string SVAttributeValue<std::list<SVUUID>>::ToString() const;
template <>
void SVAttributeValue<std::list<SVUUID>>::FromString(const std::string& text);

template <>
SVAttributeValue<std::shared_ptr<SVGalleyText>>::SVAttributeValue();
template <>
std::string SVAttributeValue<std::shared_ptr<SVGalleyText>>::ToString() const;
template <>
void SVAttributeValue<std::shared_ptr<SVGalleyText>>::FromString(const std::string& text);
template <>
std::string SVAttributeValue<std::shared_ptr<SVSPText>>::ToString() const;
template <>
void SVAttributeValue<std::shared_ptr<SVSPText>>::FromString(const std::string& text);
template <>
std::string SVAttributeValue<std::weak_ptr<SVSPText>>::ToString() const;
template <>
void SVAttributeValue<std::weak_ptr<SVSPText>>::FromString(const std::string& text);

extern template class SVAttributeValue<bool>;
extern template class SVAttributeValue<int>;
extern template class SVAttributeValue<double>;
extern template class SVAttributeValue<std::string>;
extern template class SVAttributeValue<SVUUID>;
extern template class SVAttributeValue<SVColor>;
extern template class SVAttributeValue<std::list<SVUUID>>;
extern template class SVAttributeValue<std::shared_ptr<SVGalleyText>>;
extern template class SVAttributeValue<std::shared_ptr<SVSPText>>;
extern template class SVAttributeValue<std::weak_ptr<SVSPText>>;

// The label of a 0-based page position: the page number (position + 1, integral part) followed
// by the eighth that the fraction reaches ("3½" for 2.5, "5⅞" for 4.9; nothing below an eighth).
std::string FormatPageLabel(double position);

// FormatPageLabel of the value while the value exists and lies in [0, 9999); else empty.
std::string GetPageLabel(const std::weak_ptr<SVAttributeValue<double>>& value);
