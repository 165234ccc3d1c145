// Keys 0 (the document header), 15 (the document info) and 19 (the engine defaults).

#include "galley/keys/gal_key_pack.h"

#include <cassert>
#include <cstring>
#include <type_traits>

namespace gal_keys {

namespace {

// State bits a file may set in the reading document: the form of names, the append choices of
// the format lists and the layout settings. Transient bits (a style sheet being applied, key
// insertion refused, an undo running, an open port scope) stay the document's own.
constexpr int64_t state_from_file = 0x200 | 0x400 | 0x800 | 0x1000 | 0x2000 | state_wide_names;
// Attribute bits a file never sets: the caret shown, printing, the shared port, reading.
constexpr int64_t attributes_not_from_file = 0x10000 | 0x40000 | 0x200000 | 0x800000 | gal_attr_reading;

// A scale factor whose numerator and denominator are both positive (or 0, 1:1).
int64_t sound_scale(int64_t factor)
{
    if (factor == 0)
        return 0;
    const int64_t magnitude = factor < 0 ? -factor : factor;
    const auto numerator = int16_t(magnitude >> 16);
    const auto denominator = int16_t(magnitude & 0xFFFF);
    if (numerator <= 0 || denominator <= 0 || (magnitude >> 32) != 0)
        return 0;
    return factor;
}

// The values of the document info, as it writes them.
constexpr std::size_t doc_info_value_count = 80;

} // namespace

void header_values(const galley_rec* doc, value_list<header_value_count>& values)
{
    values.l(gal_doc_version);
    values.l(doc->charset_word);
    values.l(doc->attributes);
    values.l(doc->state | state_wide_names);
    // The document's own reference is never written: 0 tells the reader to use its own.
    values.l(0);
    values.l(doc->h_granularity);
    values.l(doc->v_granularity);
    values.l(doc->resolution);
    values.l(doc->caret_offset);
    values.l(doc->anchor_unit_start);
    values.l(doc->anchor_unit_end);
    values.s(doc->insert_style);
    values.s(doc->select_count);
    values.s(doc->tracking_draw_mode);
    values.s(doc->default_style);
    values.l(doc->writing_direction);
    values.l(doc->tab_base);
    values.point(doc->visible_home);
    values.point(doc->previous_scroll_origin);
    values.point(doc->scroll_origin);
    values.point(doc->scale.origin);
    values.l(doc->scale_given);
    values.rect(doc->doc_bounds);
    values.s(doc->h_scroll_unit);
    values.s(doc->v_scroll_unit);
    values.s(doc->h_scroll_extra);
    values.s(doc->v_scroll_extra);
    values.point(doc->port.origin);
    values.l(doc->embed_id_counter);
    values.l(doc->user_ref);
    values.l(doc->extend_unit_start);
    values.l(doc->extend_unit_end);
    values.point(doc->visible_origin);
    values.l(doc->anchor);
    values.s(doc->scroll_inset);
    assert(values.size() == int64_t(header_value_count));
}

void write_header(galley_rec* doc, key_writer& out)
{
    // Gathered and packed in one go, as s() and l() one by one would pack them.
    value_list<header_value_count> values;
    header_values(doc, values);
    out.values(values);
}

void read_header(galley_rec* doc, key_reader& in)
{
    doc->version = in.v();
    doc->charset_word = in.v();
    const int64_t attributes = in.v();
    doc->attributes = (doc->attributes & gal_attr_shared_port) | (attributes & ~attributes_not_from_file) | gal_attr_reading;
    const int64_t state = in.since(stamp_byte_values) ? in.v() : 0;
    doc->state = (doc->state & ~state_from_file) | (state & state_from_file);
    if (in.since(stamp_extended)) {
        // Header value 5: a reference of the writer's, never taken over; the document keeps
        // its own.
        in.v();
        doc->h_granularity = in.v();
        doc->v_granularity = in.v();
    }
    doc->resolution = in.v();
    doc->caret_offset = in.v();
    doc->anchor_unit_start = in.v();
    doc->anchor_unit_end = in.v();
    doc->insert_style = uint16_t(in.v());
    in.v(); // the range count, which the selection key sets
    doc->tracking_draw_mode = in.s();
    doc->default_style = in.s();
    doc->writing_direction = in.v();
    doc->tab_base = in.v();
    doc->visible_home = in.point();
    doc->previous_scroll_origin = in.point();
    doc->scroll_origin = in.point();
    if (!(doc->attributes & gal_attr_reset_scroll))
        doc->scroll_pos = doc->scroll_origin;
    doc->scale.origin = in.point();
    doc->scale_given = sound_scale(in.v());
    {
        const int64_t magnitude = doc->scale_given < 0 ? -doc->scale_given : doc->scale_given;
        doc->scale.scale = (magnitude >> 16) == (magnitude & 0xFFFF) ? 0 : doc->scale_given;
    }
    doc->doc_bounds = in.rect();
    if (in.bytes_left() >= 2) {
        doc->h_scroll_unit = in.s();
        doc->v_scroll_unit = in.s();
        doc->h_scroll_extra = in.s();
        doc->v_scroll_extra = in.s();
        doc->port.origin = in.point();
    }
    doc->embed_id_counter = std::max(doc->embed_id_counter, in.v());
    doc->user_ref = in.v();
    doc->extend_unit_start = in.v();
    doc->extend_unit_end = in.v();
    doc->visible_origin = in.point();
    doc->anchor = in.v();
    if (in.before(stamp_last_header_spare + 1))
        in.v();
    doc->scroll_inset = in.s();
}

void write_doc_info(galley_rec* doc, key_writer& out)
{
    const gal_doc_info& info = doc->doc_info;
    // The values gathered and packed in one go, as s() and l() one by one would pack them.
    value_list<doc_info_value_count> values;
    values.l(info.info_flags);
    values.s(info.page_count);
    values.l(info.info_value7);
    values.point(info.info_point10);
    values.rect(info.info_rect11);
    values.rect(info.info_rect12);
    values.s(info.info_short6);
    values.l(info.info_value44);
    for (int64_t value : info.info_values43)
        values.l(value);
    values.l(info.chars_per_line);
    values.s(info.page_value1);
    values.s(info.page_value2);
    values.l(info.info_value2);
    values.s(info.keep_lines_carried);
    values.s(info.keep_lines_left);
    values.rect(info.info_rect13);
    for (int16_t value : info.info_shorts15)
        values.s(value);
    values.point(info.info_point20);
    values.l(info.page_extra);
    for (int16_t value : info.info_shorts22)
        values.s(value);
    values.l(info.page_gap_v);
    values.l(info.page_gap_h);
    for (int16_t value : info.info_shorts28)
        values.s(value);
    values.l(info.forced_break);
    values.l(info.overflow_count);
    for (const co_ordinate& point : info.info_points33)
        values.point(point);
    values.l(info.info_value40);
    for (int64_t value : info.info_values42)
        values.l(value);
    assert(values.size() == int64_t(doc_info_value_count));
    out.values(values);
    // Every data reference has its place: an empty one is a 0 value instead of a byte block,
    // so that the blocks after it keep theirs.
    for (memory_ref ref : {info.info_refs34[0], info.info_refs34[1], info.info_refs34[2], info.info_refs34[3],
             info.info_refs34[4], info.info_refs34[5], info.info_ref41}) {
        if (ref && gal_get_byte_size(ref) > 0)
            out.memory(ref);
        else
            out.s(0);
    }
}

void read_doc_info(galley_rec* doc, key_reader& in)
{
    gal_doc_info& info = doc->doc_info;
    info.info_flags = in.v();
    info.page_count = in.s();
    info.info_value7 = in.v();
    info.info_point10 = in.point();
    info.info_rect11 = in.rect();
    info.info_rect12 = in.rect();
    info.info_short6 = in.s();
    info.info_value44 = in.v();
    for (int64_t& value : info.info_values43)
        value = in.v();
    info.chars_per_line = in.v();
    info.page_value1 = in.s();
    info.page_value2 = in.s();
    if (in.since(stamp_extended)) {
        info.info_value2 = in.v();
        info.keep_lines_carried = in.s();
        info.keep_lines_left = in.s();
        info.info_rect13 = in.rect();
        for (int16_t& value : info.info_shorts15)
            value = in.s();
        info.info_point20 = in.point();
        info.page_extra = in.v();
        for (int16_t& value : info.info_shorts22)
            value = in.s();
        info.page_gap_v = in.v();
        info.page_gap_h = in.v();
        for (int16_t& value : info.info_shorts28)
            value = in.s();
        info.forced_break = in.v();
        info.overflow_count = in.v();
        for (co_ordinate& point : info.info_points33)
            point = in.point();
    }
    if (!in.since(stamp_info_blocks))
        return;
    info.info_value40 = in.v();
    for (int64_t& value : info.info_values42)
        value = in.v();
    for (memory_ref* field : {&info.info_refs34[0], &info.info_refs34[1], &info.info_refs34[2], &info.info_refs34[3],
             &info.info_refs34[4], &info.info_refs34[5], &info.info_ref41}) {
        *field = gal_dispose_if(*field);
        if (in.at_bytes())
            in.new_memory(field);
        else
            in.v();
    }
}

void write_defaults(galley_rec* doc, key_writer& out)
{
    const engine_globals* globals = doc->globals;
    const gal_control_chars& c = globals->controls;
    // The values on either side of the byte block gathered and packed in one go each, as s()
    // one by one would pack them.
    value_list<14> units;
    for (char16_t unit : {c.cr_char, c.lf_char, c.tab_char, c.zero_width_char, c.backspace_char, c.page_break_char,
             c.column_break_char, c.left_arrow_char, c.right_arrow_char, c.up_arrow_char, c.down_arrow_char,
             c.delete_char, c.escape_char, globals->null_char})
        units.s(int16_t(unit));
    out.values(units);
    out.bytes(globals->special_chars, sizeof globals->special_chars);
    value_list<std::extent_v<decltype(engine_globals::machine_values1)> +
               std::extent_v<decltype(engine_globals::machine_values2)>> machine;
    for (int16_t value : globals->machine_values1)
        machine.s(value);
    for (int16_t value : globals->machine_values2)
        machine.s(value);
    out.values(machine);
}

void read_defaults(key_reader& in, engine_globals* copy)
{
    if (!copy)
        return;
    gal_control_chars& c = copy->controls;
    for (char16_t* unit : {&c.cr_char, &c.lf_char, &c.tab_char, &c.zero_width_char, &c.backspace_char,
             &c.page_break_char, &c.column_break_char, &c.left_arrow_char, &c.right_arrow_char, &c.up_arrow_char,
             &c.down_arrow_char, &c.delete_char, &c.escape_char, &copy->null_char})
        *unit = char16_t(in.v());
    in.bytes(copy->special_chars, sizeof copy->special_chars);
    for (int16_t& value : copy->machine_values1)
        value = in.s();
    for (int16_t& value : copy->machine_values2)
        value = in.s();
}

} // namespace gal_keys
