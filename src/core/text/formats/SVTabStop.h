#pragma once

#include <cstdint>

// One tab stop of a paragraph, as the document readers and the ruler make them.
class SVTabStop {
public:
    // Kinds; the document format names them "Left", "Center", "Right" and "Decimal".
    static constexpr std::int32_t kLeft = 1;
    static constexpr std::int32_t kCenter = 2;
    static constexpr std::int32_t kRight = 3;
    static constexpr std::int32_t kDecimal = 4;

    // The position is in the text's layout units.
    SVTabStop(std::int32_t position, std::int32_t kind, bool flag) : mPosition(position), mKind(kind), mFlag(flag) {}

    std::int32_t GetPosition() const { return mPosition; }
    void SetPosition(std::int32_t position) { mPosition = position; }
    std::int32_t GetKind() const { return mKind; }
    void SetKind(std::int32_t kind) { mKind = kind; }
    // Set by the code that makes the stop: the document readers and the ruler pass true.
    bool GetFlag() const { return mFlag; }
    void SetFlag(bool flag) { mFlag = flag; }

private:
    std::int32_t mPosition;
    std::int32_t mKind;
    bool mFlag;
};
