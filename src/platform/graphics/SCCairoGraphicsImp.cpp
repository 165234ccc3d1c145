/*
 * Draws the core's graphics calls into a PDF through cairo, writing to a file or to a byte sink.
 * Both constructors end in Open; if that fails there is no context, and the drawing calls return
 * without effect. Shapes are mostly built as a path from scaled, rounded coordinates, then filled
 * with the brush and stroked with the pen, inside a save and restore that keeps their settings
 * from leaking. Plain text is laid out into glyphs and shown by ShowText together with its
 * characters. Finish completes the output and is the one place that tells whether all of it
 * succeeded.
 */
#include "platform/graphics/SCCairoGraphicsImp.h"

#include "core/graphics/SVBrush.h"
#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGlyphRun.h"
#include "core/graphics/SVPen.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVAttributedString.h"
#include "core/text/formats/SVFontDesc.h"
#include "platform/graphics/SCBitmap.h"
#include "platform/graphics/SCCairoFontCache.h"
#include "platform/graphics/SCFaceText.h"
#include "platform/graphics/SCImageFactory.h"
#include "platform/graphics/SCTextTruncation.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <utility>

namespace {

// Halves go up on both sides of zero: -2.5 becomes -2, where std::round would give -3. Rounding
// thus does not change direction when a shape crosses the origin.
double RoundHalfUp(double value) {
    return std::floor(value + 0.5);
}

// The clusters that map the run's text onto its glyphs, in glyph order: runs of glyphs that share
// a cluster start, each given the bytes up to the next start in text order, and a cluster without
// glyphs for text before the first start. Empty when the starts do not run one way through the
// text (forwards, or backwards for right-to-left runs), which cairo could not express.
std::vector<cairo_text_cluster_t> ClustersOf(const SVGlyphRun& run) {
    std::vector<cairo_text_cluster_t> clusters;
    const std::vector<uint32_t>& starts = run.clusterStarts;
    if (run.text.empty() || starts.size() != run.glyphs.size())
        return clusters;
    const auto textSize = static_cast<uint32_t>(run.text.size());
    // Rejects a start outside the text or one that runs against the direction of the run; equal
    // neighbours are fine, as they belong to one cluster. The caller then shows the glyphs without
    // text.
    for (std::size_t g = 0; g < starts.size(); ++g)
        if (starts[g] >= textSize ||
            (g > 0 && (run.rightToLeft ? starts[g] > starts[g - 1] : starts[g] < starts[g - 1])))
            return clusters;
    const uint32_t lowest = run.rightToLeft ? starts.back() : starts.front();
    // cairo wants the clusters to cover all bytes and all glyphs, so leading text without a glyph
    // needs an entry of its own. Forward starts 2, 2, 5 in a text of 7 bytes give {2 bytes, 0
    // glyphs}, {3, 2} and {2, 1}, which add up to 7 bytes and 3 glyphs.
    if (!run.rightToLeft && lowest > 0)
        clusters.push_back({static_cast<int>(lowest), 0});
    for (std::size_t g = 0; g < starts.size();) {
        std::size_t end = g + 1;
        while (end < starts.size() && starts[end] == starts[g])
            ++end;
        uint32_t next = textSize;
        if (run.rightToLeft)
            next = g == 0 ? textSize : starts[g - 1];
        else if (end < starts.size())
            next = starts[end];
        clusters.push_back({static_cast<int>(next - starts[g]), static_cast<int>(end - g)});
        g = end;
    }
    if (run.rightToLeft && lowest > 0)
        clusters.push_back({static_cast<int>(lowest), 0});
    return clusters;
}

// cairo writes each glyph's width into the file truncated to a thousandth of an em (599 for an
// advance of 599.6) but places the glyphs by their exact advances, so viewers and text extraction,
// which go by the written widths, drift a little with every glyph (0.43 points over sixty
// characters of the script font). Where a face's widths do not truncate exactly, every glyph gets
// a position of its own in the file: the base line alternates by 0.0015 em (0.018 points at 12
// points, above cairo's tolerance of a thousandth, far below what shows), which makes cairo
// place each glyph with its own text position.
void PinGlyphPositions(const SCCairoFont& font, std::vector<cairo_glyph_t>& glyphs, double size) {
    const bool exact = std::all_of(glyphs.begin(), glyphs.end(),
                                   [&font](const cairo_glyph_t& glyph) { return font.HasExactPdfWidth(glyph.index); });
    if (exact)
        return;
    // Moves every second glyph only, so that neighbours differ in height while the shift never
    // adds up along the line.
    for (std::size_t g = 1; g < glyphs.size(); g += 2)
        glyphs[g].y += 0.0015 * size;
}

} // namespace

SCCairoGraphicsImp::SCCairoGraphicsImp(const std::string& path, double pageWidth, double pageHeight) {
    Open(cairo_pdf_surface_create(path.c_str(), pageWidth, pageHeight), pageWidth, pageHeight);
}

// The sink is stored before the surface exists because cairo calls it through this object. The
// object's address is the closure, so it must stay in place for as long as the surface lives. An
// empty sink opens nothing.
SCCairoGraphicsImp::SCCairoGraphicsImp(ByteSink sink, double pageWidth, double pageHeight) : mSink(std::move(sink)) {
    if (mSink)
        Open(cairo_pdf_surface_create_for_stream(&SCCairoGraphicsImp::WriteToSink, this, pageWidth, pageHeight),
             pageWidth, pageHeight);
}

// A sink that answers false or throws becomes a write error, which cairo keeps on the surface
// until Finish reads it.
cairo_status_t SCCairoGraphicsImp::WriteToSink(void* closure, const unsigned char* bytes, unsigned int length) {
    auto* self = static_cast<SCCairoGraphicsImp*>(closure);
    try {
        return self->mSink(bytes, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
    } catch (...) {
        // Nothing may unwind through cairo.
        return CAIRO_STATUS_WRITE_ERROR;
    }
}

void SCCairoGraphicsImp::Open(cairo_surface_t* surface, double pageWidth, double pageHeight) {
    // cairo hands back an error surface instead of null when it fails, and that one has to be
    // destroyed as well. Both members then stay null, which is what the other methods test for.
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return;
    }
    mSurface = surface;
    mCairo = cairo_create(mSurface);
    // The bounds are whole units, cut off and not rounded: a page 595.28 wide gets 595. The
    // surface itself keeps the exact size.
    mBounds = {0, 0, static_cast<int>(pageWidth), static_cast<int>(pageHeight)};
}

SCCairoGraphicsImp::~SCCairoGraphicsImp() {
    // Completes the output if the caller has not, but the result is lost here; a caller who needs
    // to know whether the PDF is good must call Finish first.
    Finish();
}

void SCCairoGraphicsImp::NewPage() {
    if (mCairo)
        cairo_show_page(mCairo);
}

void SCCairoGraphicsImp::NewPage(double pageWidth, double pageHeight) {
    if (!mCairo)
        return;
    cairo_show_page(mCairo);
    // Takes effect for the page that begins now, before anything is drawn on it.
    cairo_pdf_surface_set_size(mSurface, pageWidth, pageHeight);
    mBounds = {0, 0, static_cast<int>(pageWidth), static_cast<int>(pageHeight)};
}

// Closes the document and answers whether all drawing and writing worked. A second call finds no
// context and answers false, so the first answer is the one to keep.
bool SCCairoGraphicsImp::Finish() {
    if (!mCairo)
        return false;
    // A drawing call that cairo refused leaves the context in error and draws nothing after it.
    const bool drew = cairo_status(mCairo) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(mCairo);
    mCairo = nullptr;
    // Finishing writes out what cairo still holds back, possibly through the sink. The surface
    // status therefore counts only after this step, and must be read before the surface is
    // destroyed.
    cairo_surface_finish(mSurface);
    const bool good = drew && cairo_surface_status(mSurface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(mSurface);
    mSurface = nullptr;
    return good;
}

std::string SCCairoGraphicsImp::FontFileForSpec(const SVFontSpec& spec) {
    const SCCairoFont* font = sv::platform::CairoFontForSpec(spec);
    return font ? font->file : std::string();
}

double SCCairoGraphicsImp::Scaled(double value) const {
    return RoundHalfUp(value * mScale);
}

// Adds to the current path, without starting a new one, so several rectangles can be collected
// before one fill or clip. The edges are rounded, not the width: at scale 0.5 a rectangle at 1 of
// width 3 runs from 1 to 2, and its neighbour at 4 starts at 2, with neither gap nor overlap. The
// minimum and absolute values turn a negative width or height into a proper rectangle.
void SCCairoGraphicsImp::PathRect(const SVGenericRect<int>& rect) {
    const double left = Scaled(rect.x), top = Scaled(rect.y);
    const double right = Scaled(rect.x + rect.width), bottom = Scaled(rect.y + rect.height);
    cairo_rectangle(mCairo, std::min(left, right), std::min(top, bottom), std::abs(right - left),
                    std::abs(bottom - top));
}

void SCCairoGraphicsImp::SetSource(const SVColor& color) {
    // The colour parts run up to 65535 and cairo's up to 1, so 32768 becomes about 0.5; alpha is
    // handed on undivided.
    cairo_set_source_rgba(mCairo, color.GetRed() / 65535.0, color.GetGreen() / 65535.0, color.GetBlue() / 65535.0,
                          color.GetAlpha());
}

// Strokes the current path and uses it up. Colour, line width and dashes stay set in the context,
// so callers put a save and restore around the call.
void SCCairoGraphicsImp::Stroke(const SVPen& pen) {
    SetSource(pen.GetColor());
    cairo_set_line_width(mCairo, pen.GetSize().x);
    // Dashes given by the pen win over the plain dashed style. The latter uses a fixed pattern
    // that follows the scale: at 0.5 it is 1 on and 3 off.
    if (pen.HasDashes()) {
        std::vector<double> dashes;
        for (double length : pen.GetDashes())
            dashes.push_back(length * mScale);
        cairo_set_dash(mCairo, dashes.data(), static_cast<int>(dashes.size()), pen.GetDashPhase() * mScale);
    } else if (pen.GetStyle() == SVPen::kDashed) {
        const double dashes[] = {2 * mScale, 6 * mScale};
        cairo_set_dash(mCairo, dashes, 2, 0);
    }
    if (pen.GetSize().x > 0)
        cairo_stroke(mCairo);
    // The path is not part of what cairo_restore brings back. A pen of width 0 strokes nothing,
    // and without this line its path would become part of the next shape.
    cairo_new_path(mCairo);
}

void SCCairoGraphicsImp::DrawLine(const SVGenericPoint<int>& from, const SVGenericPoint<int>& to, const SVPen& pen) {
    DrawPolyline({SVLineSegment{from, to}}, pen);
}

void SCCairoGraphicsImp::DrawPolyline(const std::list<SVLineSegment>& segments, const SVPen& pen) {
    if (!mCairo || segments.empty())
        return;
    cairo_save(mCairo);
    cairo_move_to(mCairo, Scaled(segments.front().from.x), Scaled(segments.front().from.y));
    // Each segment is joined to the one before it, so the whole list is one path: corners get
    // proper joins and dashes run on through them. Where a segment does not start at the end of
    // the last one, a line is drawn across the gap.
    for (const SVLineSegment& segment : segments) {
        cairo_line_to(mCairo, Scaled(segment.from.x), Scaled(segment.from.y));
        cairo_line_to(mCairo, Scaled(segment.to.x), Scaled(segment.to.y));
    }
    Stroke(pen);
    cairo_restore(mCairo);
}

void SCCairoGraphicsImp::DrawEllipse(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) {
    if (!mCairo)
        return;
    const double w = Scaled(rect.x + rect.width) - Scaled(rect.x), h = Scaled(rect.y + rect.height) - Scaled(rect.y);
    // A side of 0 would make the scaling below impossible to invert, an error that stays in the
    // context and stops all later drawing.
    if (w == 0 || h == 0)
        return;
    cairo_save(mCairo);
    cairo_translate(mCairo, Scaled(rect.x) + w / 2, Scaled(rect.y) + h / 2);
    cairo_scale(mCairo, w / 2, h / 2);
    cairo_arc(mCairo, 0, 0, 1, 0, 2 * M_PI);
    // The unit circle was added under the stretched matrix, and the path keeps its shape when the
    // matrix is restored. Stroking after the restore gives a line of even width; under the stretch
    // it would be thicker along one axis.
    cairo_restore(mCairo);
    cairo_save(mCairo);
    if (!brush.IsTransparent()) {
        SetSource(brush.GetColor());
        // Keeps the path for the pen, whose line then lies on top of the fill.
        cairo_fill_preserve(mCairo);
    }
    Stroke(pen);
    cairo_restore(mCairo);
}

void SCCairoGraphicsImp::DrawImage(int number, const SVGenericRect<int>& rect) {
    if (!mCairo || number < 0 || number >= static_cast<int>(SCImageFactory::kImageCount))
        return;
    auto& factory = SCImageFactory::GetInstance();
    const QImage image = factory ? factory->GetImage(static_cast<unsigned>(number)) : QImage();
    if (image.isNull())
        return;
    SVGenericRect<int> target = rect;
    // A target with neither width nor height asks for the image's own size, taken in device
    // independent units: 64 pixels at ratio 2 make 32.
    if (target.width == 0 && target.height == 0) {
        target.width = static_cast<int>(image.deviceIndependentSize().width());
        target.height = static_cast<int>(image.deviceIndependentSize().height());
    }
    PaintImage(image, target);
}

void SCCairoGraphicsImp::DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect) {
    // Only SCBitmap has pixels that can be reached here; another kind of bitmap draws nothing.
    // Empty targets are turned away because a scale of 0 would put the context in error.
    const auto* own = dynamic_cast<const SCBitmap*>(&bitmap);
    if (!mCairo || !own || rect.width <= 0 || rect.height <= 0)
        return;
    PaintImage(own->GetImage(), rect);
}

void SCCairoGraphicsImp::PaintImage(const QImage& original, const SVGenericRect<int>& target) {
    // Qt's premultiplied format has the same layout as cairo's ARGB32, so cairo can read the
    // pixels in place. The surface does not own them: the image has to outlive it, which holds
    // because the surface is destroyed before the function returns.
    QImage image = original.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        image.bits(), CAIRO_FORMAT_ARGB32, image.width(), image.height(), static_cast<int>(image.bytesPerLine()));
    cairo_save(mCairo);
    cairo_translate(mCairo, Scaled(target.x), Scaled(target.y));
    // Maps image pixels onto the rounded target edges: 100 pixels across a target of 50 are scaled
    // by 0.5. The source is then set at 0, 0 because the translation has already moved the origin
    // to the target's corner.
    cairo_scale(mCairo, (Scaled(target.x + target.width) - Scaled(target.x)) / image.width(),
                (Scaled(target.y + target.height) - Scaled(target.y)) / image.height());
    cairo_set_source_surface(mCairo, source, 0, 0);
    cairo_paint(mCairo);
    cairo_restore(mCairo);
    cairo_surface_destroy(source);
}

void SCCairoGraphicsImp::DrawRegion(const SVRegion& region, const SVPen& pen, const SVBrush& brush) {
    if (!mCairo)
        return;
    cairo_save(mCairo);
    // All rectangles go into one path and are filled at once, so a translucent brush does not
    // darken where two of them overlap. The pen still outlines each rectangle on its own.
    for (int i = 0; i < region.GetRectCount(); ++i)
        PathRect(region.GetRectAt(i));
    if (!brush.IsTransparent()) {
        SetSource(brush.GetColor());
        cairo_fill_preserve(mCairo);
    }
    Stroke(pen);
    cairo_restore(mCairo);
}

void SCCairoGraphicsImp::DrawRect(const SVGenericRect<int>& rect, const SVPen& pen, const SVBrush& brush) {
    if (!mCairo)
        return;
    cairo_save(mCairo);
    PathRect(rect);
    if (!brush.IsTransparent()) {
        SetSource(brush.GetColor());
        cairo_fill_preserve(mCairo);
    }
    if (pen.GetStyle() == SVPen::kDashed) {
        const double dashes[] = {3, 3};
        cairo_set_dash(mCairo, dashes, 2, 0);
    }
    SetSource(pen.GetColor());
    cairo_set_line_width(mCairo, pen.GetSize().x);
    if (pen.GetSize().x > 0)
        cairo_stroke(mCairo);
    cairo_new_path(mCairo);
    cairo_restore(mCairo);
}

void SCCairoGraphicsImp::DrawGradient(const SVGenericRect<int>& rect, const SVGenericPoint<int>& start,
                                      const SVGenericPoint<int>& end, const SVColor& first, const SVColor& second) {
    if (!mCairo)
        return;
    cairo_pattern_t* gradient = cairo_pattern_create_linear(start.x, start.y, end.x, end.y);
    cairo_pattern_add_color_stop_rgb(gradient, 0, second.GetRed() / 65535.0, second.GetGreen() / 65535.0,
                                     second.GetBlue() / 65535.0);
    cairo_pattern_add_color_stop_rgb(gradient, 1, first.GetRed() / 65535.0, first.GetGreen() / 65535.0,
                                     first.GetBlue() / 65535.0);
    // Parts of the rectangle that lie before the start or past the end take the colour of the
    // nearer end.
    cairo_pattern_set_extend(gradient, CAIRO_EXTEND_PAD);
    cairo_save(mCairo);
    cairo_rectangle(mCairo, rect.x, rect.y, rect.width, rect.height);
    cairo_set_source(mCairo, gradient);
    cairo_fill(mCairo);
    cairo_restore(mCairo);
    cairo_pattern_destroy(gradient);
}

void SCCairoGraphicsImp::DrawRoundRect(const SVGenericRect<int>& rect, const SVGenericPoint<int>& radii,
                                       const SVPen& pen, const SVBrush& brush) {
    if (!mCairo)
        return;
    const double x = Scaled(rect.x), y = Scaled(rect.y);
    const double w = Scaled(rect.x + rect.width) - x, h = Scaled(rect.y + rect.height) - y;
    // A radius is held to half the side, so opposite corners meet at most in the middle: a side of
    // 40 turns a radius of 30 into 20.
    const double rx = std::min<double>(radii.x, w / 2), ry = std::min<double>(radii.y, h / 2);
    cairo_save(mCairo);
    // cairo_arc draws a line from the current point to its own start, so a leftover path would be
    // tied to the first corner.
    cairo_new_path(mCairo);
    auto corner = [this, rx, ry](double cx, double cy, double from) {
        cairo_save(mCairo);
        cairo_translate(mCairo, cx, cy);
        // A radius of 0 would give a matrix that cannot be inverted; the tiny scale keeps it valid
        // and makes the corner practically a point.
        cairo_scale(mCairo, rx > 0 ? rx : 1e-9, ry > 0 ? ry : 1e-9);
        cairo_arc(mCairo, 0, 0, 1, from, from + M_PI / 2);
        cairo_restore(mCairo);
    };
    // Clockwise from the top right. This order matters: the straight sides are never drawn as
    // such, they are the lines cairo_arc adds from the end of one corner to the start of the next,
    // and closing the path supplies the last one.
    corner(x + w - rx, y + ry, -M_PI / 2);
    corner(x + w - rx, y + h - ry, 0);
    corner(x + rx, y + h - ry, M_PI / 2);
    corner(x + rx, y + ry, M_PI);
    cairo_close_path(mCairo);
    if (!brush.IsTransparent()) {
        SetSource(brush.GetColor());
        cairo_fill_preserve(mCairo);
    }
    Stroke(pen);
    cairo_restore(mCairo);
}

void SCCairoGraphicsImp::FillRect(const SVGenericRect<int>& rect, const SVColor& color) {
    if (!mCairo)
        return;
    cairo_save(mCairo);
    PathRect(rect);
    SetSource(color);
    cairo_fill(mCairo);
    cairo_restore(mCairo);
}

double SCCairoGraphicsImp::TextWidth(const SVFontSpec& spec, const std::string& text, double scale) {
    // Measures at the scaled font size, the same size the text is shown with, so that alignment
    // agrees with what is drawn.
    return sv::platform::FaceTextWidth(spec, text, spec.GetSize() * scale);
}

double SCCairoGraphicsImp::MeasureTextWidth(const std::string& text, const SVFontSpec& spec) const {
    return mCairo ? TextWidth(spec, text, mScale) : 0;
}

// Shows one line of text starting at x on the given base line. The context must exist, and its
// font, size and colour are left changed, so the callers save and restore around it.
void SCCairoGraphicsImp::ShowText(const SVFontSpec& spec, const std::string& text, double size, double x,
                                  double baseline, const SVColor& color) {
    if (text.empty())
        return;
    const SCFaceLayout layout = sv::platform::LayOutFaceText(spec, text, size);
    cairo_set_font_size(mCairo, size);
    SetSource(color);
    // One call for each stretch of glyphs in one face, written with the stretch's characters.
    for (std::size_t first = 0; first < layout.glyphs.size();) {
        const SCCairoFont* font = layout.glyphs[first].font;
        std::size_t end = first;
        std::vector<cairo_glyph_t> glyphs;
        std::vector<cairo_text_cluster_t> clusters;
        while (end < layout.glyphs.size() && layout.glyphs[end].font == font) {
            const SCFaceGlyph& glyph = layout.glyphs[end];
            glyphs.push_back({glyph.glyph, x + glyph.x, baseline});
            // Each glyph stands for its own bytes of the text, which is what lets a viewer search
            // and copy it; a character of two bytes gives a cluster of 2 bytes and 1 glyph.
            clusters.push_back({glyph.length, 1});
            ++end;
        }
        PinGlyphPositions(*font, glyphs, size);
        // Takes the bytes from the start of the first glyph to the end of the last. The clusters
        // must add up to exactly this length or cairo refuses the call: glyphs at byte 3 with
        // length 1 and at byte 4 with length 2 give 3 to 6, three bytes.
        const std::size_t from = layout.glyphs[first].byte;
        const std::size_t to = layout.glyphs[end - 1].byte + static_cast<std::size_t>(layout.glyphs[end - 1].length);
        cairo_set_font_face(mCairo, font->face);
        cairo_show_text_glyphs(mCairo, text.data() + from, static_cast<int>(to - from), glyphs.data(),
                               static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                               static_cast<cairo_text_cluster_flags_t>(0));
        first = end;
    }
}

void SCCairoGraphicsImp::DrawGlyphRun(const SVGlyphRun& run) {
    const SCCairoFont* font = sv::platform::CairoFontForFile(run.fontFile, run.faceIndex);
    if (!mCairo || !font || run.glyphs.empty())
        return;
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(run.glyphs.size());
    // Positions are scaled but not rounded, unlike the corners of shapes, so the spacing of the
    // run survives. The run must hold a position for each glyph.
    for (std::size_t g = 0; g < run.glyphs.size(); ++g)
        glyphs.push_back({run.glyphs[g], run.positions[g].x * mScale, run.positions[g].y * mScale});
    PinGlyphPositions(*font, glyphs, run.size * mScale);
    cairo_save(mCairo);
    cairo_set_font_face(mCairo, font->face);
    cairo_set_font_size(mCairo, run.size * mScale);
    SetSource(run.color);
    const std::vector<cairo_text_cluster_t> clusters = ClustersOf(run);
    // Without usable clusters the glyphs are still drawn, only without the characters they stand
    // for.
    if (clusters.empty())
        cairo_show_glyphs(mCairo, glyphs.data(), static_cast<int>(glyphs.size()));
    else
        cairo_show_text_glyphs(mCairo, run.text.data(), static_cast<int>(run.text.size()), glyphs.data(),
                               static_cast<int>(glyphs.size()), clusters.data(), static_cast<int>(clusters.size()),
                               run.rightToLeft ? CAIRO_TEXT_CLUSTER_FLAG_BACKWARD
                                               : static_cast<cairo_text_cluster_flags_t>(0));
    cairo_restore(mCairo);
}

void SCCairoGraphicsImp::DrawText(const std::string& text, const SVGenericPoint<int>& point, const SVFontSpec& spec,
                                  bool) {
    const SCCairoFont* font = sv::platform::CairoFontForSpec(spec);
    if (!mCairo || !font)
        return;
    const double size = spec.GetSize() * mScale;
    cairo_save(mCairo);
    // The point is the top left of the line, while cairo places glyphs on the base line, hence the
    // added ascent.
    ShowText(spec, text, size, Scaled(point.x), Scaled(point.y) + sv::platform::FaceLineMetrics(spec, size).ascent,
             spec.GetTextColor());
    cairo_restore(mCairo);
}

void SCCairoGraphicsImp::DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                        const SVFontSpec& spec, bool truncate) {
    if (!mCairo || !sv::platform::CairoFontForSpec(spec))
        return;
    const SVGenericRect<int> box = sv::platform::TextBoxFor(rect, spec);
    const double size = spec.GetSize() * mScale;
    const double left = Scaled(box.x), top = Scaled(box.y);
    const double width = Scaled(box.x + box.width) - left, height = Scaled(box.y + box.height) - top;
    // Width and font size are both scaled here, so wrapping, truncation and alignment compare like
    // with like.
    auto measure = [&spec, size](const std::string& candidate) {
        return sv::platform::FaceTextWidth(spec, candidate, size);
    };
    const std::vector<std::string> lines = truncate ? std::vector<std::string>{sv::platform::TruncateToWidth(text, width, measure)}
                                                    : sv::platform::WrapText(text, width, measure);
    const SCFaceLineMetrics metrics = sv::platform::FaceLineMetrics(spec, size);
    const double lineHeight = metrics.ascent + metrics.descent + metrics.leading;
    const SVColor background = spec.GetBackgroundColor();
    const bool fill = sv::platform::HasTextBackground(background);
    cairo_save(mCairo);
    // Clips to the box, since a line may be wider than the box or start inside it and end below.
    // In a box 30 high with lines of 12, the lines at 0, 12 and 24 are drawn, the third cut off at
    // 30, and the loop stops at 36.
    cairo_rectangle(mCairo, left, top, width, height);
    cairo_clip(mCairo);
    double y = top;
    for (const std::string& line : lines) {
        if (y >= top + height)
            break;
        const double lineWidth = measure(line);
        const double x = left + sv::platform::AlignedOffset(alignment, width, lineWidth);
        // The background reaches only as far as the line's own text, not across the box, and is
        // painted before the glyphs so that they stay on top.
        if (fill && lineWidth > 0) {
            SetSource(background);
            cairo_rectangle(mCairo, x, y, lineWidth, lineHeight);
            cairo_fill(mCairo);
        }
        ShowText(spec, line, size, x, y + metrics.ascent, spec.GetTextColor());
        y += lineHeight;
    }
    cairo_restore(mCairo);
}

void SCCairoGraphicsImp::DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                         const SVFontSpec& spec, int degrees) {
    if (!mCairo || !sv::platform::CairoFontForSpec(spec))
        return;
    const double size = spec.GetSize() * mScale;
    cairo_save(mCairo);
    // The band behind the text is filled before the turn, as wide as the text.
    if (sv::platform::HasTextBackground(spec.GetBackgroundColor())) {
        SVGenericRect<int> band = rect;
        band.width = MeasureText(text, spec).width;
        FillRect(band, spec.GetBackgroundColor());
    }
    cairo_translate(mCairo, rect.x, rect.y + rect.height);
    // With y running down the page, a positive angle turns clockwise in cairo; the minus sign
    // makes 90 degrees read upwards.
    cairo_rotate(mCairo, -degrees * M_PI / 180.0);
    const double x = sv::platform::AlignedOffset(alignment, rect.width * mScale, TextWidth(spec, text, mScale));
    // Raises the base line by the descent, so the lowest parts of the letters end on the turned
    // axis and do not cross it.
    ShowText(spec, text, size, x, -sv::platform::FaceLineMetrics(spec, size).descent, spec.GetTextColor());
    cairo_restore(mCairo);
}

SVGenericRect<int> SCCairoGraphicsImp::GetClipBounds() {
    if (!mCairo)
        return {};
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(mCairo, &x1, &y1, &x2, &y2);
    // Goes back from page units to the caller's: extents of 0 to 297.6 at scale 0.5 are rounded to
    // 298 and give 596.
    const double left = RoundHalfUp(std::lround(x1) / mScale), top = RoundHalfUp(std::lround(y1) / mScale);
    const double right = RoundHalfUp(std::lround(x2) / mScale), bottom = RoundHalfUp(std::lround(y2) / mScale);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

SVFontMetrics SCCairoGraphicsImp::GetFontMetrics(const SVFontSpec& spec) {
    return sv::platform::FaceFontMetrics(spec);
}

void SCCairoGraphicsImp::SetClipRegion(const SVRegion& region) {
    mClip = region;
    if (!mCairo)
        return;
    // cairo_clip can only narrow the clip in force, so the old one is dropped first; the region
    // replaces it and is not cut with it. An earlier clip comes back only through a matching save
    // and restore.
    cairo_reset_clip(mCairo);
    cairo_new_path(mCairo);
    for (int i = 0; i < region.GetRectCount(); ++i)
        PathRect(region.GetRectAt(i));
    // A region without rectangles lets nothing through, which the rectangle of no size expresses.
    if (region.GetRectCount() == 0)
        cairo_rectangle(mCairo, 0, 0, 0, 0);
    cairo_clip(mCairo);
}

// Sets the origin to the point itself and does not add to the last one, so a repeated call with
// the same point moves nothing. cairo_translate works in scaled units, hence the division: from 10
// to 30 at a matrix scale of 2 it moves by 10.
void SCCairoGraphicsImp::OffsetOrigin(const SVGenericPoint<int>& point) {
    if (mCairo) {
        cairo_matrix_t matrix;
        cairo_get_matrix(mCairo, &matrix);
        cairo_translate(mCairo, (point.x - matrix.x0) / (matrix.xx != 0 ? matrix.xx : 1),
                        (point.y - matrix.y0) / (matrix.yy != 0 ? matrix.yy : 1));
    }
    mOrigin = point;
}

void SCCairoGraphicsImp::SaveState() {
    if (mCairo)
        cairo_save(mCairo);
}

// Must pair with SaveState: a restore without a save puts the context in error, after which
// nothing is drawn and Finish answers false.
void SCCairoGraphicsImp::RestoreState() {
    if (mCairo)
        cairo_restore(mCairo);
}

void SCCairoGraphicsImp::SetAntialias(bool on) {
    if (mCairo)
        cairo_set_antialias(mCairo, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void SCCairoGraphicsImp::SetBlendMode(SVBlendMode mode) {
    if (!mCairo)
        return;
    // Modes other than these two draw as normal.
    cairo_set_operator(mCairo, mode == SVBlendMode::kMultiply    ? CAIRO_OPERATOR_MULTIPLY
                               : mode == SVBlendMode::kExclusion ? CAIRO_OPERATOR_EXCLUSION
                                                                 : CAIRO_OPERATOR_OVER);
}

SVBlendMode SCCairoGraphicsImp::GetBlendMode() {
    if (!mCairo)
        return SVBlendMode::kNormal;
    // Asks cairo and keeps no copy, so the answer stays right after RestoreState, which brings
    // back the operator too.
    switch (cairo_get_operator(mCairo)) {
    case CAIRO_OPERATOR_MULTIPLY:
        return SVBlendMode::kMultiply;
    case CAIRO_OPERATOR_EXCLUSION:
        return SVBlendMode::kExclusion;
    default:
        return SVBlendMode::kNormal;
    }
}

SVGenericDimension<int> SCCairoGraphicsImp::MeasureText(const std::string& text, const SVFontSpec& spec) {
    if (!mCairo)
        return {};
    return sv::platform::MeasureFaceText(text, spec, mScale);
}

SVGenericDimension<int> SCCairoGraphicsImp::MeasureAttributedText(const SVAttributedString& text) {
    if (!mCairo)
        return {};
    return sv::platform::MeasureFaceAttributedText(text, mScale);
}

SVGenericDimension<int> SCCairoGraphicsImp::MeasureTextInBox(const std::string& text, const SVFontSpec& spec,
                                                             const SVGenericRect<int>& box) {
    if (!mCairo)
        return {};
    return sv::platform::MeasureFaceTextInBox(text, spec, box, mScale);
}

// Works at scale 1 because the width is in the caller's units, and needs no open document.
std::string SCCairoGraphicsImp::TruncateText(const std::string& text, int width, const SVFontSpec& spec, int) {
    return sv::platform::TruncateToWidth(
        text, width, [&spec](const std::string& candidate) { return TextWidth(spec, candidate, 1.0); });
}
