#pragma once

#include "core/text/formats/SVFontSpec.h"

#include <cstdint>
#include <string>

// A partial character format: a font spec with one validity flag per field and a mask of the
// defined style bits. As a change it carries only the fields to set (a value whose flag is clear
// means nothing); as a summary over a range a field is defined only where it has one value
// throughout, and a style bit only where it is on everywhere or off everywhere.
class SVFontDesc : public SVFontSpec {
public:
    // Bits 0 to 27: every style bit a descriptor can define.
    static constexpr std::uint64_t kAllStyles = 0xFFFFFFF;

    // The default format (the application's default font, 12 points, black on white, all else
    // 0 or empty) with nothing defined.
    SVFontDesc();
    // The spec with everything defined.
    explicit SVFontDesc(const SVFontSpec& spec);
    SVFontDesc(const SVFontDesc&) = default;
    SVFontDesc(SVFontDesc&&) = default;
    SVFontDesc& operator=(const SVFontDesc&) = default;
    SVFontDesc& operator=(SVFontDesc&&) = default;
    ~SVFontDesc() override = default;

    // Descriptors that define one field (or the named style bits) of the default format.
    static SVFontDesc OnlyName(const std::string& name);
    static SVFontDesc OnlySize(std::int32_t size);
    // Every style bit defined: the given ones on, all others off.
    static SVFontDesc OnlyStyles(std::int32_t styles);
    // Turns the bits on and leaves the others undefined.
    static SVFontDesc StylesOn(std::int32_t styles);
    // Turns the bits off and leaves the others undefined.
    static SVFontDesc StylesOff(std::int32_t styles);
    static SVFontDesc OnlyTextColor(const SVColor& color);
    static SVFontDesc OnlyBackgroundColor(const SVColor& color);
    static SVFontDesc OnlyCustomStyle(std::int32_t value);
    static SVFontDesc OnlyAdornmentStyle(std::int32_t value);
    static SVFontDesc OnlyTagNumber(std::int32_t value);
    static SVFontDesc OnlyTrackedAdditionNumber(std::int32_t value);
    static SVFontDesc OnlyTrackedDeletionNumber(std::int32_t value);
    static SVFontDesc OnlyTrackedAdditionTimestamp(std::int32_t value);
    static SVFontDesc OnlyTrackedDeletionTimestamp(std::int32_t value);
    static SVFontDesc OnlyAutocorrectTypo(const std::string& typo);

    // The spec's thirteen values, then the thirteen flags (the style mask third, the adornment
    // flag seventh).
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // Each setter defines its field.
    void SetName(const std::string& name) override;
    void SetSize(std::int32_t size) override;
    // Defines exactly the bits that are on: the mask becomes the style itself. To define bits as
    // off, use StylesOff or SetValidStyles.
    void SetStyle(std::uint64_t style) override;
    void SetTextColor(const SVColor& color) override;
    void SetBackgroundColor(const SVColor& color) override;
    void SetCustomStyle(std::int32_t value) override;
    void SetAdornmentStyle(std::int32_t value) override;
    void SetTagNumber(std::int32_t value) override;
    void SetTrackedAdditionNumber(std::int32_t value) override;
    void SetTrackedDeletionNumber(std::int32_t value) override;
    void SetTrackedAdditionTimestamp(std::int32_t value) override;
    void SetTrackedDeletionTimestamp(std::int32_t value) override;
    void SetAutocorrectTypo(const std::string& typo) override;

    // The flags; the writers change only the flag, never the value.
    bool IsFontValid() const { return mFontValid; }
    void SetFontValid(bool valid) { mFontValid = valid; }
    bool IsSizeValid() const { return mSizeValid; }
    void SetSizeValid(bool valid) { mSizeValid = valid; }
    std::uint64_t GetValidStyles() const { return mValidStyles; }
    void SetValidStyles(std::uint64_t mask) { mValidStyles = mask; }
    bool IsTextColorValid() const { return mTextColorValid; }
    void SetTextColorValid(bool valid) { mTextColorValid = valid; }
    bool IsBackgroundColorValid() const { return mBackgroundColorValid; }
    void SetBackgroundColorValid(bool valid) { mBackgroundColorValid = valid; }
    bool IsCustomStyleValid() const { return mCustomStyleValid; }
    void SetCustomStyleValid(bool valid) { mCustomStyleValid = valid; }
    bool IsAdornmentStyleValid() const { return mAdornmentStyleValid; }
    void SetAdornmentStyleValid(bool valid) { mAdornmentStyleValid = valid; }
    bool IsTagNumberValid() const { return mTagNumberValid; }
    void SetTagNumberValid(bool valid) { mTagNumberValid = valid; }
    bool IsTrackedAdditionNumberValid() const { return mTrackedAdditionNumberValid; }
    void SetTrackedAdditionNumberValid(bool valid) { mTrackedAdditionNumberValid = valid; }
    bool IsTrackedDeletionNumberValid() const { return mTrackedDeletionNumberValid; }
    void SetTrackedDeletionNumberValid(bool valid) { mTrackedDeletionNumberValid = valid; }
    bool IsTrackedAdditionTimestampValid() const { return mTrackedAdditionTimestampValid; }
    void SetTrackedAdditionTimestampValid(bool valid) { mTrackedAdditionTimestampValid = valid; }
    bool IsTrackedDeletionTimestampValid() const { return mTrackedDeletionTimestampValid; }
    void SetTrackedDeletionTimestampValid(bool valid) { mTrackedDeletionTimestampValid = valid; }
    bool IsAutocorrectTypoValid() const { return mAutocorrectTypoValid; }
    void SetAutocorrectTypoValid(bool valid) { mAutocorrectTypoValid = valid; }

    // Defined and not 0.
    bool HasTagNumber() const { return mTagNumberValid && mTagNumber != 0; }
    bool HasTrackedAdditionNumber() const { return mTrackedAdditionNumberValid && mTrackedAdditionNumber != 0; }
    bool HasTrackedDeletionNumber() const { return mTrackedDeletionNumberValid && mTrackedDeletionNumber != 0; }
    bool HasTrackedAdditionTimestamp() const {
        return mTrackedAdditionTimestampValid && mTrackedAdditionTimestamp != 0;
    }
    bool HasTrackedDeletionTimestamp() const {
        return mTrackedDeletionTimestampValid && mTrackedDeletionTimestamp != 0;
    }

    // Clears the flags of both tracked numbers and both tracked times.
    void ClearTrackedChangeValidity();
    // Every flag takes the value; the style mask becomes all styles or none.
    void SetAllValid(bool valid);
    bool HasAnyValid() const;

    // Field by field: equal flags, and equal values where defined. Once the style masks are
    // equal and not 0, all 64 style bits must agree, those outside the mask included. The
    // autocorrect typo and its flag take no part.
    bool operator==(const SVFontDesc& other) const;
    bool operator!=(const SVFontDesc& other) const { return !(*this == other); }

    // Names of the common script and office families ("Courier", "Arial", "Helvetica", "Times
    // New Roman", "Times-Roman", "Highland Sans", anywhere in the name, case-sensitive) become
    // the script font "Courier Scrivora"; other names stay.
    void ConvertToScriptFont();

private:
    bool mFontValid = false;
    bool mSizeValid = false;
    std::uint64_t mValidStyles = 0;
    bool mTextColorValid = false;
    bool mBackgroundColorValid = false;
    bool mCustomStyleValid = false;
    bool mTagNumberValid = false;
    bool mTrackedAdditionNumberValid = false;
    bool mTrackedDeletionNumberValid = false;
    bool mTrackedAdditionTimestampValid = false;
    bool mTrackedDeletionTimestampValid = false;
    bool mAdornmentStyleValid = false;
    bool mAutocorrectTypoValid = false;
};

// A descriptor that selects every field: the default format with every flag set and all style
// bits defined.
class SVFontDescMask : public SVFontDesc {
public:
    SVFontDescMask();
    ~SVFontDescMask() override = default;
};
