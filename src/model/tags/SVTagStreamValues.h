#pragma once

#include "core/kernel/SVUUID.h"

class SVIStream;
class SVOStream;

// Identifiers inside the tag records: their 36-character text through the stream's string form.
// Text that does not parse reads as the nil identifier, which every tag record refuses, so a
// damaged identifier drops its record instead of inventing one.
namespace sv::tags {

SVUUID ReadIdentifier(SVIStream& stream);
void WriteIdentifier(SVOStream& stream, const SVUUID& id);

} // namespace sv::tags
