/*
 * Defines how the two object attributes of list items are built, and makes their text conversions
 * throw.
 */
#include "model/plotwall/SVListItemValues.h"

#include <stdexcept>
#include <utility>

namespace {

sv::attributes::ContentMaker& InstalledContentMaker()
{
    // Created at first use, so a maker can be installed even while other static objects are still
    // being initialised.
    static sv::attributes::ContentMaker maker;
    return maker;
}

[[noreturn]] void NoTextForm()
{
    throw std::domain_error("NOT IMPLEMENTED");
}

} // namespace

void sv::attributes::SetContentMaker(ContentMaker maker)
{
    InstalledContentMaker() = std::move(maker);
}

template <>
SVAttributeValue<std::shared_ptr<SVSPScrapText>>::SVAttributeValue()
{
    // Calling an empty std::function would throw, so without a maker the value stays null.
    if (const sv::attributes::ContentMaker& maker = InstalledContentMaker())
        value = maker();
    SetDelegate(GetDefaultDelegate());
}

template <>
std::string SVAttributeValue<std::shared_ptr<SVSPScrapText>>::ToString() const
{
    NoTextForm();
}

template <>
void SVAttributeValue<std::shared_ptr<SVSPScrapText>>::FromString(const std::string&)
{
    NoTextForm();
}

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

// These instantiate the remaining members and must follow the specialisations above, which the
// language requires to be declared before use.
template class SVAttributeValue<std::shared_ptr<SVSPScrapText>>;
template class SVAttributeValue<std::shared_ptr<SVListItem>>;
