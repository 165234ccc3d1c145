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
#include "platform/graphics/SCImageFactory.h"
#include "platform/graphics/SCTextTruncation.h"

#include <cairo-pdf.h>

#include <cmath>
#include <sstream>

namespace {

double RoundHalfUp(double value) {
    return std::floor(value + 0.5);
}

// The next code point of UTF-8 text and its length in bytes; an invalid byte stands for U+FFFD.
char32_t NextCodePoint(const std::string& text, std::size_t at, int& length) {
    const auto byte = static_cast<unsigned char>(text[at]);
    int count = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
    if (count == 0 || at + static_cast<std::size_t>(count) > text.size()) {
        length = 1;
        return 0xFFFD;
    }
    char32_t value = count == 1 ? byte : byte & (0x7F >> count);
    for (int i = 1; i < count; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) {
            length = 1;
            return 0xFFFD;
        }
        value = (value << 6) | (next & 0x3F);
    }
    length = count;
    return value;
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
    for (std::size_t g = 0; g < starts.size(); ++g)
        if (starts[g] >= textSize ||
            (g > 0 && (run.rightToLeft ? starts[g] > starts[g - 1] : starts[g] < starts[g - 1])))
            return clusters;
    const uint32_t lowest = run.rightToLeft ? starts.back() : starts.front();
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

} // namespace

SCCairoGraphicsImp::SCCairoGraphicsImp(const std::string& path, double pageWidth, double pageHeight) {
    mSurface = cairo_pdf_surface_create(path.c_str(), pageWidth, pageHeight);
    if (cairo_surface_status(mSurface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(mSurface);
        mSurface = nullptr;
        return;
    }
    mCairo = cairo_create(mSurface);
    mBounds = {0, 0, static_cast<int>(pageWidth), static_cast<int>(pageHeight)};
}

SCCairoGraphicsImp::~SCCairoGraphicsImp() {
    Finish();
}

void SCCairoGraphicsImp::NewPage() {
    if (mCairo)
        cairo_show_page(mCairo);
}

bool SCCairoGraphicsImp::Finish() {
    if (!mCairo)
        return false;
    // A drawing call that cairo refused leaves the context in error and draws nothing after it.
    const bool drew = cairo_status(mCairo) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(mCairo);
    mCairo = nullptr;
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

void SCCairoGraphicsImp::PathRect(const SVGenericRect<int>& rect) {
    const double left = Scaled(rect.x), top = Scaled(rect.y);
    const double right = Scaled(rect.x + rect.width), bottom = Scaled(rect.y + rect.height);
    cairo_rectangle(mCairo, std::min(left, right), std::min(top, bottom), std::abs(right - left),
                    std::abs(bottom - top));
}

void SCCairoGraphicsImp::SetSource(const SVColor& color) {
    cairo_set_source_rgba(mCairo, color.GetRed() / 65535.0, color.GetGreen() / 65535.0, color.GetBlue() / 65535.0,
                          color.GetAlpha());
}

void SCCairoGraphicsImp::Stroke(const SVPen& pen) {
    SetSource(pen.GetColor());
    cairo_set_line_width(mCairo, pen.GetSize().x);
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
    if (w == 0 || h == 0)
        return;
    cairo_save(mCairo);
    cairo_translate(mCairo, Scaled(rect.x) + w / 2, Scaled(rect.y) + h / 2);
    cairo_scale(mCairo, w / 2, h / 2);
    cairo_arc(mCairo, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(mCairo);
    cairo_save(mCairo);
    if (!brush.IsTransparent()) {
        SetSource(brush.GetColor());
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
    if (target.width == 0 && target.height == 0) {
        target.width = static_cast<int>(image.deviceIndependentSize().width());
        target.height = static_cast<int>(image.deviceIndependentSize().height());
    }
    PaintImage(image, target);
}

void SCCairoGraphicsImp::DrawBitmap(const SVBitmap& bitmap, const SVGenericRect<int>& rect) {
    const auto* own = dynamic_cast<const SCBitmap*>(&bitmap);
    if (!mCairo || !own || rect.width <= 0 || rect.height <= 0)
        return;
    PaintImage(own->GetImage(), rect);
}

void SCCairoGraphicsImp::PaintImage(const QImage& original, const SVGenericRect<int>& target) {
    QImage image = original.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        image.bits(), CAIRO_FORMAT_ARGB32, image.width(), image.height(), static_cast<int>(image.bytesPerLine()));
    cairo_save(mCairo);
    cairo_translate(mCairo, Scaled(target.x), Scaled(target.y));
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
    const double rx = std::min<double>(radii.x, w / 2), ry = std::min<double>(radii.y, h / 2);
    cairo_save(mCairo);
    cairo_new_path(mCairo);
    auto corner = [this, rx, ry](double cx, double cy, double from) {
        cairo_save(mCairo);
        cairo_translate(mCairo, cx, cy);
        cairo_scale(mCairo, rx > 0 ? rx : 1e-9, ry > 0 ? ry : 1e-9);
        cairo_arc(mCairo, 0, 0, 1, from, from + M_PI / 2);
        cairo_restore(mCairo);
    };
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

SCCairoGraphicsImp::Layout SCCairoGraphicsImp::LayOut(const SCCairoFont& font, const std::string& text, double size) {
    Layout layout;
    layout.glyphs.reserve(text.size());
    layout.clusters.reserve(text.size());
    double x = 0;
    for (std::size_t at = 0; at < text.size();) {
        int length = 1;
        const char32_t codePoint = NextCodePoint(text, at, length);
        const unsigned glyph = font.GlyphIndex(codePoint);
        layout.glyphs.push_back({glyph, x, 0});
        layout.clusters.push_back({length, 1});
        x += font.Advance(glyph, size);
        at += static_cast<std::size_t>(length);
    }
    layout.width = x;
    return layout;
}

double SCCairoGraphicsImp::TextWidth(const SVFontSpec& spec, const std::string& text, double scale) {
    const SCCairoFont* font = sv::platform::CairoFontForSpec(spec);
    return font ? LayOut(*font, text, spec.GetSize() * scale).width : 0;
}

void SCCairoGraphicsImp::ShowText(const SCCairoFont& font, const std::string& text, double size, double x,
                                  double baseline, const SVColor& color) {
    if (text.empty())
        return;
    Layout layout = LayOut(font, text, size);
    for (cairo_glyph_t& glyph : layout.glyphs) {
        glyph.x += x;
        glyph.y = baseline;
    }
    cairo_set_font_face(mCairo, font.face);
    cairo_set_font_size(mCairo, size);
    SetSource(color);
    cairo_show_text_glyphs(mCairo, text.data(), static_cast<int>(text.size()), layout.glyphs.data(),
                           static_cast<int>(layout.glyphs.size()), layout.clusters.data(),
                           static_cast<int>(layout.clusters.size()), static_cast<cairo_text_cluster_flags_t>(0));
}

void SCCairoGraphicsImp::DrawGlyphRun(const SVGlyphRun& run) {
    const SCCairoFont* font = sv::platform::CairoFontForFile(run.fontFile, run.faceIndex);
    if (!mCairo || !font || run.glyphs.empty())
        return;
    std::vector<cairo_glyph_t> glyphs;
    glyphs.reserve(run.glyphs.size());
    for (std::size_t g = 0; g < run.glyphs.size(); ++g)
        glyphs.push_back({run.glyphs[g], run.positions[g].x * mScale, run.positions[g].y * mScale});
    cairo_save(mCairo);
    cairo_set_font_face(mCairo, font->face);
    cairo_set_font_size(mCairo, run.size * mScale);
    SetSource(run.color);
    const std::vector<cairo_text_cluster_t> clusters = ClustersOf(run);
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
    ShowText(*font, text, size, Scaled(point.x), Scaled(point.y) + font->ascender * size / font->unitsPerEm,
             spec.GetTextColor());
    cairo_restore(mCairo);
}

std::vector<std::string> SCCairoGraphicsImp::WrapLines(const std::string& text, const SVFontSpec& spec,
                                                       double width) const {
    std::vector<std::string> lines;
    std::istringstream paragraphs(text);
    std::string paragraph;
    while (std::getline(paragraphs, paragraph)) {
        std::string line;
        std::size_t at = 0;
        while (at <= paragraph.size()) {
            const std::size_t space = paragraph.find(' ', at);
            const std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
            const std::string candidate = line.empty() ? word : line + " " + word;
            if (!line.empty() && TextWidth(spec, candidate, mScale) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = candidate;
            }
            if (space == std::string::npos)
                break;
            at = space + 1;
        }
        lines.push_back(line);
    }
    return lines;
}

void SCCairoGraphicsImp::DrawTextInRect(const std::string& text, const SVGenericRect<int>& rect, int alignment,
                                        const SVFontSpec& spec, bool truncate) {
    const SCCairoFont* font = sv::platform::CairoFontForSpec(spec);
    if (!mCairo || !font)
        return;
    const double size = spec.GetSize() * mScale;
    const double left = Scaled(rect.x), top = Scaled(rect.y);
    const double width = Scaled(rect.x + rect.width) - left, height = Scaled(rect.y + rect.height) - top;
    std::vector<std::string> lines;
    if (truncate)
        lines.push_back(sv::platform::TruncateToWidth(
            text, width, [&spec, this](const std::string& candidate) { return TextWidth(spec, candidate, mScale); }));
    else
        lines = WrapLines(text, spec, width);
    const double lineHeight = font->height * size / font->unitsPerEm;
    const double ascent = font->ascender * size / font->unitsPerEm;
    cairo_save(mCairo);
    cairo_rectangle(mCairo, left, top, width, height);
    cairo_clip(mCairo);
    double y = top;
    for (const std::string& line : lines) {
        if (y >= top + height)
            break;
        const double lineWidth = TextWidth(spec, line, mScale);
        double x = left;
        if (alignment == 1)
            x += (width - lineWidth) / 2;
        else if (alignment == 2)
            x += width - lineWidth;
        ShowText(*font, line, size, x, y + ascent, spec.GetTextColor());
        y += lineHeight;
    }
    cairo_restore(mCairo);
}

void SCCairoGraphicsImp::DrawRotatedText(const std::string& text, const SVGenericRect<int>& rect, int,
                                         const SVFontSpec& spec, int degrees) {
    const SCCairoFont* font = sv::platform::CairoFontForSpec(spec);
    if (!mCairo || !font)
        return;
    const double size = spec.GetSize() * mScale;
    cairo_save(mCairo);
    cairo_translate(mCairo, rect.x, rect.y + rect.height);
    cairo_rotate(mCairo, -degrees * M_PI / 180.0);
    ShowText(*font, text, size, 0, -font->descender * size / font->unitsPerEm, spec.GetTextColor());
    cairo_restore(mCairo);
}

SVGenericRect<int> SCCairoGraphicsImp::GetClipBounds() {
    if (!mCairo)
        return {};
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(mCairo, &x1, &y1, &x2, &y2);
    const double left = RoundHalfUp(std::lround(x1) / mScale), top = RoundHalfUp(std::lround(y1) / mScale);
    const double right = RoundHalfUp(std::lround(x2) / mScale), bottom = RoundHalfUp(std::lround(y2) / mScale);
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
            static_cast<int>(bottom - top)};
}

SVFontMetrics SCCairoGraphicsImp::GetFontMetrics(const SVFontSpec& spec) {
    const SCCairoFont* font = sv::platform::CairoFontForSpec(spec);
    if (!font)
        return {};
    const double size = spec.GetSize();
    const double ascent = font->ascender * size / font->unitsPerEm;
    const double descent = font->descender * size / font->unitsPerEm;
    const double leading = std::max(0.0, font->height * size / font->unitsPerEm - ascent - descent);
    auto whole = [](double value) { return static_cast<int>(value + 0.5); };
    return SVFontMetrics(whole(ascent), whole(descent), whole(leading), 0);
}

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
    cairo_set_operator(mCairo, mode == SVBlendMode::kMultiply    ? CAIRO_OPERATOR_MULTIPLY
                               : mode == SVBlendMode::kExclusion ? CAIRO_OPERATOR_EXCLUSION
                                                                 : CAIRO_OPERATOR_OVER);
}

SVBlendMode SCCairoGraphicsImp::GetBlendMode() {
    if (!mCairo)
        return SVBlendMode::kNormal;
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
    const SVFontMetrics metrics = GetFontMetrics(spec);
    const int width = sv::platform::RoundTextWidth(TextWidth(spec, text, mScale), spec);
    return {width, metrics.GetAscent() + metrics.GetDescent()};
}

SVGenericDimension<int> SCCairoGraphicsImp::MeasureAttributedText(const SVAttributedString& text) {
    const SVFontDesc desc = text.GetRuns().empty() ? SVFontDesc() : text.GetRuns().front().desc;
    const SVGenericDimension<int> size = MeasureText(text.GetText(), desc);
    return {static_cast<int>(std::ceil(TextWidth(desc, text.GetText(), mScale) - 1e-9)), size.height};
}

SVGenericDimension<int> SCCairoGraphicsImp::MeasureTextInBox(const std::string& text, const SVFontSpec& spec,
                                                             const SVGenericRect<int>& box) {
    const SCCairoFont* font = sv::platform::CairoFontForSpec(spec);
    if (!mCairo || !font)
        return {};
    double widest = 0;
    const std::vector<std::string> lines = WrapLines(text, spec, box.width);
    for (const std::string& line : lines)
        widest = std::max(widest, TextWidth(spec, line, mScale));
    const double height = static_cast<double>(lines.size()) * font->height * spec.GetSize() * mScale / font->unitsPerEm;
    return {sv::platform::RoundTextWidth(widest, spec),
            static_cast<int>(std::lround(std::min<double>(box.height, height)))};
}

std::string SCCairoGraphicsImp::TruncateText(const std::string& text, int width, const SVFontSpec& spec, int) {
    return sv::platform::TruncateToWidth(
        text, width, [&spec](const std::string& candidate) { return TextWidth(spec, candidate, 1.0); });
}
