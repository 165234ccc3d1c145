/*
 * Loads and stores the read-only flag; Read and Write must keep the same one-value layout.
 */
#include "core/services/documents/SVDocumentSecurity.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

void SVDocumentSecurity::Read(SVIStream& stream) { stream.ReadBool(mReadOnly); }

void SVDocumentSecurity::Write(SVOStream& stream) const { stream.WriteBool(mReadOnly); }
