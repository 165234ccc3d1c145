#include "model/script/filters/SVFilter.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <string_view>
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

// A text built in place while it is short; the standard hash of a string view equals that of the
// string with the same characters.
class HashText {
public:
    void Append(std::string_view part)
    {
        if (mLong.empty() && mSize + part.size() <= sizeof mShort) {
            part.copy(mShort + mSize, part.size());
            mSize += part.size();
            return;
        }
        if (mLong.empty())
            mLong.assign(mShort, mSize);
        mLong.append(part);
    }
    void Append(char c) { Append(std::string_view(&c, 1)); }
    template <typename Number>
    void AppendDecimal(Number number)
    {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, number);
        Append(std::string_view(digits, static_cast<std::size_t>(result.ptr - digits)));
    }
    std::size_t Hash() const
    {
        return std::hash<std::string_view>{}(mLong.empty() ? std::string_view(mShort, mSize) : std::string_view(mLong));
    }

private:
    char mShort[192];
    std::size_t mSize = 0;
    std::string mLong;
};

} // namespace

std::size_t SVFilterHasher::operator()(const SVFilter& filter) const
{
    HashText text;
    text.Append(filter.GetName());
    text.Append(':');
    text.AppendDecimal(filter.GetIndex());
    text.Append(':');
    return text.Hash();
}

std::size_t SVNavCharacterFilterSetHasher::operator()(const SVFilterSet& set) const
{
    std::size_t few[8];
    std::vector<std::size_t> many;
    std::size_t* hashes = few;
    if (set.size() > std::size(few)) {
        many.resize(set.size());
        hashes = many.data();
    }
    // Each filter's digest takes its value too, which set equality compares: the sets of one table
    // share their names and indexes ("Trait" 0 and 1, "Count" 0), so the filter hash alone would
    // put every set of the table in one bucket.
    std::size_t count = 0;
    for (const SVFilter& filter : set) {
        HashText digest;
        digest.Append(filter.GetName());
        digest.Append(':');
        digest.AppendDecimal(filter.GetIndex());
        digest.Append(':');
        digest.Append(filter.GetValue());
        hashes[count++] = digest.Hash();
    }
    std::sort(hashes, hashes + count);
    HashText text;
    for (std::size_t i = 0; i < count; ++i) {
        text.AppendDecimal(static_cast<std::uint64_t>(hashes[i]));
        text.Append(':');
    }
    return text.Hash();
}
