#pragma once

#include "core/streams/objects/SVStreamObject.h"
#include "core/text/colors/SVColor.h"

#include <cstdint>
#include <string>

// The complete character format of a run of text: font family, point size, style bits, text and
// background colours, and the marks other features keep on a run (revision number, spelling
// adornment, tag, tracked insertion and deletion with their times, autocorrected typo).
//
// Bit n of the style is style slot n of the text engine's character format; the named bits are
// below, the others are the engine's and are carried unchanged.
class SVFontSpec : public SVStreamObject {
public:
    static constexpr std::int32_t kBold = 0x1;
    static constexpr std::int32_t kItalic = 0x2;
    static constexpr std::int32_t kUnderline = 0x4;
    static constexpr std::int32_t kDoubleUnderline = 0x80;
    static constexpr std::int32_t kWordUnderline = 0x100;
    static constexpr std::int32_t kDottedUnderline = 0x200;
    static constexpr std::int32_t kHiddenText = 0x400;
    static constexpr std::int32_t kStrikeout = 0x800;
    static constexpr std::int32_t kSuperScript = 0x1000;
    static constexpr std::int32_t kSubScript = 0x2000;
    static constexpr std::int32_t kAllCaps = 0x8000;
    static constexpr std::int32_t kAllLower = 0x10000;
    static constexpr std::int32_t kSmallCaps = 0x20000;

    // The name of the spec that stands for the platform's user-interface font.
    static constexpr const char* kDefaultGuiFontName = "DefaultGuiFont";
    // The script font, which stands in for the Courier faces of other programs.
    static constexpr const char* kScriptFontName = "Courier Scrivora";

    // Every value in field order. The style is a 32-bit value widened with its sign.
    SVFontSpec(const std::string& name, std::int32_t size, std::int32_t style, const SVColor& textColor,
               const SVColor& backgroundColor, std::int32_t customStyle, std::int32_t adornmentStyle,
               std::int32_t tagNumber, std::int32_t trackedAdditionNumber, std::int32_t trackedDeletionNumber,
               std::int32_t trackedAdditionTimestamp, std::int32_t trackedDeletionTimestamp,
               const std::string& autocorrectTypo);
    SVFontSpec(const SVFontSpec&) = default;
    SVFontSpec(SVFontSpec&&) = default;
    SVFontSpec& operator=(const SVFontSpec&) = default;
    SVFontSpec& operator=(SVFontSpec&&) = default;
    ~SVFontSpec() override = default;

    // The platform's user-interface font: "DefaultGuiFont", size -1, black on white, all else 0.
    static const SVFontSpec& DefaultGuiFont();
    // The font new text starts with, as the application object gives it; empty without one.
    static std::string GetDefaultFontName();

    // Thirteen named values in field order. Below stream version 12 the style was stored as a
    // 32-bit value; it is widened with its sign. Values the data does not hold keep the fields.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // The setters only store on a spec; a descriptor also marks the field defined.
    virtual void SetName(const std::string& name) { mName = name; }
    virtual void SetSize(std::int32_t size) { mSize = size; }
    virtual void SetStyle(std::uint64_t style) { mStyle = style; }
    virtual void SetTextColor(const SVColor& color) { mTextColor = color; }
    virtual void SetBackgroundColor(const SVColor& color) { mBackgroundColor = color; }
    // The text's revision number.
    virtual void SetCustomStyle(std::int32_t value) { mCustomStyle = value; }
    // The spelling checker sets -1 over a misspelled word and 0 to clear it.
    virtual void SetAdornmentStyle(std::int32_t value) { mAdornmentStyle = value; }
    // 0 is untagged.
    virtual void SetTagNumber(std::int32_t value) { mTagNumber = value; }
    virtual void SetTrackedAdditionNumber(std::int32_t value) { mTrackedAdditionNumber = value; }
    virtual void SetTrackedDeletionNumber(std::int32_t value) { mTrackedDeletionNumber = value; }
    // Seconds since 1970; 0 is none.
    virtual void SetTrackedAdditionTimestamp(std::int32_t value) { mTrackedAdditionTimestamp = value; }
    virtual void SetTrackedDeletionTimestamp(std::int32_t value) { mTrackedDeletionTimestamp = value; }
    // The mistyped text autocorrect replaced; empty is none.
    virtual void SetAutocorrectTypo(const std::string& typo) { mAutocorrectTypo = typo; }

    std::string GetName() const { return mName; }
    std::int32_t GetSize() const { return mSize; }
    std::uint64_t GetStyle() const { return mStyle; }
    SVColor GetTextColor() const { return mTextColor; }
    SVColor GetBackgroundColor() const { return mBackgroundColor; }
    std::int32_t GetCustomStyle() const { return mCustomStyle; }
    std::int32_t GetAdornmentStyle() const { return mAdornmentStyle; }
    std::int32_t GetTagNumber() const { return mTagNumber; }
    std::int32_t GetTrackedAdditionNumber() const { return mTrackedAdditionNumber; }
    std::int32_t GetTrackedDeletionNumber() const { return mTrackedDeletionNumber; }
    std::int32_t GetTrackedAdditionTimestamp() const { return mTrackedAdditionTimestamp; }
    std::int32_t GetTrackedDeletionTimestamp() const { return mTrackedDeletionTimestamp; }
    std::string GetAutocorrectTypo() const { return mAutocorrectTypo; }

    // True when every bit of the mask (widened with its sign) is set; an empty mask gives true.
    bool HasStyles(std::int32_t mask) const;

    // Every field but the autocorrect typo.
    bool operator==(const SVFontSpec& other) const;

protected:
    // A 32-bit style as stored, widened with its sign.
    static std::uint64_t WidenStyle(std::int32_t style) {
        return static_cast<std::uint64_t>(static_cast<std::int64_t>(style));
    }

    std::string mName;
    std::int32_t mSize;
    std::uint64_t mStyle;
    SVColor mTextColor;
    SVColor mBackgroundColor;
    std::int32_t mCustomStyle;
    std::int32_t mAdornmentStyle;
    std::int32_t mTagNumber;
    std::int32_t mTrackedAdditionNumber;
    std::int32_t mTrackedDeletionNumber;
    std::int32_t mTrackedAdditionTimestamp;
    std::int32_t mTrackedDeletionTimestamp;
    std::string mAutocorrectTypo;
};
