#pragma once

#include "core/streams/objects/SVNameObject.h"

#include <cstdint>
#include <string>

// One entry the Cuewise list window shows: a name and its shortcut letter, a code point (0 when
// none; the element chooser gives its entries letters).
class SVCuewiseListItem : public SVNameObject {
public:
    SVCuewiseListItem() = default;
    explicit SVCuewiseListItem(std::string name, char32_t shortcut = 0)
        : SVNameObject(std::move(name)), mShortcut(shortcut) {}

    char32_t GetShortcut() const { return mShortcut; }
    void SetShortcut(char32_t shortcut) { mShortcut = shortcut; }

private:
    char32_t mShortcut = 0;
};

// A name with a count, while a list is rebuilt from the script.
class SVNameCount : public SVNameObject {
public:
    SVNameCount() = default;
    SVNameCount(std::string name, std::int32_t count) : SVNameObject(std::move(name)), mCount(count) {}

    std::int32_t GetCount() const { return mCount; }
    void AddOne() { ++mCount; }

private:
    std::int32_t mCount = 0;
};
