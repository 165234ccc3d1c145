/*
 * Carries tags through a structured stream and then renumbers the pasted text. Writing looks the
 * collected identifiers up in the manager. Reading fills three holding vectors, and after a
 * complete read their contents go into the manager and into mTagPairs. PostRead has to follow
 * Read, because it finds the definitions of each pasted run by looking up the run's old number in
 * mTagPairs.
 */
#include "model/tags/SVTagsDataStream.h"

#include "core/kernel/SVFourCharCode.h"
#include "core/services/display/SVTextUpdateGuard.h"
#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/galleytext/walk/SVStyleDiver.h"
#include "model/galleytext/walk/SVStyleRun.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagStreamValues.h"

#include <algorithm>
#include <tuple>

SVTagsDataStream::SVTagsDataStream(SVTagManager* manager) : mManager(manager)
{
    SetStructureVersion(SVFourCharCode("pTaD").GetCode());
}

SVTagsDataStream::~SVTagsDataStream() = default;

void SVTagsDataStream::AddCategory(const SVUUID& id) { mCategories.insert(id); }

void SVTagsDataStream::AddTagInstance(std::uint16_t number, const SVUUID& definition)
{
    mTagPairs.emplace_back(number, definition);
}

// Skips a pair that is already present. Repeats can arise from the mapping in ApplyReadRecords: if
// A and B both stand for X, the pairs (5, A) and (5, B) both arrive as (5, X).
void SVTagsDataStream::AppendPair(const TagPair& pair)
{
    if (std::find(mTagPairs.begin(), mTagPairs.end(), pair) == mTagPairs.end())
        mTagPairs.push_back(pair);
}

// ---- writing ----

std::list<SVStructuredStream::WriteFunctor> SVTagsDataStream::GetWriteFunctors() const
{
    // The functors capture pointers to the manager's own categories and definitions, so they have
    // to run while those records still exist unmoved.
    std::list<WriteFunctor> functors;
    if (!mManager)
        return functors;
    // Identifiers the manager does not hold are left out.
    for (const SVUUID& id : mCategories) {
        if (const SVTagCategory* category = mManager->FindTagCategory(id))
            functors.emplace_back(0, [category](SVOStream& stream) { stream.WriteObject(*category); });
    }
    for (const TagPair& pair : mTagPairs) {
        const SVTagDefinition* definition = mManager->FindTagDefinition(pair.second);
        if (!definition)
            continue;
        // The number goes out high byte first, whatever the platform's byte order: 258 is stored
        // as 1, 2 and read back as (1 << 8) | 2.
        functors.emplace_back(1, [pair](SVOStream& stream) {
            const unsigned char bytes[2] = {static_cast<unsigned char>(pair.first >> 8),
                                            static_cast<unsigned char>(pair.first & 0xFF)};
            stream.WriteBytes(bytes, 2);
            sv::tags::WriteIdentifier(stream, pair.second);
        });
        // A definition used by several pairs is written once for each of them; ApplyReadRecords
        // tolerates the repeats.
        functors.emplace_back(2, [definition](SVOStream& stream) { stream.WriteObject(*definition); });
    }
    return functors;
}

// ---- reading ----

std::list<SVStructuredStream::ReadFunctor> SVTagsDataStream::GetReadFunctors()
{
    return {
        {0,
         [this](SVIStream& stream) {
             SVTagCategory category;
             stream.ReadObject(category);
             category.SetSortNumber(0);
             mReadCategories.push_back(std::move(category));
         }},
        {1,
         [this](SVIStream& stream) {
             std::uint16_t number = 0;
             // A stream that is still readable but has fewer than two bytes left counts as
             // corrupt; one with nothing to read leaves the number 0.
             if (stream.GetBytesLeft() >= 2) {
                 unsigned char bytes[2] = {0, 0};
                 stream.ReadBytes(bytes, 2);
                 number = static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
             } else if (stream.CanRead()) {
                 sv::ThrowCorruptedFile();
             }
             mReadPairs.emplace_back(number, sv::tags::ReadIdentifier(stream));
         }},
        {2,
         [this](SVIStream& stream) {
             SVTagDefinition definition;
             stream.ReadObject(definition);
             mReadDefinitions.push_back(std::move(definition));
         }},
    };
}

void SVTagsDataStream::Read(SVIStream& stream)
{
    mReadCategories.clear();
    mReadPairs.clear();
    mReadDefinitions.clear();
    try {
        SVStructuredStream::Read(stream);
    } catch (...) {
        // Drops the partial records before passing the exception on, so nothing half-read waits in
        // the object.
        mReadCategories.clear();
        mReadPairs.clear();
        mReadDefinitions.clear();
        throw;
    }
    ApplyReadRecords();
}

void SVTagsDataStream::ApplyReadRecords()
{
    if (!mManager)
        return;
    // Categories go in first, so that a definition's category can already be present when the
    // definition is added.
    for (const SVTagCategory& category : mReadCategories) {
        // A category the receiving document has keeps its own name and style (built-in
        // categories share their identifiers across documents).
        if (category.GetIdentifier().is_nil() || mManager->FindTagCategory(category.GetIdentifier()))
            continue;
        mManager->AddTagCategoryWithUniqueName(category);
    }
    // Maps a refused definition to its replacement. If the stream has A and the manager holds B
    // with the same text and category, A maps to B and the pair (7, A) becomes (7, B).
    std::map<SVUUID, SVUUID> standsFor;
    for (const SVTagDefinition& definition : mReadDefinitions) {
        const SVUUID& id = definition.GetIdentifier();
        if (mManager->AddTagDefinitionWithLinks(definition) || mManager->FindTagDefinition(id))
            continue;
        // Refused for its text: the definition the receiving document has under that text in the
        // category takes its place, so that the pasted text keeps its tag.
        const SVUUID clash =
            mManager->FindTagDefinitionIdByText(definition.GetText(), definition.GetCategory(), SVUUID::Nil());
        // Without a clash the pair keeps its identifier; should the manager not hold it, PostRead
        // passes over that pair.
        if (!clash.is_nil() && !id.is_nil())
            standsFor[id] = clash;
    }
    for (TagPair pair : mReadPairs) {
        const auto mapped = standsFor.find(pair.second);
        if (mapped != standsFor.end())
            pair.second = mapped->second;
        AppendPair(pair);
    }
    mReadCategories.clear();
    mReadPairs.clear();
    mReadDefinitions.clear();
}

// ---- pasting ----

void SVTagsDataStream::PostRead(const SVGenericRange<int>& range, SVTextInterface* text)
{
    SVGalleyText* scriptText = mManager ? mManager->GetText() : nullptr;
    if (!scriptText || !text || static_cast<SVTextInterface*>(scriptText) != text)
        return;
    SVTextUpdateGuard batch(text, 1);

    struct Entry {
        std::uint16_t oldTag;
        int order;
        SVGalleyText* holder;
        SVGenericRange<int> range;
    };
    // The runs are copied out first, so the dive is over before any tag number in the text is
    // changed.
    std::vector<Entry> entries;
    SVStyleDiver().PerformDive(scriptText, SVRangeSpec(range), [&](SVStyleRun* run, SVGalleyText* holder, int) {
        if (SVTagManager::IsValidTagNumber(run->GetTagValue()))
            entries.push_back({run->GetTagValue(), static_cast<int>(entries.size()), holder, run->GetRange()});
        return kDiveContinue;
    });
    // New numbers are handed out by old number, then by place in the text: runs tagged 9, 4, 9 are
    // handled as 4, first 9, second 9.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.oldTag, a.order) < std::tie(b.oldTag, b.order);
    });

    // Lists the distinct definitions of an old number that the manager holds, in pair order. An
    // empty result means the run ends up untagged.
    const auto matching = [&](std::uint16_t oldTag) {
        std::vector<SVUUID> definitions;
        for (const TagPair& pair : mTagPairs) {
            if (pair.first == oldTag && mManager->FindTagDefinition(pair.second) &&
                std::find(definitions.begin(), definitions.end(), pair.second) == definitions.end())
                definitions.push_back(pair.second);
        }
        return definitions;
    };
    // Counts runs, not distinct old numbers, since each run gets its own instance: 4, 9, 9 needs
    // three numbers, or two if 4 has no definition left.
    const int needed = static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                                      [&](const Entry& e) { return !matching(e.oldTag).empty(); }));
    // Without enough numbers the pasted text is left untagged: the source's numbers must never
    // reach this script, where they would name other instances.
    const bool numbered = needed == 0 || mManager->ReserveTagNumbers(needed);

    for (const Entry& entry : entries) {
        std::uint16_t tag = 0;
        if (numbered) {
            const std::vector<SVUUID> definitions = matching(entry.oldTag);
            for (std::size_t i = 0; i < definitions.size(); ++i) {
                // The first definition creates the instance and the rest join it, so the pairs (9,
                // X) and (9, Y) give one new number carrying both.
                if (i == 0) {
                    tag = mManager->NextTagNumber();
                    mManager->AddTag(tag, definitions[0], false);
                } else {
                    mManager->AddDefinitionToTagNumber(tag, definitions[i]);
                }
            }
        }
        // The first run of the entry's range as the text now stands.
        SVGenericRange<int> first = entry.range;
        // The dive ends at the first run it meets; if it meets none, the range collected earlier
        // is used.
        SVStyleDiver().PerformDive(entry.holder, SVRangeSpec(entry.range), [&](SVStyleRun* run, SVGalleyText*, int) {
            first = run->GetRange();
            return 1;
        });
        // Runs also for tag 0, which overwrites the source's number on a run that got no instance.
        mManager->ApplyTagNumber({tag, first, entry.holder});
    }
}
