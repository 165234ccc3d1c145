// Arbitrary bytes read as a tag data stream (the tags that travel with copied script text) into
// a tag manager holding the built-in categories and a definition. A read either completes or
// raises "Corrupted file"; either way the manager stays consistent. The same bytes are read as
// the cast records of the script data and as one record, which a failed read leaves as it was.
#include "core/kernel/SVException.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/objects/SVStreamObjectVector.h"
#include "model/cast/SVCharacter.h"
#include "model/tags/SVTagManager.h"
#include "model/tags/SVTagsDataStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (std::size_t{1} << 20))
        return 0;
    SVTagManager manager(nullptr, nullptr);
    manager.InitDefaultCategories();
    manager.AddTagDefinition("GUN", SVUUID::Repeated('1'), SVUUID("05c556eb-6bc1-4a3a-b09f-f8b5ba1b6afa"), 0);
    SVMemObject block;
    block.Write(data, static_cast<int>(size));
    block.SetPosition(0);
    SVIStream in(block);
    SVTagsDataStream stream(&manager);
    try {
        stream.Read(in);
    } catch (const SVException&) {
        // A malformed stream changes nothing.
        if (manager.GetTagCategoryCount() != 29 || manager.GetTagDefinitionCount() != 1)
            std::abort();
    }
    for (const auto& [number, definition] : stream.GetTagPairs()) {
        (void)number;
        (void)manager.FindTagDefinition(definition);
    }

    std::vector<SVCharacter> cast;
    block.SetPosition(0);
    SVIStream castIn(block);
    try {
        SVStreamObjectVector<SVCharacter>(cast).Read(castIn);
    } catch (const SVException&) {
    }
    SVCharacter character("ANNA");
    character.SetActor("Samantha");
    const SVCharacter before = character;
    block.SetPosition(0);
    SVIStream characterIn(block);
    try {
        character.Read(characterIn);
    } catch (const SVException&) {
        if (character != before)
            std::abort();
    }
    return 0;
}
