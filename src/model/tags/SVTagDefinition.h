#pragma once

#include "core/kernel/SVUUID.h"
#include "core/streams/data/SVStructuredStream.h"

#include <cstdint>
#include <set>
#include <string>

class SVTagManager;

// A tag definition: one breakdown element (a particular prop, a cast member) in a category, with
// one-way links to other definitions. As a record it holds the identifier (section 0), the text
// (1), one links record per link (3) and the category (2); the sort number is not part of it.
class SVTagDefinition : public SVStructuredStream {
public:
    SVTagDefinition();
    SVTagDefinition(std::string text, const SVUUID& id, const SVUUID& category, std::int32_t sortNumber);
    SVTagDefinition(const SVTagDefinition&) = default;
    SVTagDefinition& operator=(const SVTagDefinition&) = default;
    ~SVTagDefinition() override;

    std::list<ReadFunctor> GetReadFunctors() override;
    std::list<WriteFunctor> GetWriteFunctors() const override;

    const std::string& GetText() const { return mText; }
    void SetText(std::string text) { mText = std::move(text); }
    const SVUUID& GetIdentifier() const { return mIdentifier; }
    void SetIdentifier(const SVUUID& id) { mIdentifier = id; }
    const SVUUID& GetCategory() const { return mCategory; }
    void SetCategory(const SVUUID& category) { mCategory = category; }
    std::int32_t GetSortNumber() const { return mSortNumber; }
    void SetSortNumber(std::int32_t sortNumber) { mSortNumber = sortNumber; }
    const std::set<SVUUID>& GetLinks() const { return mLinks; }
    std::set<SVUUID>& GetLinks() { return mLinks; }
    void SetLinks(const std::set<SVUUID>& links) { mLinks = links; }

    // The texts of the linked definitions that exist, grouped by category (in identifier order)
    // and joined with " • " inside a group and line feeds between groups; empty without links.
    std::string GetLinksText(const SVTagManager& manager) const;

    // Text byte for byte, identifier, category, sort number and links.
    bool operator==(const SVTagDefinition& other) const;
    bool operator!=(const SVTagDefinition& other) const { return !(*this == other); }

private:
    std::string mText;
    SVUUID mIdentifier;
    SVUUID mCategory;
    std::int32_t mSortNumber = 0;
    std::set<SVUUID> mLinks;
};

// One link of a definition as a record (structure version "pDLi", one section: the linked
// identifier). Reading it adds the identifier to the owning definition's links.
class SVTagsDefinitionLinksDataStream : public SVStructuredStream {
public:
    // The owner may be null for a record that is only written.
    explicit SVTagsDefinitionLinksDataStream(SVTagDefinition* owner);
    SVTagsDefinitionLinksDataStream(SVTagDefinition* owner, const SVUUID& linked);

    std::list<ReadFunctor> GetReadFunctors() override;
    std::list<WriteFunctor> GetWriteFunctors() const override;

    const SVUUID& GetLinked() const { return mLinked; }

private:
    SVTagDefinition* mOwner;
    SVUUID mLinked;
};
