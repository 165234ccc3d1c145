#include "core/text/fonts/SVFontTable.h"

#include "core/strings/SVCase.h"
#include "core/text/fonts/SVFontManagerImp.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

std::vector<SVFontTableItem> PlatformFamilies() {
    std::vector<SVFontTableItem> items;
    GetPlatformFontFamilies(items);
    return items;
}

// The family names documents use that the platform's font configuration maps to other families
// (the program's own font rules for the script font, the system's metric aliases for the rest),
// with the families each maps to, first choice first.
struct FontTableAlias {
    const char* name;
    std::array<const char*, 4> families;
};
constexpr std::array<FontTableAlias, 4> kFontTableAliases{{
    {"Courier Scrivora", {"Courier Prime", nullptr, nullptr, nullptr}},
    {"Arial", {"Liberation Sans", "Arimo", nullptr, nullptr}},
    {"Courier", {"Courier Prime", "Liberation Mono", "Nimbus Mono PS", "Cousine"}},
    {"Helvetica", {"Nimbus Sans", "Liberation Sans", "TeX Gyre Heros", "Arimo"}},
}};

} // namespace

const SVFontTable& SVFontTable::GetInstance() {
    static const SVFontTable table(PlatformFamilies());
    return table;
}

SVFontTable::SVFontTable(std::vector<SVFontTableItem> items) : mItems(std::move(items)) {
    // Upper-cased with the root locale, so the order is the same whatever the user's language.
    std::vector<std::pair<std::string, SVFontTableItem>> keyed;
    keyed.reserve(mItems.size());
    for (SVFontTableItem& item : mItems) {
        std::string key = item.familyName;
        sv::ToUpper(key, "", "");
        keyed.emplace_back(std::move(key), std::move(item));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        mItems[i] = std::move(keyed[i].second);

    // Lookups are on every font a text applies and every font drawn: keep them off a linear scan.
    // The first index of a name wins, as a scan in table order would find it.
    mIndex.reserve(mItems.size() * 2);
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        mIndex.emplace(mItems[i].familyName, static_cast<int>(i));
        mIndex.emplace(mItems[i].compactName, static_cast<int>(i));
    }
}

int SVFontTable::Find(const std::string& name) const {
    if (const auto found = mIndex.find(name); found != mIndex.end())
        return found->second;
    for (const FontTableAlias& alias : kFontTableAliases) {
        if (name != alias.name)
            continue;
        for (const char* family : alias.families) {
            if (!family)
                break;
            if (const auto found = mIndex.find(family); found != mIndex.end())
                return found->second;
        }
    }
    return -1;
}

const SVFontTableItem* SVFontTable::GetItem(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= mItems.size())
        return nullptr;
    return &mItems[static_cast<std::size_t>(index)];
}
