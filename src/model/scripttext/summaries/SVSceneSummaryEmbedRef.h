#pragma once

#include "model/galleytext/embeds/SVEmbeddedRef.h"

#include <string>

// A scene summary carried inside the script text as an invisible embedded object (kind 7): it
// holds the summary as plain UTF-8 text, takes no room in the line and draws nothing. Stream
// form: the base's fields, the summary as a length-prefixed string, then 44 reserved zero bytes
// (which Read does not read).
class SVSceneSummaryEmbedRef : public SVEmbeddedRef {
public:
    // Around an engine record: the base's fields and the summary from its data block.
    explicit SVSceneSummaryEmbedRef(memory_ref record);
    // From a record that is already locked.
    explicit SVSceneSummaryEmbedRef(const gal_embed_rec& record);
    // A free-standing object (both values 0) for a text to insert.
    explicit SVSceneSummaryEmbedRef(const std::string& summary);

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;
    // {0, 0}: the object takes no room.
    SVGenericDimension<int> GetSize(SVGraphics* graphics) const override;
    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) const override;

    std::string GetSummary() const { return mSummary; }
    void SetSummary(const std::string& summary) { mSummary = summary; }

private:
    std::string mSummary;
};
