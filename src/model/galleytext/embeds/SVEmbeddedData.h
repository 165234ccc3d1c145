#pragma once

#include "core/kernel/SVUUID.h"
#include "model/galleytext/embeds/SVEmbeddedRef.h"

// An embedded object whose data is a shared item of the linked-data registry, named by its id.
// Stream form: the base fields, then the id as its 36-character text (length-prefixed).
class SVEmbeddedData : public SVEmbeddedRef {
public:
    SVEmbeddedData();
    explicit SVEmbeddedData(memory_ref record);
    explicit SVEmbeddedData(const gal_embed_rec* record);
    SVEmbeddedData(int kind, std::int64_t firstValue, std::int64_t secondValue);
    SVEmbeddedData(const SVEmbeddedData&) = default;
    SVEmbeddedData& operator=(const SVEmbeddedData&) = default;
    ~SVEmbeddedData() override;

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

    const SVUUID& GetDataId() const { return mDataId; }
    void SetDataId(const SVUUID& id) { mDataId = id; }

    // One more use by the owner of the item the record names (nothing for an unknown item).
    static void RegisterUse(const SVUUID& owner, const gal_embed_rec& record);
    // One use fewer by the owner; an item whose last use goes leaves the registry.
    static void UnregisterUse(const SVUUID& owner, const gal_embed_rec& record);
    // Drops every use by the owner.
    static void ReleaseOwner(const SVUUID& owner);
    // The process-wide owner: made once, on first use; it never releases its uses.
    static const SVUUID& GetProcessOwner();

private:
    SVUUID mDataId = SVUUID::Nil();
};
