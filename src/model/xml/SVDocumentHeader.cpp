/*
 * Reads and writes the leading record of a document stream, with the same field order in both
 * directions. Reading fills the object with what the stream holds, while writing takes from it
 * only the template flag and gets the product, kind and version from the virtual defaults.
 */
#include "model/xml/SVDocumentHeader.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

namespace {

// The maker named in every header; readers do not check it.
constexpr char kHeaderMakerName[] = "Scrivora Software";

} // namespace

void SVDocumentHeader::Read(SVIStream& stream) {
    short isTemplate = 0;
    int kind = 0;
    int first = 0;
    int second = 0;
    stream.ReadString(mMakerName).ReadString(mProductName).ReadShort(isTemplate).ReadInt(kind).ReadInt(first).ReadInt(second);
    mTemplate = isTemplate != 0;
    mKind = kind;
    mFirstVersion = first;
    mSecondVersion = second;
}

void SVDocumentHeader::Write(SVOStream& stream) const {
    const Defaults defaults = GetDefaults();
    // The one version goes out twice, as first and second: 500 and 500 for a script header.
    stream.WriteString(kHeaderMakerName)
        .WriteString(defaults.productName)
        .WriteShort(mTemplate ? 1 : 0)
        .WriteInt(defaults.kind)
        .WriteInt(defaults.version)
        .WriteInt(defaults.version);
}

void SVDocumentHeader::SetDefaults() {
    const Defaults defaults = GetDefaults();
    mMakerName = kHeaderMakerName;
    mProductName = defaults.productName;
    mKind = defaults.kind;
    mFirstVersion = defaults.version;
    mSecondVersion = defaults.version;
}
