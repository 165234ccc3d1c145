/*
 * Builds, reads and writes the embedded object that carries a scene summary; Read and Write both
 * let the base handle its fields first, so the summary string follows them in the stream.
 */
#include "model/scripttext/summaries/SVSceneSummaryEmbedRef.h"

#include "core/streams/SVIStream.h"
#include "core/streams/SVOStream.h"

SVSceneSummaryEmbedRef::SVSceneSummaryEmbedRef(memory_ref record)
{
    SetRecord(record);
    Refresh();
}

SVSceneSummaryEmbedRef::SVSceneSummaryEmbedRef(const gal_embed_rec& record)
{
    ReadRecord(record);
}

SVSceneSummaryEmbedRef::SVSceneSummaryEmbedRef(const std::string& summary)
    : SVEmbeddedRef(kEmbeddedSceneSummary, 0, 0), mSummary(summary)
{
}

void SVSceneSummaryEmbedRef::Read(SVIStream& stream)
{
    SVEmbeddedRef::Read(stream);
    // Read into a local first, so that mSummary keeps its old text if ReadString throws.
    std::string summary;
    stream.ReadString(summary);
    mSummary = std::move(summary);
}

void SVSceneSummaryEmbedRef::Write(SVOStream& stream) const
{
    SVEmbeddedRef::Write(stream);
    stream.WriteString(mSummary);
    WriteReserved(stream);
}

SVGenericDimension<int> SVSceneSummaryEmbedRef::GetSize(SVGraphics*) const
{
    return {0, 0};
}

void SVSceneSummaryEmbedRef::Draw(SVGraphics&, const SVGenericRect<int>&) const {}
