#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class SVGalleyText;

// The watermark of a paginated text: its text (a rich text, drawn large along the page
// diagonal) and the stored opacity, position, image and distribution names. Owned by the text.
class SVWatermarkSettings {
public:
    static constexpr std::int32_t kDefaultOpacity = 70;
    static constexpr std::int32_t kDefaultImageHeight = 144;
    static const char* const kDefaultPosition; // "Diagonal Descending"
    // The longest watermark text, in UTF-16 units: the watermark field keeps no more, and no
    // longer text is fitted to a page.
    static constexpr std::size_t kMaxTextLength = 57;

    // The text cut to its first kMaxTextLength UTF-16 units, one less where the cut would split a
    // surrogate pair; a shorter text as it is.
    static std::string CutToMaxLength(const std::string& text);

    // The defaults, with an empty stand-alone text (made when first asked for).
    SVWatermarkSettings();
    ~SVWatermarkSettings();
    SVWatermarkSettings(const SVWatermarkSettings&) = delete;
    SVWatermarkSettings& operator=(const SVWatermarkSettings&) = delete;

    std::int32_t GetOpacity() const { return mOpacity; }
    void SetOpacity(std::int32_t opacity) { mOpacity = opacity; }
    const std::string& GetPosition() const { return mPosition; }
    void SetPosition(const std::string& position) { mPosition = position; }
    const std::string& GetImageName() const { return mImageName; }
    void SetImageName(const std::string& name) { mImageName = name; }
    std::int32_t GetImageHeight() const { return mImageHeight; }
    void SetImageHeight(std::int32_t height) { mImageHeight = height; }
    // The watermark text, owned by the settings; never null.
    SVGalleyText* GetText() const;
    // Replaces the text's content by a copy of the other text's.
    void SetText(const SVGalleyText& text);
    std::vector<std::string> GetDistribution() const { return mDistribution; }
    void SetDistribution(const std::vector<std::string>& names) { mDistribution = names; }

    // The whole text as UTF-8; replacing it keeps nothing of the old content.
    std::string GetPlainText() const;
    void SetPlainText(const std::string& text);

private:
    std::int32_t mOpacity = kDefaultOpacity;
    std::string mPosition;
    std::string mImageName;
    std::int32_t mImageHeight = kDefaultImageHeight;
    // Made on first use: most texts (those an embedded object is read over) never use theirs.
    mutable std::unique_ptr<SVGalleyText> mText;
    std::vector<std::string> mDistribution;
};
