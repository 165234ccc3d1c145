#pragma once

#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/notify/SVObserver.h"

namespace spelltest {

// Counts the posts of a name from any sender while it lives.
struct NameCounter : SVObserver {
    explicit NameCounter(const char* name) { SVNotificationCenter::GetInstance().AddObserver(this, name); }
    ~NameCounter() override { SVNotificationCenter::GetInstance().RemoveObserver(this, ""); }
    NameCounter(const NameCounter&) = delete;
    NameCounter& operator=(const NameCounter&) = delete;
    void Notify(const SVNotification&) override { ++count; }
    int count = 0;
};

} // namespace spelltest
