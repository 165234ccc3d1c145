#pragma once

#include <cstdint>

// The link of a list item to a superior one: none (-1), a page goal (1) or a structure point (2),
// the superior's number and the item's place among the subordinates.
class SVSubordinateTo {
public:
    static constexpr std::int32_t kNone = -1;
    static constexpr std::int32_t kPageGoal = 1;
    static constexpr std::int32_t kStructurePoint = 2;

    SVSubordinateTo() = default;
    SVSubordinateTo(std::int32_t type, std::int32_t order, double number) : mType(type), mNumber(number), mOrder(order) {}
    virtual ~SVSubordinateTo() = default;
    SVSubordinateTo(const SVSubordinateTo&) = default;
    SVSubordinateTo& operator=(const SVSubordinateTo&) = default;

    std::int32_t GetType() const { return mType; }
    void SetType(std::int32_t type) { mType = type; }
    double GetNumber() const { return mNumber; }
    void SetNumber(double number) { mNumber = number; }
    std::int32_t GetOrder() const { return mOrder; }
    void SetOrder(std::int32_t order) { mOrder = order; }

    bool operator==(const SVSubordinateTo& other) const = default;

private:
    std::int32_t mType = kNone;
    double mNumber = -1.0;
    std::int32_t mOrder = 0;
};
