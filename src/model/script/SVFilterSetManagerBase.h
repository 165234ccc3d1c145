#pragma once

// A navigator table's keeper of named filter sets. The script owns one per table name
// (SVScript::AddFilterSetManager); the tables that keep named filter sets derive from it.
class SVFilterSetManagerBase {
public:
    SVFilterSetManagerBase() = default;
    SVFilterSetManagerBase(const SVFilterSetManagerBase&) = delete;
    SVFilterSetManagerBase& operator=(const SVFilterSetManagerBase&) = delete;
    virtual ~SVFilterSetManagerBase() = default;
};
