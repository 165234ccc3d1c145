/*
 * Streams a pair of style IDs with their consistency flag, in the same order both ways, and
 * matches two such records by paragraph style.
 */
#include "core/text/formats/SVStyleSheetID.h"

#include "core/text/formats/SVFormatFields.h"

#include <cstdlib>

namespace fields = sv::formatfields;

void SVStyleSheetID::Read(SVIStream& stream) {
    fields::ReadInt(stream, "StyleID", mStyleID);
    fields::ReadInt(stream, "ParagraphStyleID", mParagraphStyleID);
    fields::ReadBool(stream, "Consistent", mConsistent);
}

void SVStyleSheetID::Write(SVOStream& stream) const {
    fields::WriteInt(stream, "StyleID", mStyleID);
    fields::WriteInt(stream, "ParagraphStyleID", mParagraphStyleID);
    fields::WriteBool(stream, "Consistent", mConsistent);
}

// Paragraph styles 7 and -7 match. The magnitude of -2147483648 is 2147483648, which does not fit
// in 32 bits.
bool SVStyleSheetID::SameParagraphStyle(const SVStyleSheetID& other) const {
    // Compared as 64-bit values so that the most negative ID has a magnitude too.
    return std::llabs(static_cast<long long>(mParagraphStyleID)) ==
           std::llabs(static_cast<long long>(other.mParagraphStyleID));
}
