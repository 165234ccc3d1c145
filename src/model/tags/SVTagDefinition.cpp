/*
 * Holds one breakdown element with its links and converts both to and from sectioned records. Each
 * link travels as a small nested record of its own, which on reading inserts itself into the
 * definition that owns it. Links are bare identifiers, so a target may be missing; turning them
 * into text asks the manager and passes over those it does not know.
 */
#include "model/tags/SVTagDefinition.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagStreamValues.h"

#include <map>
#include <utility>
#include <vector>

SVTagDefinition::SVTagDefinition() : mIdentifier(SVUUID::Nil()), mCategory(SVUUID::Nil()) {}

SVTagDefinition::SVTagDefinition(std::string text, const SVUUID& id, const SVUUID& category,
                                 std::int32_t sortNumber)
    : mText(std::move(text)), mIdentifier(id), mCategory(category), mSortNumber(sortNumber)
{
}

SVTagDefinition::~SVTagDefinition() = default;

std::list<SVStructuredStream::ReadFunctor> SVTagDefinition::GetReadFunctors()
{
    // Section 3 may occur many times, once for each link, and each occurrence adds to the set
    // instead of replacing it.
    return {
        {0, [this](SVIStream& stream) { mIdentifier = sv::tags::ReadIdentifier(stream); }},
        {1, [this](SVIStream& stream) { stream.ReadString(mText); }},
        {3,
         [this](SVIStream& stream) {
             // The helper lives only for this read; what it finds stays behind in this
             // definition's links.
             SVTagsDefinitionLinksDataStream link(this);
             stream.ReadObject(link);
         }},
        {2, [this](SVIStream& stream) { mCategory = sv::tags::ReadIdentifier(stream); }},
    };
}

std::list<SVStructuredStream::WriteFunctor> SVTagDefinition::GetWriteFunctors() const
{
    std::list<WriteFunctor> functors = {
        {0, [this](SVOStream& stream) { sv::tags::WriteIdentifier(stream, mIdentifier); }},
        {1, [this](SVOStream& stream) { stream.WriteString(mText); }},
    };
    for (const SVUUID& linked : mLinks) {
        // The identifier is captured by value because the function runs after the loop, when the
        // loop's reference is gone.
        functors.emplace_back(3, [linked](SVOStream& stream) {
            stream.WriteObject(SVTagsDefinitionLinksDataStream(nullptr, linked));
        });
    }
    functors.emplace_back(2, [this](SVOStream& stream) { sv::tags::WriteIdentifier(stream, mCategory); });
    return functors;
}

std::string SVTagDefinition::GetLinksText(const SVTagManager& manager) const
{
    std::map<SVUUID, std::vector<std::string>> groups;
    for (const SVUUID& linked : mLinks) {
        if (const SVTagDefinition* definition = manager.FindTagDefinition(linked))
            groups[definition->GetCategory()].push_back(definition->GetText());
    }
    std::string text;
    for (const auto& [category, texts] : groups) {
        if (!text.empty())
            text += '\n';
        for (std::size_t i = 0; i < texts.size(); ++i) {
            if (i > 0)
                text += " \u2022 ";
            text += texts[i];
        }
    }
    return text;
}

bool SVTagDefinition::operator==(const SVTagDefinition& other) const
{
    return mText == other.mText && mIdentifier == other.mIdentifier && mCategory == other.mCategory &&
           mSortNumber == other.mSortNumber && mLinks == other.mLinks;
}

// ---- SVTagsDefinitionLinksDataStream ----

SVTagsDefinitionLinksDataStream::SVTagsDefinitionLinksDataStream(SVTagDefinition* owner)
    : SVTagsDefinitionLinksDataStream(owner, SVUUID::Nil())
{
}

// The other constructor delegates here, so records made for reading and for writing both carry the
// structure version.
SVTagsDefinitionLinksDataStream::SVTagsDefinitionLinksDataStream(SVTagDefinition* owner, const SVUUID& linked)
    : mOwner(owner), mLinked(linked)
{
    SetStructureVersion(SVFourCharCode("pDLi").GetCode());
}

std::list<SVStructuredStream::ReadFunctor> SVTagsDefinitionLinksDataStream::GetReadFunctors()
{
    return {
        {0,
         [this](SVIStream& stream) {
             mLinked = sv::tags::ReadIdentifier(stream);
             // A nil link points at nothing and is dropped, so it never enters the owner's set.
             if (mOwner && !mLinked.is_nil())
                 mOwner->GetLinks().insert(mLinked);
         }},
    };
}

std::list<SVStructuredStream::WriteFunctor> SVTagsDefinitionLinksDataStream::GetWriteFunctors() const
{
    return {
        {0, [this](SVOStream& stream) { sv::tags::WriteIdentifier(stream, mLinked); }},
    };
}
