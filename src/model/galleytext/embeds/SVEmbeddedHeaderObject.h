#pragma once

#include "model/galleytext/embeds/SVEmbeddedRef.h"

#include <string>

// A field of a header or footer text (kind 2): a placeholder such as "Page #" that stands for a
// value filled in when pages are printed. The first value of the reference is the field type.
//
// Stream form: the SVEmbeddedRef form, then the label as a length-prefixed string, then the 44
// reserved bytes; reading stops after the label.
class SVEmbeddedHeaderObject : public SVEmbeddedRef {
public:
    enum FieldType : int {
        kPageNumber = 1,
        kDate = 2,
        kSceneNumber = 3,
        kLabel = 4,
        kActiveRevision = 5,
        kCollatedRevisions = 6,
        kFileName = 7,
        kWatermarkImage = 8,
    };

    SVEmbeddedHeaderObject(const std::string& label, int fieldType);
    explicit SVEmbeddedHeaderObject(memory_ref record);
    explicit SVEmbeddedHeaderObject(const gal_embed_rec* record);
    SVEmbeddedHeaderObject(const SVEmbeddedHeaderObject&) = default;
    SVEmbeddedHeaderObject& operator=(const SVEmbeddedHeaderObject&) = default;
    ~SVEmbeddedHeaderObject() override;

    // The label a field of the type is given when it is inserted; empty for an unknown type.
    static std::string GetFieldLabel(int fieldType);

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;
    // The label measured in the script font at 12 points, at scale 1; a scratch graphics object
    // measures when none is given (0 x 0 when none can be made).
    SVGenericDimension<int> GetSize(SVGraphics* graphics) const override;
    // A rounded white box in field grey with the label centred in it (lowered by a quarter of the
    // height in a rectangle 15 high or less).
    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) const override;

    int GetFieldType() const { return static_cast<int>(GetFirstValue()); }
    const std::string& GetLabel() const { return mLabel; }
    void SetLabel(const std::string& label) { mLabel = label; }

private:
    std::string mLabel;
};
