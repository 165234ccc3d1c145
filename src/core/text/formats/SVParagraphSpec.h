#pragma once

#include "core/kernel/SVUUID.h"
#include "core/streams/objects/SVStreamObject.h"
#include "core/text/formats/SVStyleSheetID.h"

#include <cstdint>

// The complete paragraph format. Indents and space are in points (1/72 inch); the right indent
// is a position measured from the same origin as the left indent, not a distance from the right
// margin, and defaults to 612 (8.5 inches).
class SVParagraphSpec : public SVStreamObject {
public:
    // Alignment codes; the document format calls them "Left", "Center", "Right", "Full",
    // "ForceLeft" and "ForceRight".
    static constexpr std::int32_t kAlignLeft = 0;
    static constexpr std::int32_t kAlignCenter = 1;
    static constexpr std::int32_t kAlignRight = 2;
    static constexpr std::int32_t kAlignJustified = 3;
    static constexpr std::int32_t kAlignForceLeft = 4;
    static constexpr std::int32_t kAlignForceRight = 5;

    // Line spacing, 16.16 fixed-point lines; 0 is single.
    static constexpr std::int32_t kSingleSpacing = 0;
    static constexpr std::int32_t kOneAndHalfSpacing = 0x18000;
    static constexpr std::int32_t kDoubleSpacing = 0x20000;
    static constexpr std::int32_t kTripleSpacing = 0x30000;

    // Leading steps: "Very Tight", "Tight", "Regular", "Loose".
    static constexpr std::int32_t kLeadingVeryTight = -2;
    static constexpr std::int32_t kLeadingTight = -1;
    static constexpr std::int32_t kLeadingRegular = 0;
    static constexpr std::int32_t kLeadingLoose = 1;

    static constexpr std::int32_t kDefaultRightIndent = 612;

    SVParagraphSpec();
    // Outline level 1, may not be hidden, nil identifier.
    SVParagraphSpec(const SVStyleSheetID& styleSheetID, std::int32_t firstIndent, std::int32_t leftIndent,
                    std::int32_t rightIndent, std::int32_t spaceBefore, std::int32_t spacing, std::int32_t leading,
                    bool newPage, std::int32_t alignment);
    SVParagraphSpec(const SVParagraphSpec&) = default;
    SVParagraphSpec& operator=(const SVParagraphSpec&) = default;
    ~SVParagraphSpec() override = default;

    // Twelve named values; the right indent is stored under "SpaceAfter". The identifier,
    // outline level and can-hide flag are read only from stream version 13 on.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // The setters only store on a spec; a descriptor also marks the field defined.
    virtual void SetStyleSheetID(const SVStyleSheetID& id) { mStyleSheetID = id; }
    // Relative to the left indent; negative for a hanging first line.
    virtual void SetFirstIndent(std::int32_t value) { mFirstIndent = value; }
    virtual void SetLeftIndent(std::int32_t value) { mLeftIndent = value; }
    virtual void SetRightIndent(std::int32_t value) { mRightIndent = value; }
    virtual void SetSpaceBefore(std::int32_t value) { mSpaceBefore = value; }
    virtual void SetSpacing(std::int32_t value) { mSpacing = value; }
    virtual void SetLeading(std::int32_t value) { mLeading = value; }
    virtual void SetNewPage(bool value) { mNewPage = value; }
    virtual void SetAlignment(std::int32_t value) { mAlignment = value; }
    virtual void SetOutlineLevel(std::int32_t value) { mOutlineLevel = value; }
    virtual void SetCanHide(bool value) { mCanHide = value; }
    virtual void SetIdentifier(const SVUUID& id) { mIdentifier = id; }

    SVStyleSheetID GetStyleSheetID() const { return mStyleSheetID; }
    std::int32_t GetFirstIndent() const { return mFirstIndent; }
    std::int32_t GetLeftIndent() const { return mLeftIndent; }
    std::int32_t GetRightIndent() const { return mRightIndent; }
    std::int32_t GetSpaceBefore() const { return mSpaceBefore; }
    std::int32_t GetSpacing() const { return mSpacing; }
    std::int32_t GetLeading() const { return mLeading; }
    bool GetNewPage() const { return mNewPage; }
    std::int32_t GetAlignment() const { return mAlignment; }
    std::int32_t GetOutlineLevel() const { return mOutlineLevel; }
    bool GetCanHide() const { return mCanHide; }
    const SVUUID& GetIdentifier() const { return mIdentifier; }

    // Same paragraph style and equal numbers and flags; the identifier is not compared.
    bool operator==(const SVParagraphSpec& other) const;

protected:
    SVStyleSheetID mStyleSheetID;
    std::int32_t mFirstIndent = 0;
    std::int32_t mLeftIndent = 0;
    std::int32_t mRightIndent = kDefaultRightIndent;
    std::int32_t mSpaceBefore = 0;
    std::int32_t mSpacing = kSingleSpacing;
    std::int32_t mLeading = kLeadingRegular;
    bool mNewPage = false;
    std::int32_t mAlignment = kAlignLeft;
    std::int32_t mOutlineLevel = 1;
    bool mCanHide = false;
    SVUUID mIdentifier = SVUUID::Nil();
};
