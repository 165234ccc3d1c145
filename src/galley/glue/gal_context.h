#pragma once

#include "galley/glue/gal_text_line.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SVGraphics;
class gal_font;

struct gal_rgba {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
};

// An affine transform: x' = a x + c y + tx, y' = b x + d y + ty.
struct gal_transform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    gal_glyph_point apply(gal_glyph_point point) const
    {
        return {a * point.x + c * point.y + tx, b * point.x + d * point.y + ty};
    }
    // This transform applied after the other one.
    gal_transform after(const gal_transform& other) const;
    gal_transform translated(double dx, double dy) const;
    gal_transform scaled(double sx, double sy) const;
};

enum class gal_blend_mode : int { normal = 0, multiply = 1, exclusion = 2 };

// The platform drawing context of the engine's ports: what the drawing glue draws text runs,
// lines, rectangles, highlights and the caret with. It stands over the core's graphics object
// (SVGraphics), which the platform implements: the context keeps the drawing state the engine
// sets (transform, clip, colours, line width and dash, blend mode, antialiasing, text matrix,
// text position and font) with its own stack of saved states, maps every co-ordinate through
// the transform (and glyphs through the text matrix too) onto the graphics object's logical
// units, and draws there. A transform that flips y (as a bottom-up drawing model does) is undone
// by the mapping, so it is the only place where such a flip is handled.
//
// Glyphs are drawn by their numbers in their font's file, with the text of their clusters so
// that a target that keeps text can.
struct gal_context {
public:
    // Over a graphics object, which must not be null.
    explicit gal_context(std::shared_ptr<SVGraphics> graphics);
    ~gal_context();
    gal_context(const gal_context&) = delete;
    gal_context& operator=(const gal_context&) = delete;

    // A context over a new offscreen bitmap of the size; null when none can be made (no graphics
    // factory, or an empty size).
    static std::unique_ptr<gal_context> make_bitmap(int64_t width, int64_t height);

    SVGraphics& graphics() const { return *mGraphics; }

    void save_state();
    // Nothing without a saved state.
    void restore_state();

    void translate(double dx, double dy);
    void scale(double sx, double sy);
    const gal_transform& transform() const { return mState.transform; }

    // Limits drawing to the rectangle and the clip so far.
    void clip_to_rect(const gal_rect& rect);
    // The clip's bounds in user space.
    gal_rect clip_bounds() const;

    void set_fill_color(const gal_rgba& color) { mState.fill = color; }
    void set_stroke_color(const gal_rgba& color) { mState.stroke = color; }
    const gal_rgba& fill_color() const { return mState.fill; }
    const gal_rgba& stroke_color() const { return mState.stroke; }
    void fill_rect(const gal_rect& rect);

    void set_line_width(double width) { mState.line_width = width; }
    // No lengths, or only zero lengths, is a solid line.
    void set_line_dash(double phase, std::vector<double> lengths);
    void move_to(double x, double y);
    void add_line_to(double x, double y);
    // Strokes the path with the stroke colour, line width and dash, and starts a new path.
    void stroke_path();

    // Later fills and strokes blend with what is drawn in this mode.
    void set_blend_mode(gal_blend_mode mode);
    gal_blend_mode blend_mode() const { return mState.blend; }
    void set_antialias(bool on);
    bool antialias() const { return mState.antialias; }

    void set_text_matrix(const gal_transform& matrix) { mState.text_matrix = matrix; }
    const gal_transform& text_matrix() const { return mState.text_matrix; }
    void set_text_position(double x, double y) { mState.text_position = {x, y}; }
    gal_glyph_point text_position() const { return mState.text_position; }
    // The font glyphs are drawn in; its size is replaced by set_font_size.
    void set_font(std::shared_ptr<const gal_font> font);
    void set_font_size(double size) { mState.font_size = size; }
    // The font strings are drawn in by show_text_at_point: the family at the size.
    void select_font(std::u16string_view family, double size);

    // Glyphs [first, first + count) of a glyph run of the line, at the positions (text space, one
    // per glyph), in the context's font, size and fill colour, with the text of their clusters.
    void show_glyphs_at_positions(const gal_text_line& line, size_t run, size_t first, size_t count,
        const gal_glyph_point* positions);
    // The whole glyph run in its own font, its positions taken from the text position.
    void draw_glyph_run(const gal_text_line& line, size_t run);
    // The text at the point (text space), in the selected font and the fill colour.
    void show_text_at_point(std::u16string_view text, double x, double y);

    // Buffers that the text drawing code fills and reads within one run's drawing, kept from run
    // to run so that drawing a page does not allocate them again for every run: the measured
    // character offsets of the run's text and the text-space points of its glyphs.
    struct run_buffers {
        std::vector<float> offsets;
        std::vector<gal_glyph_point> points;
    };
    run_buffers& buffers() { return mBuffers; }

private:
    struct state {
        gal_transform transform;
        gal_rect clip; // device units of the graphics object
        gal_rgba fill;
        gal_rgba stroke;
        double line_width = 1;
        std::vector<double> dash; // lengths in user space; empty is solid
        double dash_phase = 0;
        gal_blend_mode blend = gal_blend_mode::normal;
        bool antialias = true;
        gal_transform text_matrix;
        gal_glyph_point text_position;
        std::shared_ptr<const gal_font> font;
        double font_size = 0;
        std::u16string selected_family;
        double selected_size = 0;
    };

    void draw_text(std::u16string_view text, gal_glyph_point at, std::u16string_view family, double size,
        uint32_t traits);
    void draw_glyphs(const gal_text_line& line, const gal_glyph_run& glyphs, size_t first, size_t end,
        const gal_glyph_point* positions, const gal_font& font, double size);
    void apply_clip();
    // The graphics' clip bounds now, in their device units.
    gal_rect current_clip() const;

    struct glyph_scratch;

    std::shared_ptr<SVGraphics> mGraphics;
    std::unique_ptr<glyph_scratch> mScratch;
    run_buffers mBuffers;
    state mState;
    std::vector<state> mSaved;
    std::vector<std::vector<gal_glyph_point>> mPath; // device points, one list per subpath
};
