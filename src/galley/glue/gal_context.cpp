/*
 * Turns drawing calls in user space into calls on a shared SVGraphics in device units. Most
 * setters only record a value in mState, and the drawing methods read it when they draw; the clip,
 * blend mode and antialiasing are also passed to the graphics at once. Path points are mapped as
 * they are added and stay outside the saved state, so saving and restoring leave an unfinished
 * path alone. Strings go through draw_text and glyph runs through draw_glyphs, which refills one
 * scratch run each time, so a context serves one drawing call at a time.
 */
#include "galley/glue/gal_context.h"

#include "core/graphics/SVFontMetrics.h"
#include "core/graphics/SVGlyphRun.h"
#include "core/graphics/SVGraphics.h"
#include "core/graphics/SVLineSegment.h"
#include "core/graphics/SVPen.h"
#include "core/kernel/SVException.h"
#include "core/strings/SVEncodings.h"
#include "core/text/colors/SVColor.h"
#include "core/text/formats/SVFontSpec.h"
#include "core/text/regions/SVRegion.h"
#include "galley/glue/gal_font.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <list>
#include <utility>

namespace {

int whole(double value) { return static_cast<int>(std::lround(value)); }

SVGenericRect<int> whole_rect(const gal_rect& rect)
{
    // The edges are rounded, not the width and height, so that rectangles sharing an edge still
    // share it afterwards. Spans 0 to 1.5 and 1.5 to 3 become 0 to 2 and 2 to 3; rounding the
    // second width by itself would make it end at 4.
    const int left = whole(rect.x);
    const int top = whole(rect.y);
    return SVGenericRect<int>(left, top, whole(rect.x + rect.width) - left, whole(rect.y + rect.height) - top);
}

SVColor color_of(const gal_rgba& rgba)
{
    // Components outside 0 to 1 are clamped before scaling, so a red of 1.2 gives kFull. Alpha
    // stays a fraction and is set separately.
    auto channel = [](double value) { return whole(std::clamp(value, 0.0, 1.0) * SVColor::kFull); };
    SVColor color(channel(rgba.red), channel(rgba.green), channel(rgba.blue));
    color.SetAlpha(std::clamp(rgba.alpha, 0.0, 1.0));
    return color;
}

// The axis-aligned bounds of a rectangle under a transform.
gal_rect mapped(const gal_transform& transform, const gal_rect& rect)
{
    // All four corners are needed because a flip or rotation can make any of them the extreme one.
    // With d = -1 and ty = 100, a rectangle at y 10 of height 20 has corners at 90 and 70, and
    // comes out with its top at 70 and height 20.
    const gal_glyph_point corners[4] = {transform.apply({rect.x, rect.y}),
        transform.apply({rect.x + rect.width, rect.y}), transform.apply({rect.x, rect.y + rect.height}),
        transform.apply({rect.x + rect.width, rect.y + rect.height})};
    double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const gal_glyph_point& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return gal_rect{left, top, right - left, bottom - top};
}

gal_rect intersection(const gal_rect& a, const gal_rect& b)
{
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    const double right = std::min(a.x + a.width, b.x + b.width);
    const double bottom = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that are apart or merely touch give a zero size, never a negative one, so a
    // further intersection with the result stays empty.
    if (right <= left || bottom <= top)
        return gal_rect{left, top, 0, 0};
    return gal_rect{left, top, right - left, bottom - top};
}

// How much a transform enlarges lengths: the square root of its area factor.
double magnification(const gal_transform& transform)
{
    // The absolute value keeps a flip from giving the root of a negative number. Uneven scaling is
    // reduced to one factor: 2 across and 8 down give 4.
    return std::sqrt(std::fabs(transform.a * transform.d - transform.b * transform.c));
}

gal_transform inverse(const gal_transform& t)
{
    const double det = t.a * t.d - t.b * t.c;
    // A transform that flattens the plane has no inverse; the identity is returned, and
    // clip_bounds then reports the device clip unchanged.
    if (det == 0)
        return gal_transform{};
    gal_transform result{t.d / det, -t.b / det, -t.c / det, t.a / det, 0, 0};
    // The offset is chosen so that the point (t.tx, t.ty) maps back to the origin. For a scale of
    // 2 with tx = 10, a is 0.5 and tx is -5, which takes 10 to 0.
    result.tx = -(result.a * t.tx + result.c * t.ty);
    result.ty = -(result.b * t.tx + result.d * t.ty);
    return result;
}

} // namespace

gal_transform gal_transform::after(const gal_transform& other) const
{
    // this(other(p)).
    return gal_transform{a * other.a + c * other.b, b * other.a + d * other.b, a * other.c + c * other.d,
        b * other.c + d * other.d, a * other.tx + c * other.ty + tx, b * other.tx + d * other.ty + ty};
}

// The shift acts before this transform, so it is measured in user units: under a scale of 2, a dx
// of 5 moves the drawing by 10 device units.
gal_transform gal_transform::translated(double dx, double dy) const
{
    return after(gal_transform{1, 0, 0, 1, dx, dy});
}

gal_transform gal_transform::scaled(double sx, double sy) const { return after(gal_transform{sx, 0, 0, sy, 0, 0}); }

// The glyph run handed to the graphics, kept from one run to the next so that drawing a page does
// not allocate its storage again for every run; with the family its UTF-8 name was made from.
struct gal_context::glyph_scratch {
    SVGlyphRun run;
    std::u16string family;
    // Tells a name not yet converted from one that is truly empty, which comparing family alone
    // could not.
    bool has_family = false;
};

gal_context::gal_context(std::shared_ptr<SVGraphics> graphics)
    : mGraphics(std::move(graphics)), mScratch(std::make_unique<glyph_scratch>())
{
    // The clip has to start from the graphics' own bounds, because clip_to_rect can only narrow
    // what is already there.
    mState.clip = current_clip();
}

gal_rect gal_context::current_clip() const
{
    const SVGenericRect<int> clip = mGraphics->GetClipBounds();
    return gal_rect{double(clip.x), double(clip.y), double(clip.width), double(clip.height)};
}

// Defined here, where glyph_scratch is a complete type, since the unique_ptr has to delete it.
gal_context::~gal_context() = default;

std::unique_ptr<gal_context> gal_context::make_bitmap(int64_t width, int64_t height)
{
    // The upper bounds are checked here because both sizes are narrowed to int below.
    if (width <= 0 || height <= 0 || width > INT32_MAX || height > INT32_MAX)
        return nullptr;
    try {
        std::unique_ptr<SVGraphics> bitmap =
            SVGraphics::CreateOffscreen(SVGenericRect<int>(0, 0, static_cast<int>(width), static_cast<int>(height)));
        if (!bitmap)
            return nullptr;
        return std::make_unique<gal_context>(std::shared_ptr<SVGraphics>(std::move(bitmap)));
    } catch (const SVException&) {
        return nullptr; // no graphics factory: no context
    }
}

void gal_context::save_state()
{
    // Drawing code outside the engine may have clipped the graphics since (a page hook that draws
    // the desk around the pages): the state saved and drawn in starts from the clip in effect.
    mState.clip = current_clip();
    // A copy is pushed and drawing goes on in mState, so the new state inherits everything set so
    // far.
    mSaved.push_back(mState);
    mGraphics->SaveState();
}

void gal_context::restore_state()
{
    // Returning before RestoreState keeps the graphics' stack in step with mSaved: one restore
    // there for each state popped here.
    if (mSaved.empty())
        return;
    mState = std::move(mSaved.back());
    mSaved.pop_back();
    mGraphics->RestoreState();
    // The clip, antialiasing and blend mode are the values the graphics holds for itself, so they
    // are set again from the restored state. Colours, fonts and line settings need nothing, as
    // they are handed over with each drawing call.
    apply_clip();
    mGraphics->SetAntialias(mState.antialias);
    set_blend_mode(mState.blend);
}

void gal_context::translate(double dx, double dy) { mState.transform = mState.transform.translated(dx, dy); }
void gal_context::scale(double sx, double sy) { mState.transform = mState.transform.scaled(sx, sy); }

void gal_context::clip_to_rect(const gal_rect& rect)
{
    // The clip is kept in device units, so later calls to translate or scale do not move it. A
    // rotated rectangle clips to its axis-aligned bounds.
    mState.clip = intersection(mState.clip, mapped(mState.transform, rect));
    apply_clip();
}

void gal_context::apply_clip() { mGraphics->SetClipRegion(SVRegion(whole_rect(mState.clip))); }

gal_rect gal_context::clip_bounds() const { return mapped(inverse(mState.transform), mState.clip); }

void gal_context::fill_rect(const gal_rect& rect)
{
    mGraphics->FillRect(whole_rect(mapped(mState.transform, rect)), color_of(mState.fill));
}

void gal_context::set_line_dash(double phase, std::vector<double> lengths)
{
    // An empty list passes this test too, so a solid line has just one form, an empty dash, which
    // is what stroke_path checks for. The lengths stay in user space and are scaled at the stroke.
    if (std::none_of(lengths.begin(), lengths.end(), [](double length) { return length > 0; }))
        lengths.clear();
    mState.dash = std::move(lengths);
    mState.dash_phase = mState.dash.empty() ? 0 : phase;
}

// The point is mapped now, with the transform in force; changing the transform afterwards affects
// the line width and dash of the stroke but not this point.
void gal_context::move_to(double x, double y) { mPath.push_back({mState.transform.apply({x, y})}); }

void gal_context::add_line_to(double x, double y)
{
    // With no subpath begun, the line's end becomes the first point of a new one, and nothing is
    // drawn until another point follows.
    if (mPath.empty())
        mPath.emplace_back();
    mPath.back().push_back(mState.transform.apply({x, y}));
}

void gal_context::stroke_path()
{
    const double factor = magnification(mState.transform);
    // A line never gets thinner than one unit: a width of 0.25 at factor 1 rounds to 0 and is
    // raised to 1, while 1.5 at factor 2 gives 3.
    const int width = std::max(1, whole(mState.line_width * factor));
    SVPen pen(width, width, color_of(mState.stroke), SVPen::kSolid);
    if (!mState.dash.empty()) {
        std::vector<double> lengths(mState.dash);
        for (double& length : lengths)
            length *= factor;
        pen.SetDashes(std::move(lengths), mState.dash_phase * factor);
    }
    for (const std::vector<gal_glyph_point>& subpath : mPath) {
        std::list<SVLineSegment> segments;
        // Starting at 1 pairs each point with the one before it, so a subpath of a lone move_to
        // yields no segments and is skipped.
        for (size_t n = 1; n < subpath.size(); ++n)
            segments.push_back({SVGenericPoint<int>(whole(subpath[n - 1].x), whole(subpath[n - 1].y)),
                SVGenericPoint<int>(whole(subpath[n].x), whole(subpath[n].y))});
        if (!segments.empty())
            mGraphics->DrawPolyline(segments, pen);
    }
    mPath.clear();
}

void gal_context::set_blend_mode(gal_blend_mode mode)
{
    mState.blend = mode;
    const SVBlendMode wanted = mode == gal_blend_mode::multiply ? SVBlendMode::kMultiply
        : mode == gal_blend_mode::exclusion                    ? SVBlendMode::kExclusion
                                                               : SVBlendMode::kNormal;
    // The graphics is asked for its mode rather than relying on mState, because its own restore or
    // outside code may have changed it.
    if (mGraphics->GetBlendMode() != wanted)
        mGraphics->SetBlendMode(wanted);
}

void gal_context::set_antialias(bool on)
{
    mState.antialias = on;
    mGraphics->SetAntialias(on);
}

void gal_context::set_font(std::shared_ptr<const gal_font> font)
{
    // Taking a font also takes its size, so set_font_size has to come after set_font to have
    // effect. A null font leaves the size as it was, and show_glyphs_at_positions then draws
    // nothing.
    if (font)
        mState.font_size = font->size();
    mState.font = std::move(font);
}

void gal_context::select_font(std::u16string_view family, double size)
{
    mState.selected_family = std::u16string(family);
    mState.selected_size = size;
}

void gal_context::draw_text(std::u16string_view text, gal_glyph_point at, std::u16string_view family, double size,
    uint32_t traits)
{
    if (text.empty() || size <= 0)
        return;
    // The text matrix applies first and the drawing transform second; the reverse order would
    // misplace text whenever either one scales or flips.
    const gal_transform text_to_device = mState.transform.after(mState.text_matrix);
    const gal_glyph_point baseline = text_to_device.apply(at);
    int style = 0;
    if (traits & gal_font::trait_bold)
        style |= SVFontSpec::kBold;
    if (traits & gal_font::trait_italic)
        style |= SVFontSpec::kItalic;
    const SVFontSpec spec(sv::ToUTF8(std::u16string(family)), std::max(1, whole(size * magnification(text_to_device))),
        style, color_of(mState.fill), SVColor::White(), 0, 0, 0, 0, 0, 0, 0, std::string());
    // The graphics object places text by the top of its line.
    const int ascent = mGraphics->GetFontMetrics(spec).GetAscent();
    // Device y grows downwards here, so the top of the line is the baseline less the ascent:
    // baseline 100 and ascent 12 give 88.
    mGraphics->DrawText(sv::ToUTF8(std::u16string(text)), SVGenericPoint<int>(whole(baseline.x), whole(baseline.y) - ascent),
        spec, false);
}

// Expects first < end, with end within the run, and one text-space position for each glyph drawn;
// positions[0] belongs to glyph first, not to glyph 0 of the run.
void gal_context::draw_glyphs(const gal_text_line& line, const gal_glyph_run& glyphs, size_t first, size_t end,
    const gal_glyph_point* positions, const gal_font& font, double size)
{
    const gal_transform text_to_device = mState.transform.after(mState.text_matrix);
    SVGlyphRun& run = mScratch->run;
    run.fontFile = font.file();
    run.faceIndex = font.face_index();
    // The family is converted to UTF-8 again only when it differs from the last run's.
    if (!mScratch->has_family || mScratch->family != font.family_name()) {
        run.family = sv::ToUTF8(font.family_name());
        mScratch->family = font.family_name();
        mScratch->has_family = true;
    }
    run.size = size * magnification(text_to_device);
    run.color = color_of(mState.fill);
    run.rightToLeft = glyphs.right_to_left;
    // The characters the glyphs show: from the first cluster among them to the end of the last.
    int64_t low = glyphs.start + glyphs.length;
    int64_t high = glyphs.start;
    for (size_t g = first; g < end; ++g) {
        low = std::min(low, glyphs.string_indices[g]);
        high = std::max(high, glyphs.string_indices[g]);
    }
    // The last cluster ends where the next higher index of the run begins. The whole run is
    // searched because in right-to-left text that index can belong to an earlier glyph. For
    // indices 0, 1, 3, 4 in a run of length 5, drawing the middle two gives low 1, high 3 and
    // high_end 4, so character 2 is included with the cluster at 1.
    int64_t high_end = glyphs.start + glyphs.length;
    for (const int64_t index : glyphs.string_indices)
        if (index > high)
            high_end = std::min(high_end, index);
    low = std::clamp<int64_t>(low, 0, int64_t(line.text().size()));
    high_end = std::clamp<int64_t>(high_end, low, int64_t(line.text().size()));
    // The line's UTF-8 text, made with the line: the run's piece of it and the clusters' offsets
    // into that piece.
    const std::vector<uint32_t>& offsets = line.utf8_offsets();
    const uint32_t base = offsets[size_t(low)];
    // Offsets count bytes and are read at high_end, which may equal the text's length, so they
    // need an entry past the last character. For "aéb" they are 0, 1, 3, 4: the piece from 1 to 3
    // has base 1 and two bytes.
    run.text.assign(line.utf8(), base, offsets[size_t(high_end)] - base);
    const size_t count = end - first;
    run.glyphs.assign(glyphs.glyphs.begin() + std::ptrdiff_t(first), glyphs.glyphs.begin() + std::ptrdiff_t(end));
    run.positions.resize(count);
    for (size_t g = 0; g < count; ++g) {
        const gal_glyph_point at = text_to_device.apply(positions[g]);
        run.positions[g] = SVGlyphPosition{at.x, at.y};
    }
    run.clusterStarts.clear();
    if (!run.text.empty()) {
        run.clusterStarts.resize(count);
        for (size_t g = 0; g < count; ++g) {
            const int64_t index = glyphs.string_indices[first + g];
            // Cluster starts are relative to the piece, hence the subtraction of base; an index
            // outside the piece falls back to its start.
            run.clusterStarts[g] = index >= low && index < high_end ? offsets[size_t(index)] - base : 0;
        }
    }
    mGraphics->DrawGlyphRun(run);
}

void gal_context::show_glyphs_at_positions(const gal_text_line& line, size_t run, size_t first, size_t count,
    const gal_glyph_point* positions)
{
    if (run >= line.glyph_runs().size() || !mState.font || mState.font_size <= 0)
        return;
    const gal_glyph_run& glyphs = line.glyph_runs()[run];
    // A count reaching past the run is cut to its last glyph.
    const size_t end = std::min(glyphs.glyph_count(), first + count);
    if (first < end)
        draw_glyphs(line, glyphs, first, end, positions, *mState.font, mState.font_size);
}

void gal_context::draw_glyph_run(const gal_text_line& line, size_t run)
{
    if (run >= line.glyph_runs().size())
        return;
    const gal_glyph_run& glyphs = line.glyph_runs()[run];
    if (!glyphs.font || glyphs.glyph_count() == 0)
        return;
    std::vector<gal_glyph_point> at;
    at.reserve(glyphs.glyph_count());
    // The run's positions are offset by the text position, which is not advanced afterwards; the
    // caller sets it before each run.
    for (const gal_glyph_point& position : glyphs.positions)
        at.push_back({mState.text_position.x + position.x, mState.text_position.y + position.y});
    draw_glyphs(line, glyphs, 0, glyphs.glyph_count(), at.data(), *glyphs.font, glyphs.font->size());
}

void gal_context::show_text_at_point(std::u16string_view text, double x, double y)
{
    draw_text(text, {x, y}, mState.selected_family, mState.selected_size, 0);
}
