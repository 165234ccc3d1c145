/*
 * Supplies the list-item holder's construction and makes both of its text conversions throw.
 */
#include "model/boards/SVListItemValues.h"

#include <stdexcept>

namespace {

// Being noreturn lets ToString call it without a return statement of its own.
[[noreturn]] void NoTextForm()
{
    throw std::domain_error("NOT IMPLEMENTED");
}

} // namespace

template <>
SVAttributeValue<std::shared_ptr<SVListItem>>::SVAttributeValue()
{
    SetDelegate(GetDefaultDelegate());
}

template <>
std::string SVAttributeValue<std::shared_ptr<SVListItem>>::ToString() const
{
    NoTextForm();
}

template <>
void SVAttributeValue<std::shared_ptr<SVListItem>>::FromString(const std::string&)
{
    NoTextForm();
}

template class SVAttributeValue<std::shared_ptr<SVListItem>>;
