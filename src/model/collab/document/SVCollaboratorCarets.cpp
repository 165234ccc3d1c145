/*
 * Paints writers' carets into a galley document as vertical strokes and keeps the blink state of
 * the local one. The participant and offset entry points build a temporary selection point marked
 * stale, while the local hook passes on the point it was given. Drawing in a writer's colour goes
 * through DrawCollaboratorCaret, which clamps the offset before DrawCaretLine finds the line and
 * strokes it; erasing calls DrawCaretLine directly. The caret-shown bit in the document's
 * attributes carries the state from one hook call to the next.
 */
#include "model/collab/document/SVCollaboratorCarets.h"

#include "model/collab/controller/SVCollabController.h"
#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"
#include "model/galleytext/base/GalleyConversions.h"
#include "model/galleytext/graphics/GalleyPortScope.h"
#include "model/galleytext/graphics/SVGraphicsSwapper.h"
#include "model/galleytext/graphics/SVGalleyGraphicsImp.h"
#include "model/scripttext/SVSPText.h"

#include "core/graphics/SVGraphics.h"

#include "galley/glue/gal_context.h"
#include "galley/memory/gal_frame.h"
#include "galley/selection/gal_select_internal.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

constexpr std::uint32_t kScriptTextView = 0;
constexpr double kCaretWidth = 2;

// Null means that no drawing is open at the moment; CanDraw and OwnPort both rely on that to
// decide whether the document's own port is needed.
gal_context* DrawingContext(galley_rec* doc)
{
    if (!gal_is_port_set(doc->own_ref) || !doc->globals || !doc->globals->current_port)
        return nullptr;
    return doc->globals->current_port->context;
}

gal_rgba DeviceColour(const SVColor& colour)
{
    const color_value engine = ColorToGalleyColor(colour);
    gal_rgba device;
    gal_make_cgcolor(&engine, &device);
    return device;
}

// A closed port is good enough when it has a context of its own, because OwnPort can open it
// later.
bool CanDraw(galley_rec* doc) { return doc && gal_is_port_set(doc->own_ref) && (DrawingContext(doc) || doc->port.context); }

// Opens the document's own port for a drawing outside the engine's own (after a range was
// drawn, say), unless a port is open already.
class OwnPort {
public:
    explicit OwnPort(galley_rec* doc) : mDoc(doc)
    {
        // A context found here means a drawing is already open, so nothing is opened or closed.
        // Otherwise port_proc runs with 0 now and with 1 in the destructor, and mOpened keeps the
        // two calls paired.
        if (!DrawingContext(doc) && doc->port.context && doc->hooks.port_proc) {
            doc->hooks.port_proc(doc, 0, &doc->port, &doc->bk_color);
            mOpened = true;
        }
    }
    ~OwnPort()
    {
        if (mOpened)
            mDoc->hooks.port_proc(mDoc, 1, &mDoc->port, nullptr);
    }
    OwnPort(const OwnPort&) = delete;
    OwnPort& operator=(const OwnPort&) = delete;

private:
    galley_rec* mDoc;
    bool mOpened = false;
};

void DrawCaretLine(galley_rec* doc, t_select* selection, const gal_rgba& colour)
{
    // A stale point carries only its offset, so this call has to come before line_index and
    // primary_h are read below.
    const gal_select_internal::line_place line = gal_select_internal::line_of(doc, selection);
    if (!line.block)
        return;
    const point_start& segment =
        static_cast<const point_start*>(gal_get_memory_record(line.block->lines, 0, false))[selection->line_index];
    const OwnPort port(doc);
    gal_draw_page_rect(doc, segment.repeat, nullptr, gal_page_draw_begin, 0, nullptr);
    // The caret takes the style of the character before it: at offset 5 the style at 4, at offset
    // 0 the style at 0.
    const style_info* style = gal_style_info_at(doc, selection->offset > 0 ? selection->offset - 1 : 0);
    const int64_t height = style->ascent + style->descent;
    int64_t x = segment.bounds.top_left.h + selection->primary_h;
    // Keeps x from the left edge to one less than the right edge: on a page from 100 to 400, 400
    // becomes 399 and 90 becomes 100. The left test runs last, so it wins on a page without width.
    if (x >= line.page.bot_right.h)
        x = line.page.bot_right.h - 1;
    if (x <= line.page.top_left.h)
        x = line.page.top_left.h;
    // Measures up from the line's baseline: with a line bottom of 200, a line descent of 4 and a
    // style ascent of 12, the top is 184. A style descent of 3 then ends the caret at 199.
    const int64_t top = segment.bounds.bot_right.v - (segment.descent + style->ascent);
    // Moves document coordinates into the port: with an origin of 10 and a scroll of 300, a line
    // at 500 lands at 210. The shift is added before the points are scaled.
    const co_ordinate drawing{doc->port.origin.v - doc->scroll_pos.v, doc->port.origin.h - doc->scroll_pos.h};
    co_ordinate from{top + drawing.v, x + drawing.h};
    co_ordinate to{top + height + drawing.v, x + drawing.h};
    gal_scale_point(&doc->scale, nullptr, &from);
    gal_scale_point(&doc->scale, nullptr, &to);
    if (gal_context* context = DrawingContext(doc)) {
        // Saving and restoring keeps the colour, blend mode and line width set here out of
        // whatever is drawn next in the same context. The document's scale was applied to the end
        // points only, not to the width.
        context->save_state();
        context->set_stroke_color(colour);
        context->set_antialias(false);
        context->set_blend_mode(gal_blend_mode::normal);
        context->set_line_width(kCaretWidth);
        context->move_to(double(from.h), double(from.v));
        context->add_line_to(double(to.h), double(to.v));
        context->stroke_path();
        context->restore_state();
    }
    gal_draw_page_rect(doc, segment.repeat, nullptr, gal_page_draw_end, 0, nullptr);
}

// A selection point at the offset whose line and caret position are computed when it is drawn.
t_select StalePoint(galley_rec* doc, std::int64_t offset)
{
    t_select point{};
    // An offset of 500 in a text of 120 becomes 120, and a negative one becomes 0.
    point.offset = std::clamp<std::int64_t>(offset, 0, doc->text_size);
    point.flags = gal_select_stale;
    return point;
}

// The local caret in the session: shown, blinked and hidden as the engine's own, in this
// writer's colour; hiding paints the line in the background colour, as wide as it was drawn.
void LocalCaretHook(galley_rec* doc, t_select* selection, std::int16_t verb, const SVColor& colour)
{
    // A document that shows no caret, or a verb outside 1 to 8, leaves the shown bit and the blink
    // time as they are.
    if ((doc->attributes & gal_attr_no_caret) || (doc->state & gal_state_no_cursor) || verb < 1 || verb > 8)
        return;
    const bool drawn = (doc->attributes & gal_attr_caret_shown) != 0;
    gal_rgba background;
    gal_make_cgcolor(&doc->bk_color, &background);
    const auto draw = [&](bool erase) {
        if (erase)
            DrawCaretLine(doc, selection, background);
        else
            DrawCollaboratorCaret(doc, selection, verb, colour);
    };
    switch (verb) {
    case gal_cursor_toggle:
        // A shown caret is erased and its bit cleared; a hidden one is drawn and its bit set. The
        // bit has to flip with each painting, or the next toggle would repeat the same one.
        draw(drawn);
        doc->attributes ^= gal_attr_caret_shown;
        break;
    case gal_cursor_show:
    case gal_cursor_place:
        // Showing a caret that is already shown neither paints again nor restarts the blink time.
        if (drawn)
            break;
        draw(false);
        doc->attributes |= gal_attr_caret_shown;
        doc->last_blink = gal_tick_count();
        break;
    case gal_cursor_hide:
    case gal_cursor_deactivate:
        if (drawn)
            draw(true);
        // The bit is cleared and the blink time restarted even when there was nothing to erase.
        doc->attributes &= ~gal_attr_caret_shown;
        doc->last_blink = gal_tick_count();
        break;
    case gal_cursor_activate:
        // Activation paints even over a shown caret, but only a caret that was hidden restarts the
        // blink time.
        draw(false);
        if (!drawn)
            doc->last_blink = gal_tick_count();
        doc->attributes |= gal_attr_caret_shown;
        break;
    case gal_cursor_redraw:
        if (drawn)
            draw(false);
        break;
    default:
        break;
    }
}

} // namespace

void DrawCollaboratorCaret(galley_rec* doc, t_select* selection, std::int16_t, const SVColor& colour)
{
    if (!CanDraw(doc) || !selection)
        return;
    if (selection->offset < 0 || selection->offset > doc->text_size) {
        // The clamped offset is written back into the caller's point. The stale flag goes with it,
        // since the line and position held there belong to the old offset.
        selection->offset = std::clamp<std::int64_t>(selection->offset, 0, doc->text_size);
        selection->flags |= gal_select_stale;
    }
    DrawCaretLine(doc, selection, DeviceColour(colour));
}

void DrawParticipantCaret(galley_rec* doc, std::uint64_t participant, const SVParticipantMap& participants, int)
{
    if (!CanDraw(doc))
        return;
    // A copy: drawing may run while the table changes.
    const SVParticipantMap snapshot = participants;
    const auto found = snapshot.find(participant);
    if (found == snapshot.end() || !found->second)
        return;
    // The snapshot's shared pointer keeps this user alive during the drawing, even if the session
    // drops the entry meanwhile.
    const SVSessionUser& user = *found->second;
    const auto selection = user.selections.find(kScriptTextView);
    // This pair of values stands for a selection that never arrived; without the test its end of 0
    // would put a caret at the start of the text.
    if (selection == user.selections.end() || (selection->second.start == 0x7fffffff && selection->second.end == 0))
        return;
    t_select point = StalePoint(doc, selection->second.end);
    DrawCollaboratorCaret(doc, &point, 0, user.colour ? *user.colour : SVColor());
}

void DrawParticipantCaret(galley_rec* doc, std::uint64_t participant, const SVCollabController& controller, int unused)
{
    DrawParticipantCaret(doc, participant, controller.GetUsers(), unused);
}

void DrawCaretAtOffset(SVGraphics& graphics, SVSPText& text, int offset, const SVColor& colour)
{
    // The locals unwind in reverse: the record is released first, then the port scope, then the
    // swapper, and the mutex last, so the text stays locked until its port is put back.
    std::scoped_lock lock(text.GetMutex());
    const memory_ref ref = text.GetGalleyRef();
    // Graphics over the text's own port draw there; any other graphics get the port for the call.
    const auto* own = dynamic_cast<const SVGalleyGraphicsImp*>(graphics.GetImp());
    std::optional<SVGraphicsSwapper> swapper;
    if (!own || own->GetGalleyRef() != ref)
        swapper.emplace(ref, graphics);
    const GalleyPortScope scope(ref);
    gal_locked<galley_rec> doc(ref);
    t_select point = StalePoint(doc.get(), offset);
    DrawCollaboratorCaret(doc.get(), &point, 0, colour);
}

void InstallCollaboratorCarets(SVSPTextCollabCommandDelegate& delegate)
{
    delegate.SetCaretPainter(&DrawCaretAtOffset);
    // The hook holds the controller weakly, so it does not prolong the session's life; once the
    // controller is gone the caret falls back to the default colour.
    std::weak_ptr<SVCollabController> weak = delegate.GetController();
    delegate.SetLocalCaretHook([weak](galley_rec* doc, t_select* selection, std::int16_t verb) {
        const std::shared_ptr<SVCollabController> controller = weak.lock();
        LocalCaretHook(doc, selection, verb, controller ? controller->GetMyUserColor() : SVColor());
    });
}
