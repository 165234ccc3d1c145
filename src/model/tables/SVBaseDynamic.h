#pragma once

#include <memory>

class SVDynamicTable;

// What a navigator panel asks of the object that keeps its table.
class SVBaseDynamic {
public:
    SVBaseDynamic() = default;
    virtual ~SVBaseDynamic() = default;
    SVBaseDynamic(const SVBaseDynamic&) = delete;
    SVBaseDynamic& operator=(const SVBaseDynamic&) = delete;

    virtual void Refresh() = 0;
    virtual std::shared_ptr<SVDynamicTable> GetTable() const = 0;
};
