#pragma once

#include "core/text/formats/SVParagraphSpec.h"

// A partial paragraph format: a paragraph spec with one validity flag per field. As a change it
// carries only the fields to set; as a summary over a range a field is defined only where all
// paragraphs agree. A value whose flag is clear means nothing.
class SVParagraphDesc : public SVParagraphSpec {
public:
    // The default format with nothing defined.
    SVParagraphDesc() = default;
    // The spec, identifier included, with everything defined.
    explicit SVParagraphDesc(const SVParagraphSpec& spec);
    SVParagraphDesc(const SVParagraphDesc&) = default;
    SVParagraphDesc& operator=(const SVParagraphDesc&) = default;
    ~SVParagraphDesc() override = default;

    // Descriptors that define the named fields of the default format.
    static SVParagraphDesc OnlyStyleSheetID(const SVStyleSheetID& id);
    static SVParagraphDesc OnlyFirstIndent(std::int32_t value);
    static SVParagraphDesc OnlyLeftIndent(std::int32_t value);
    static SVParagraphDesc OnlyRightIndent(std::int32_t value);
    static SVParagraphDesc OnlyIndents(std::int32_t first, std::int32_t left, std::int32_t right);
    static SVParagraphDesc OnlySpaceBefore(std::int32_t value);
    static SVParagraphDesc OnlySpacing(std::int32_t value);
    static SVParagraphDesc OnlyLeading(std::int32_t value);
    static SVParagraphDesc OnlyNewPage(bool value);
    static SVParagraphDesc OnlyAlignment(std::int32_t value);
    static SVParagraphDesc OnlyIdentifier(const SVUUID& id);

    // The spec's values, then nine flags ("StyleSheetIDValid" to "LeadingValid"), then the
    // outline-level, can-hide and identifier flags. Readers that know only the nine flags stop
    // there (the rest of the record is skipped with its block); records without the last three
    // leave those flags as they were.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    // Each setter defines its field.
    void SetStyleSheetID(const SVStyleSheetID& id) override;
    void SetFirstIndent(std::int32_t value) override;
    void SetLeftIndent(std::int32_t value) override;
    void SetRightIndent(std::int32_t value) override;
    void SetSpaceBefore(std::int32_t value) override;
    void SetSpacing(std::int32_t value) override;
    void SetLeading(std::int32_t value) override;
    void SetNewPage(bool value) override;
    void SetAlignment(std::int32_t value) override;
    void SetOutlineLevel(std::int32_t value) override;
    void SetCanHide(bool value) override;
    void SetIdentifier(const SVUUID& id) override;

    // Equal flags from the style sheet to can-hide, and equal values where defined (style sheets
    // by paragraph style). The identifier and its flag take no part.
    virtual bool operator==(const SVParagraphDesc& other) const;
    virtual bool operator!=(const SVParagraphDesc& other) const { return !(*this == other); }

    // The flags; the writers change only the flag.
    bool IsStyleSheetIDValid() const { return mStyleSheetIDValid; }
    void SetStyleSheetIDValid(bool valid) { mStyleSheetIDValid = valid; }
    bool IsFirstIndentValid() const { return mFirstIndentValid; }
    void SetFirstIndentValid(bool valid) { mFirstIndentValid = valid; }
    bool IsLeftIndentValid() const { return mLeftIndentValid; }
    void SetLeftIndentValid(bool valid) { mLeftIndentValid = valid; }
    bool IsRightIndentValid() const { return mRightIndentValid; }
    void SetRightIndentValid(bool valid) { mRightIndentValid = valid; }
    bool IsSpaceBeforeValid() const { return mSpaceBeforeValid; }
    void SetSpaceBeforeValid(bool valid) { mSpaceBeforeValid = valid; }
    bool IsSpacingValid() const { return mSpacingValid; }
    void SetSpacingValid(bool valid) { mSpacingValid = valid; }
    bool IsLeadingValid() const { return mLeadingValid; }
    void SetLeadingValid(bool valid) { mLeadingValid = valid; }
    // The new-page field.
    bool IsPageBreakValid() const { return mPageBreakValid; }
    void SetPageBreakValid(bool valid) { mPageBreakValid = valid; }
    bool IsAlignmentValid() const { return mAlignmentValid; }
    void SetAlignmentValid(bool valid) { mAlignmentValid = valid; }
    bool IsOutlineLevelValid() const { return mOutlineLevelValid; }
    void SetOutlineLevelValid(bool valid) { mOutlineLevelValid = valid; }
    bool IsCanHideValid() const { return mCanHideValid; }
    void SetCanHideValid(bool valid) { mCanHideValid = valid; }
    bool IsIdentifierValid() const { return mIdentifierValid; }
    void SetIdentifierValid(bool valid) { mIdentifierValid = valid; }
    void SetAllValid(bool valid);

    // True only when both descriptors define the field and the values are equal; the text
    // objects apply a defined field only where it differs from the paragraph's format.
    bool SameStyleSheetID(const SVParagraphDesc& other) const;
    bool SameFirstIndent(const SVParagraphDesc& other) const;
    bool SameLeftIndent(const SVParagraphDesc& other) const;
    bool SameRightIndent(const SVParagraphDesc& other) const;
    bool SameSpaceBefore(const SVParagraphDesc& other) const;
    bool SameSpacing(const SVParagraphDesc& other) const;
    bool SameLeading(const SVParagraphDesc& other) const;
    bool SamePageBreak(const SVParagraphDesc& other) const;
    bool SameAlignment(const SVParagraphDesc& other) const;
    bool SameOutlineLevel(const SVParagraphDesc& other) const;
    bool SameCanHide(const SVParagraphDesc& other) const;
    // Compares the identifiers' bytes whatever the flags.
    bool SameIdentifier(const SVParagraphDesc& other) const;

private:
    bool mStyleSheetIDValid = false;
    bool mLeftIndentValid = false;
    bool mRightIndentValid = false;
    bool mFirstIndentValid = false;
    bool mSpaceBeforeValid = false;
    bool mSpacingValid = false;
    bool mLeadingValid = false;
    bool mPageBreakValid = false;
    bool mAlignmentValid = false;
    bool mOutlineLevelValid = false;
    bool mCanHideValid = false;
    bool mIdentifierValid = false;
};
