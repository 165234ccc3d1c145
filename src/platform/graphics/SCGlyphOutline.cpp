/*
 * Writes a glyph's outline as PDF path operators by letting FreeType walk the outline and call
 * back for each move, line and curve. The callbacks share a writer that appends to the caller's
 * string and remembers the current point, which quadratic curves need. Coordinates are loaded
 * unscaled and go out in font units.
 */
#include "platform/graphics/SCGlyphOutline.h"

#include "platform/graphics/SCFontFaceCache.h"
#include "platform/pdf/SCPdfNumber.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

namespace {

struct OutlineWriter {
    std::string& out;
    double x = 0, y = 0; // the current point

    // Writes both numbers with a trailing blank, so the operator letter can follow directly.
    void Point(double px, double py) {
        sv::pdf::AppendNumber(out, px, 2);
        out.push_back(' ');
        sv::pdf::AppendNumber(out, py, 2);
        out.push_back(' ');
    }
};

int MoveTo(const FT_Vector* to, void* user) {
    auto& writer = *static_cast<OutlineWriter*>(user);
    writer.Point(to->x, to->y);
    writer.out += "m\n";
    writer.x = to->x;
    writer.y = to->y;
    return 0;
}

int LineTo(const FT_Vector* to, void* user) {
    auto& writer = *static_cast<OutlineWriter*>(user);
    writer.Point(to->x, to->y);
    writer.out += "l\n";
    writer.x = to->x;
    writer.y = to->y;
    return 0;
}

// A quadratic piece as the cubic that draws the same curve.
int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    // PDF has no quadratic operator. Each cubic control point lies two thirds of the way from an
    // end point to the quadratic's control: from 0 to 60 with the control at 30 they fall at 20
    // and 40.
    auto& writer = *static_cast<OutlineWriter*>(user);
    writer.Point(writer.x + 2.0 / 3.0 * (control->x - writer.x), writer.y + 2.0 / 3.0 * (control->y - writer.y));
    writer.Point(to->x + 2.0 / 3.0 * (control->x - to->x), to->y + 2.0 / 3.0 * (control->y - to->y));
    writer.Point(to->x, to->y);
    writer.out += "c\n";
    writer.x = to->x;
    writer.y = to->y;
    return 0;
}

int CubicTo(const FT_Vector* first, const FT_Vector* second, const FT_Vector* to, void* user) {
    auto& writer = *static_cast<OutlineWriter*>(user);
    writer.Point(first->x, first->y);
    writer.Point(second->x, second->y);
    writer.Point(to->x, to->y);
    writer.out += "c\n";
    writer.x = to->x;
    writer.y = to->y;
    return 0;
}

} // namespace

namespace sv::platform {

bool AppendGlyphOutline(std::string& out, const SCFontFace& face, unsigned glyph, bool& evenOdd) {
    auto* ftFace = static_cast<FT_Face>(face.ftFace);
    if (!ftFace || FT_Load_Glyph(ftFace, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        ftFace->glyph->format != FT_GLYPH_FORMAT_OUTLINE || ftFace->glyph->outline.n_points == 0)
        return false;
    // The return value 0 of the callbacks tells FreeType to go on; the two zeros here are no shift
    // and no delta, so coordinates arrive unchanged.
    const FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
    const std::size_t before = out.size();
    OutlineWriter writer{out};
    if (FT_Outline_Decompose(&ftFace->glyph->outline, &funcs, &writer) != 0) {
        // Removes the part already written, so a failed outline leaves the caller's string as it
        // was.
        out.resize(before);
        return false;
    }
    evenOdd = (ftFace->glyph->outline.flags & FT_OUTLINE_EVEN_ODD_FILL) != 0;
    return true;
}

} // namespace sv::platform
