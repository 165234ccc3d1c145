#pragma once

#include "core/text/colors/SVColor.h"
#include "model/galleytext/embeds/SVEmbeddedTextRef.h"

#include <memory>
#include <string>

class SVSPText;

// An omitted scene (embedded kind 4): the whole text of the scene, taken out of the flowing text
// and kept in one object in the scene's heading paragraph, with the frame of the viewer window
// that last showed it. It draws as a small marker, a box with a triangle pointing right, in the
// two colours set before drawing (not stored).
//
// Stream form: kind and first value (the base), the held text as a length-prefixed text object,
// the viewer frame as four 32-bit integers (left, top, right, bottom; read only while bytes are
// left), 44 reserved bytes. Record bytes are untrusted: a length they cannot hold raises
// "Corrupted file" and leaves the object as it was.
class SVEmbeddedOmittedScene : public SVEmbeddedTextRef {
public:
    // The marker's side, in points.
    static constexpr int kMarkerSide = 12;

    // A new object: kind 4; its held text is 12-point Times, plain, black on white.
    SVEmbeddedOmittedScene();
    // A new object holding the text (a copy made for it, which nothing else holds) as the new
    // object given it by TakeText holds it (an empty text of its own when given none).
    explicit SVEmbeddedOmittedScene(std::shared_ptr<SVGalleyText> text);
    explicit SVEmbeddedOmittedScene(memory_ref record);
    // From a record (which may be a locked copy).
    explicit SVEmbeddedOmittedScene(const gal_embed_rec& record);
    SVEmbeddedOmittedScene(const SVEmbeddedOmittedScene&) = delete;
    SVEmbeddedOmittedScene& operator=(const SVEmbeddedOmittedScene&) = delete;
    ~SVEmbeddedOmittedScene() override;

    // The omitted scene whose object starts at the offset of the text; null when none does.
    static std::unique_ptr<SVEmbeddedOmittedScene> At(const SVGalleyText& text, int offset);

    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;
    // 12 x 12.
    SVGenericDimension<int> GetSize(SVGraphics* graphics) const override;
    // The marker in the rectangle: the box filled in the fill colour, then six vertical lines in
    // the line colour, from (x + 3 + k, y + k) to (x + 3 + k, y + 10 - k) for k = 0 to 5.
    void Draw(SVGraphics& graphics, const SVGenericRect<int>& rect) const override;
    // Form 0 "omitted", form 1 "++", any other the base's "hidden".
    std::string GetText(const int& form) const override;
    using SVEmbeddedTextRef::GetText;

    const SVColor& GetMarkerLineColor() const { return mLineColor; }
    void SetMarkerLineColor(const SVColor& color) { mLineColor = color; }
    const SVColor& GetMarkerFillColor() const { return mFillColor; }
    void SetMarkerFillColor(const SVColor& color) { mFillColor = color; }

private:
    SVColor mLineColor;
    SVColor mFillColor;
};
