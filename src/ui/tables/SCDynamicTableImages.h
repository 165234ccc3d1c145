#pragma once

#include <QPixmap>

#include <array>

// The pictures of icon cells, chosen by a cell's number: 0 to 7 draw nothing, 8 is the check
// mark, 9 the speaking and 10 the non-speaking character icon, read once from the resources'
// Images folder. Any other number draws nothing.
class SCDynamicTableImages {
public:
    static constexpr int kCount = 11;
    static constexpr int kCheckmark = 8;
    static constexpr int kSpeaking = 9;
    static constexpr int kNonSpeaking = 10;

    SCDynamicTableImages();

    // The picture of the number; a null pixmap for an empty image and for a number outside 0..10.
    const QPixmap& Get(int number) const;
    // Whether the number names one of the 11 images.
    static bool IsImageNumber(int number) { return number >= 0 && number < kCount; }

private:
    std::array<QPixmap, kCount> mImages;
    QPixmap mNone;
};
