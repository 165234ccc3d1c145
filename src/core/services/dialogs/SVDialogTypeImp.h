#pragma once

#include <cstdint>

// The kind of an alert, as the platform alert reads it to choose its style.
class SVDialogTypeImp {
public:
    explicit SVDialogTypeImp(std::int32_t kind) : mKind(kind) {}
    SVDialogTypeImp(const SVDialogTypeImp&) = default;
    SVDialogTypeImp& operator=(const SVDialogTypeImp&) = default;
    virtual ~SVDialogTypeImp();

    std::int32_t GetKind() const { return mKind; }

private:
    std::int32_t mKind;
};
