/*
 * Streams one deletion point as two integers, checking both before accepting either.
 */
#include "model/revisions/SVDeletionRun.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"
#include "model/revisions/RevisionStreamReads.h"
#include "model/revisions/SVRevisionObject.h"

void SVDeletionRun::Read(SVIStream& stream) {
    const std::int32_t position = sv::revisions::ReadStoredInt(stream, "Position");
    const std::int32_t id = sv::revisions::ReadStoredInt(stream, "RevisionID");
    if (position < 0 || !SVRevisionObject::IsValidID(id))
        sv::ThrowCorruptedFile();
    // Assigned only after both reads and checks: position 12 followed by ID 0 throws with the old
    // pair still intact.
    mPosition = position;
    mRevisionID = id;
}

void SVDeletionRun::Write(SVOStream& stream) const {
    stream.WriteInt(mPosition);
    stream.WriteInt(mRevisionID);
}
