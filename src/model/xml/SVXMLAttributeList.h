#pragma once

#include "model/xml/SVXML.h"

#include <array>
#include <cstddef>
#include <forward_list>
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
        mListed = xml.ListAttributes(mInline.data(), mInline.size(), count);
        if (!mListed)
            return;
        mCount = count;
        if (count > mInline.size()) {
            mMore.resize(count);
            xml.ListAttributes(mMore.data(), mMore.size(), count);
        }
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
    const SVXMLAttribute* Find(std::string_view name) const {
        const SVXMLAttribute* first = mMore.empty() ? mInline.data() : mMore.data();
        for (std::size_t i = 0; i < mCount; ++i)
            if (first[i].name == name)
                return first + i;
        return nullptr;
    }

    SVXML& mXML;
    bool mListed = false;
    std::size_t mCount = 0;
    // Filled by the listing, up to the count: left as constructed, not zeroed first.
    std::array<SVXMLAttribute, 16> mInline;
    std::vector<SVXMLAttribute> mMore;
    // The values asked of a tree that lists none, kept for the views handed out.
    std::forward_list<std::string> mAsked;
};
