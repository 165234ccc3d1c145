#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <cstdint>
#include <string>

// The first record of a document written as a data stream of stream objects: maker, product,
// the save-as-template flag, the kind of document and the versions of the format. Readers decide
// by it whether they can read the stream.
class SVDocumentHeader : public SVStreamObject {
public:
    static constexpr std::int32_t kScriptKind = 1;
    static constexpr std::int32_t kRichTextKind = 2;
    static constexpr std::int32_t kFormatVersion = 500;

    explicit SVDocumentHeader(bool isTemplate = false) : mTemplate(isTemplate) {}
    ~SVDocumentHeader() override = default;

    // Maker, product, template flag (16 bits, true when not 0), kind, first and second version.
    void Read(SVIStream& stream) override;
    // The same fields, with names, kind and versions as the class gives them (SetDefaults): a
    // written header always carries them, whatever the object holds.
    void Write(SVOStream& stream) const override;
    // Sets names, kind and versions to the class's values; the template flag stays.
    void SetDefaults();

    // True when the stream holds a document of the kind in a format this program reads: the
    // first version at least, the second at most the format version.
    bool Accepts(std::int32_t kind) const {
        return mKind == kind && mFirstVersion >= kFormatVersion && mSecondVersion <= kFormatVersion;
    }

    const std::string& GetMakerName() const { return mMakerName; }
    const std::string& GetProductName() const { return mProductName; }
    bool IsTemplate() const { return mTemplate; }
    std::int32_t GetKind() const { return mKind; }
    std::int32_t GetFirstVersion() const { return mFirstVersion; }
    std::int32_t GetSecondVersion() const { return mSecondVersion; }

protected:
    struct Defaults {
        std::string productName;
        std::int32_t kind;
        std::int32_t version;
    };
    // The values of the class: no product, kind 0 and version 0 in the base.
    virtual Defaults GetDefaults() const { return {{}, 0, 0}; }

private:
    std::string mMakerName;
    std::string mProductName;
    bool mTemplate = false;
    std::int32_t mKind = 0;
    std::int32_t mFirstVersion = 0;
    std::int32_t mSecondVersion = 0;
};

// The header of a script document.
class SVSPDocumentHeader : public SVDocumentHeader {
public:
    using SVDocumentHeader::SVDocumentHeader;

protected:
    Defaults GetDefaults() const override { return {"Scrivora", kScriptKind, kFormatVersion}; }
};

// The header of a rich-text document.
class SVRTDocumentHeader : public SVDocumentHeader {
public:
    using SVDocumentHeader::SVDocumentHeader;

protected:
    Defaults GetDefaults() const override { return {"Scrivora", kRichTextKind, kFormatVersion}; }
};
