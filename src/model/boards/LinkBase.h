#pragma once

#include "core/kernel/SVUUID.h"

#include <cstdint>

namespace sv::link {

// Base of the links that name a list item by its id (the links from script paragraphs to list
// items derive from it). Two links are equal when they name the same item.
class LinkBase {
public:
    explicit LinkBase(const SVUUID& id) : mID(id) {}
    virtual ~LinkBase() = 0;
    LinkBase(const LinkBase&) = default;
    LinkBase& operator=(const LinkBase&) = default;

    const SVUUID& GetID() const { return mID; }
    std::int32_t GetValue() const { return mValue; }
    void SetValue(std::int32_t value) { mValue = value; }

    bool operator==(const LinkBase& other) const { return mID == other.mID; }

private:
    std::int32_t mValue = 0;
    SVUUID mID;
};

inline LinkBase::~LinkBase() = default;

} // namespace sv::link
