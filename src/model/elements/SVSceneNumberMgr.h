#pragma once

#include "core/streams/objects/SVStreamObject.h"
#include "core/text/formats/SVFontSpec.h"

#include <cstdint>
#include <memory>

class SVFontDesc;
class SVFontTable;

// The scene-numbering settings of a script text: the numbering scheme, on which sides of the page
// the numbers are drawn and where, and their font.
class SVSceneNumberMgr : public SVStreamObject {
public:
    // "1A": inserted scenes take a letter after the number; "A2": before it.
    static constexpr std::int32_t kNumberThenLetter = 0;
    static constexpr std::int32_t kLetterThenNumber = 1;

    // 0.75 inch from the page's left edge; 7.38 inches to the right end of the right number.
    static constexpr std::int32_t kDefaultLeftOffset = 54;
    static constexpr std::int32_t kDefaultRightOffset = 531;

    // A scheme other than 0 or 1 gives 0.
    explicit SVSceneNumberMgr(std::int32_t scheme = kNumberThenLetter);
    SVSceneNumberMgr(const SVSceneNumberMgr&) = default;
    SVSceneNumberMgr& operator=(const SVSceneNumberMgr&) = default;
    ~SVSceneNumberMgr() override = default;

    virtual std::unique_ptr<SVSceneNumberMgr> Clone() const;
    // Scheme, font, the three drawing flags and both offsets.
    void CopySettings(const SVSceneNumberMgr& other);

    virtual std::int32_t GetNumberScheme() const { return mScheme; }
    // Only 0 and 1 are schemes; any other value is ignored.
    virtual void SetNumberScheme(std::int32_t scheme);

    bool GetShowNumbersOnLeft() const { return mShowLeft; }
    void SetShowNumbersOnLeft(bool show) { mShowLeft = show; }
    bool GetShowNumbersOnRight() const { return mShowRight; }
    void SetShowNumbersOnRight(bool show) { mShowRight = show; }
    // Hides a right number that would overlap the text.
    bool GetAutoHideNumbersOnRight() const { return mAutoHideRight; }
    void SetAutoHideNumbersOnRight(bool hide) { mAutoHideRight = hide; }
    // Points from the page's left edge to the left number.
    std::int32_t GetLeftOffset() const { return mLeftOffset; }
    void SetLeftOffset(std::int32_t points) { mLeftOffset = points; }
    // Points from the page's left edge to the right end of the right number.
    std::int32_t GetRightOffset() const { return mRightOffset; }
    void SetRightOffset(std::int32_t points) { mRightOffset = points; }

    const SVFontSpec& GetFontSpec() const { return mFont; }
    // Copies the fields the description defines (name, size, the defined style bits, colours,
    // custom and adornment style, tag number) into the number font. A name the installed font
    // table does not know becomes the script font "Courier Scrivora".
    void SetFontSpec(const SVFontDesc& desc);
    void SetFontSpec(const SVFontDesc& desc, const SVFontTable& fonts);

    // "Scheme", "Font", "ShowLeft", "ShowRight", "LeftOffset", "RightOffset". The auto-hide flag is
    // not stored; a read keeps it.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

private:
    std::int32_t mScheme = kNumberThenLetter;
    bool mShowLeft = true;
    bool mShowRight = true;
    bool mAutoHideRight = false;
    std::int32_t mLeftOffset = kDefaultLeftOffset;
    std::int32_t mRightOffset = kDefaultRightOffset;
    SVFontSpec mFont;
};
