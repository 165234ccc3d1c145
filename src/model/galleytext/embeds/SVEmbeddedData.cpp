/*
 * Ties an embedded object to a shared registry item by storing the item's id after the base fields
 * of its stream. The static functions decode a record just to learn that id, then add or remove an
 * owner's use of it in the registry.
 */
#include "model/galleytext/embeds/SVEmbeddedData.h"

#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVNamedValue.h"
#include "core/streams/SVOStream.h"
#include "model/galleytext/embeds/SVLinkedDataRegistry.h"

SVEmbeddedData::SVEmbeddedData() = default;

SVEmbeddedData::SVEmbeddedData(memory_ref record) : SVEmbeddedRef(record)
{
    // The base read the record with its own Read; now the id exists, the record is read whole.
    Refresh();
}

SVEmbeddedData::SVEmbeddedData(const gal_embed_rec* record) : SVEmbeddedRef(record)
{
    // While the base constructor runs, a virtual call cannot reach this class's Read, so the
    // record is read again here; a null record leaves the id nil.
    if (record)
        ReadRecord(*record);
}

SVEmbeddedData::SVEmbeddedData(int kind, std::int64_t firstValue, std::int64_t secondValue)
    : SVEmbeddedRef(kind, firstValue, secondValue)
{
}

SVEmbeddedData::~SVEmbeddedData() = default;

void SVEmbeddedData::Read(SVIStream& stream)
{
    SVEmbeddedRef::Read(stream);
    // Text that does not parse names no item: a new random id.
    std::string text;
    stream.ReadString(text);
    if (!SVUUID::FromString(text, mDataId))
        mDataId = SVUUID::Generate();
}

void SVEmbeddedData::Write(SVOStream& stream) const
{
    // Base fields first, then the id, in the order Read takes them.
    SVEmbeddedRef::Write(stream);
    SVStreamValue<SVUUID>::Write(stream, mDataId);
}

void SVEmbeddedData::RegisterUse(const SVUUID& owner, const gal_embed_rec& record)
{
    const SVEmbeddedData data(&record);
    SVLinkedDataRegistry::GetInstance().AddUse(owner, data.GetDataId());
}

void SVEmbeddedData::UnregisterUse(const SVUUID& owner, const gal_embed_rec& record)
{
    const SVEmbeddedData data(&record);
    SVLinkedDataRegistry::GetInstance().RemoveUse(owner, data.GetDataId());
}

void SVEmbeddedData::ReleaseOwner(const SVUUID& owner)
{
    SVLinkedDataRegistry::GetInstance().RemoveOwner(owner);
}

const SVUUID& SVEmbeddedData::GetProcessOwner()
{
    // A function-local static is initialised once even when threads race to the first call.
    static const SVUUID owner = SVUUID::Generate();
    return owner;
}
