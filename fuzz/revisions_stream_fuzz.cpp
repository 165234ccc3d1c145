// Arbitrary bytes read as each stream of the revision layer: a writer, a list of writers, a
// revision manager (linked to a second one) and a deletion manager. A read either completes or
// raises "Corrupted file", and a read that raises leaves its object as it was.
#include "core/kernel/SVException.h"
#include "core/services/documents/SVWriter.h"
#include "core/streams/SVIStream.h"
#include "core/streams/objects/SVMemObject.h"
#include "core/streams/SVOStream.h"
#include "model/revisions/SVDeletionMgr.h"
#include "model/revisions/SVRevisionMgr.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Bytes(const SVStreamObject& object) {
    SVMemObject block;
    {
        SVOStream out(block);
        object.Write(out);
    }
    return std::string(reinterpret_cast<const char*>(block.GetData()), static_cast<std::size_t>(block.GetSize()));
}

// Reads the input with the reader; a reader that raises must leave what unchanged() checks.
template <class Read, class Unchanged>
void Try(const std::uint8_t* data, std::size_t size, Read read, Unchanged unchanged) {
    SVMemObject block;
    block.Write(data, static_cast<int>(size));
    block.SetPosition(0);
    SVIStream in(block);
    try {
        read(in);
    } catch (const SVException&) {
        if (!unchanged())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > (std::size_t{1} << 20))
        return 0;

    SVWriter writer("Ann", SVColor(1, 2, 3), "ann-id");
    Try(data, size, [&](SVIStream& in) { in >> writer; },
        [&] { return writer.GetName() == "Ann" && writer.GetID() == "ann-id" && writer.GetColor() == SVColor(1, 2, 3); });

    std::vector<SVWriter> writers{writer};
    Try(data, size, [&](SVIStream& in) { in >> writers; }, [&] { return writers.size() == 1; });

    SVRevisionMgr linked;
    SVRevisionMgr revisions;
    revisions.EnsureDefaultRevision();
    revisions.SetLinkedManager(&linked);
    linked.SetLinkedManager(&revisions);
    const std::string revisionsBefore = Bytes(revisions);
    Try(data, size, [&](SVIStream& in) { revisions.Read(in); }, [&] { return Bytes(revisions) == revisionsBefore; });
    (void)revisions.GetActiveRevision();
    (void)linked.GetActiveRevisionIndex();
    revisions.SetLinkedManager(nullptr);
    linked.SetLinkedManager(nullptr);

    SVDeletionMgr deletions;
    deletions.AddDeletion(1, 5);
    const std::string deletionsBefore = Bytes(deletions);
    Try(data, size, [&](SVIStream& in) { deletions.Read(in); }, [&] { return Bytes(deletions) == deletionsBefore; });
    deletions.ShiftDeletions(-3, 2);
    (void)deletions.GetLastDeletion(revisions, {0, 100});
    return 0;
}
