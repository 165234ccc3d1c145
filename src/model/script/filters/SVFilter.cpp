#include "model/script/filters/SVFilter.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <vector>

SVFilter::~SVFilter()
{
    std::shared_ptr<SVFilter> next = std::move(mSubFilter);
    while (next && next.use_count() == 1) {
        std::shared_ptr<SVFilter> after = std::move(next->mSubFilter);
        next = std::move(after);
    }
}

namespace {

// Appends the number in decimal, as a stream prints it.
template <typename Number>
void AppendDecimal(std::string& text, Number number)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
    text.append(digits, result.ptr);
}

} // namespace

std::size_t SVFilterHasher::operator()(const SVFilter& filter) const
{
    std::string text;
    text.reserve(filter.GetName().size() + 14);
    text += filter.GetName();
    text += ':';
    AppendDecimal(text, filter.GetIndex());
    text += ':';
    return std::hash<std::string>{}(text);
}

std::size_t SVNavCharacterFilterSetHasher::operator()(const SVFilterSet& set) const
{
    std::vector<std::size_t> hashes;
    hashes.reserve(set.size());
    const SVFilterHasher hasher;
    for (const SVFilter& filter : set)
        hashes.push_back(hasher(filter));
    std::sort(hashes.begin(), hashes.end());
    std::string text;
    text.reserve(hashes.size() * 21);
    for (const std::size_t hash : hashes) {
        AppendDecimal(text, static_cast<std::uint64_t>(hash));
        text += ':';
    }
    return std::hash<std::string>{}(text);
}
