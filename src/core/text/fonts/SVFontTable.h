#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// One installed font family.
struct SVFontTableItem {
    std::string familyName;  // as the platform lists it
    std::string compactName; // the family name without its spaces
    std::int64_t number = 0;
};

// The installed font families, sorted by name and fixed once built: families installed later are
// not seen until the program starts again.
class SVFontTable {
public:
    // The process-wide table, built from the platform's families on first use.
    static const SVFontTable& GetInstance();

    // Sorts the items by their upper-cased family names.
    explicit SVFontTable(std::vector<SVFontTableItem> items);
    SVFontTable(const SVFontTable&) = delete;
    SVFontTable& operator=(const SVFontTable&) = delete;
    virtual ~SVFontTable() = default;

    // The index of the first item, in table order, whose family or compact name is exactly the
    // name; for a name the platform's font configuration maps to an installed family ("Courier
    // Scrivora", "Arial", "Courier", "Helvetica"), the index of the first listed family it maps
    // to; -1 when none.
    int Find(const std::string& name) const;
    bool Contains(const std::string& name) const { return Find(name) != -1; }
    // Null outside the table.
    const SVFontTableItem* GetItem(int index) const;
    const std::vector<SVFontTableItem>& GetItems() const { return mItems; }

private:
    std::vector<SVFontTableItem> mItems;
    // Each family and compact name with the first index that has it.
    std::unordered_map<std::string, int> mIndex;
};
