#pragma once

class SVDynamic;

// A navigator panel that shows a dynamic table: the object that keeps the table.
class SVDynamicProtocol {
public:
    SVDynamicProtocol() = default;
    SVDynamicProtocol(const SVDynamicProtocol&) = delete;
    SVDynamicProtocol& operator=(const SVDynamicProtocol&) = delete;
    virtual ~SVDynamicProtocol() = default;

    virtual SVDynamic* GetDynamic() const = 0;
};
