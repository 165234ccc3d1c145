#pragma once

#include "model/xml/SVXML.h"

#include <cstddef>
#include <cstdint>
#include <forward_list>
#include <new>
#include <string>
#include <string_view>
#include <vector>

// The attributes of the current element, taken from the tree in one pass: a reader that looks up
// a dozen names of each element finds them among views of its few attributes, without a walk of
// the tree's attributes or a copied string for each name. A tree that cannot hand out views
// (SVXML::ListAttributes) is asked for each name as it comes. Lives while the tree stays as it
// is; the answers are those of SVXML::GetAttribute and SVXML::HasAttribute.
class SVXMLAttributeList {
public:
    explicit SVXMLAttributeList(SVXML& xml) : mXML(xml) {
        std::size_t count = 0;
        mListed = xml.ListAttributes(Inline(), kInline, count);
        if (!mListed)
            return;
        mCount = count;
        if (count > kInline) {
            mMore.resize(count);
            xml.ListAttributes(mMore.data(), mMore.size(), count);
        }
        const SVXMLAttribute* first = mMore.empty() ? Inline() : mMore.data();
        for (std::size_t i = 0; i < mCount; ++i)
            mNameBits |= NameBit(first[i].name);
    }
    SVXMLAttributeList(const SVXMLAttributeList&) = delete;
    SVXMLAttributeList& operator=(const SVXMLAttributeList&) = delete;

    // The value of the first attribute of the name; "" when there is none.
    std::string_view Get(std::string_view name) {
        if (!mListed)
            return mAsked.emplace_front(mXML.GetAttribute(name));
        if (const SVXMLAttribute* found = Find(name))
            return found->value;
        return {};
    }
    // target = Get(name), without touching an empty target for a missing name (most are).
    void CopyInto(std::string_view name, std::string& target) {
        const std::string_view value = Get(name);
        if (!value.empty() || !target.empty())
            target.assign(value);
    }
    bool Has(std::string_view name) {
        return mListed ? Find(name) != nullptr : mXML.HasAttribute(name);
    }
    // Whether the element is known to have no attribute (a tree that lists none never says so).
    bool IsEmpty() const { return mListed && mCount == 0; }

private:
    // One of 64 bits for a name, from its length and its first and last characters: a name
    // whose bit no attribute has is none of them, as most names looked up are.
    static std::uint64_t NameBit(std::string_view name) {
        if (name.empty())
            return 1;
        const auto first = static_cast<unsigned char>(name.front());
        const auto last = static_cast<unsigned char>(name.back());
        return std::uint64_t{1} << ((name.size() + first * 3 + last * 5) & 63);
    }

    // The first attributes, in storage that is not cleared first: the listing fills what it
    // counts.
    SVXMLAttribute* Inline() { return std::launder(reinterpret_cast<SVXMLAttribute*>(mInline)); }
    const SVXMLAttribute* Inline() const {
        return std::launder(reinterpret_cast<const SVXMLAttribute*>(mInline));
    }

    const SVXMLAttribute* Find(std::string_view name) const {
        if (!(mNameBits & NameBit(name)))
            return nullptr;
        const SVXMLAttribute* first = mMore.empty() ? Inline() : mMore.data();
        for (std::size_t i = 0; i < mCount; ++i)
            if (first[i].name == name)
                return first + i;
        return nullptr;
    }

    SVXML& mXML;
    bool mListed = false;
    std::size_t mCount = 0;
    static constexpr std::size_t kInline = 16;
    alignas(SVXMLAttribute) std::byte mInline[kInline * sizeof(SVXMLAttribute)];
    // The bits of the names listed (NameBit).
    std::uint64_t mNameBits = 0;
    std::vector<SVXMLAttribute> mMore;
    // The values asked of a tree that lists none, kept for the views handed out.
    std::forward_list<std::string> mAsked;
};
