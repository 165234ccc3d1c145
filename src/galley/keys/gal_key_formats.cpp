// Keys 6 (character formats) and 7 (paragraph formats), with the layouts of older files.

#include "galley/keys/gal_key_pack.h"

#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace gal_keys {

namespace {

// Bytes one character format unpacks to in a file of the given stamp.
int64_t style_record_bytes(int64_t stamp)
{
    int64_t bytes = 7 * 2 + 2 * 8 + 8 * 2 + 11 * 8 + 8 + 8 + 8 * 8;
    if (stamp <= stamp_last_machine_var)
        bytes += 2 * 8;
    if (stamp >= stamp_time_stamp)
        bytes += 8;
    bytes += (stamp < stamp_wide_slots ? 16 : gal_style_slot_count) * 2;
    if (stamp >= stamp_small_caps)
        bytes += 8;
    if (stamp >= stamp_extended)
        bytes += 8 + 3 * 2;
    if (stamp >= stamp_named_styles)
        bytes += 8;
    if (stamp >= stamp_tracked)
        bytes += 2 * 8;
    return bytes;
}

// The values a style record packs: its 81 fields and slots.
constexpr std::size_t style_value_count =
    7 + 2 + 8 + 9 + 5 + std::extent_v<decltype(style_info::future)> + 5 + gal_style_slot_count + 2 + 3 + 3;

// The values of a style record, gathered in their order and packed in one go.
void write_style(key_writer& writer, const style_info& style, int64_t object_number)
{
    value_list<style_value_count> out;
    for (int16_t value : {style.font_index, style.char_bytes, style.max_chars, style.ascent, style.descent,
             style.leading, style.shift_verb})
        out.s(value);
    out.l(style.class_bits);
    out.l(style.style_sheet_id);
    for (const color_value* color : {&style.fg_color, &style.bk_color})
        for (uint16_t channel : {color->red, color->green, color->blue, color->alpha})
            out.s(channel);
    for (int64_t value : {style.char_width, style.point, style.left_overhang, style.right_overhang, style.top_extra,
             style.bot_extra, style.space_extra, style.char_extra, style.user_id})
        out.l(value);
    out.l(int64_t(style.user_data));
    out.l(int64_t(style.user_data2));
    out.l(int64_t(style.time_stamp));
    out.l(style.user_var.refcon);
    out.l(style.used_ctr);
    for (int64_t value : style.future)
        out.l(value);
    // The callback is the program's, never an address in the file: only whether there is one.
    out.l(style.embed_entry ? 1 : 0);
    out.l(style.embed_style_refcon);
    out.l(style.embed_refcon);
    out.l(style.embed_id);
    out.l(object_number);
    for (int16_t slot : style.styles)
        out.s(slot);
    out.l(style.small_caps_index);
    out.l(style.key_equiv);
    out.s(style.style_num);
    out.s(style.style_basedon);
    out.s(style.rtf_reserved);
    out.l(style.named_style_index);
    out.l(style.tracked_addition_timestamp);
    out.l(style.tracked_deletion_timestamp);
    assert(out.size() == int64_t(style_value_count));
    writer.values(out);
}

style_info read_style(key_reader& in, int64_t stamp, const engine_globals* globals)
{
    style_info style{};
    for (int16_t* value : {&style.font_index, &style.char_bytes, &style.max_chars, &style.ascent, &style.descent,
             &style.leading, &style.shift_verb})
        *value = in.s();
    style.class_bits = in.v();
    style.style_sheet_id = in.v();
    for (color_value* color : {&style.fg_color, &style.bk_color})
        for (uint16_t* channel : {&color->red, &color->green, &color->blue, &color->alpha})
            *channel = uint16_t(in.v());
    if (stamp <= stamp_last_machine_var)
        style.machine_var = in.v();
    for (int64_t* value : {&style.char_width, &style.point, &style.left_overhang, &style.right_overhang,
             &style.top_extra, &style.bot_extra, &style.space_extra, &style.char_extra, &style.user_id})
        *value = in.v();
    style.user_data = uint64_t(in.v());
    style.user_data2 = uint64_t(in.v());
    if (stamp <= stamp_last_machine_var)
        style.class_bits = in.v();
    if (stamp >= stamp_time_stamp)
        style.time_stamp = uint64_t(in.v());
    style.user_var.refcon = stamp == stamp_byte_values ? in.user_value() : in.v();
    style.used_ctr = in.v();
    for (int64_t& value : style.future)
        value = in.v();
    // Whatever the file holds in place of the callback is not taken: the object reader
    // installs the program's own callback on every format it connects.
    in.v();
    style.embed_entry = nullptr;
    style.embed_style_refcon = in.v();
    style.embed_refcon = in.v();
    style.embed_id = in.v();
    style.embed_object = uint64_t(in.v());
    const int slots = stamp < stamp_wide_slots ? 16 : gal_style_slot_count;
    for (int i = 0; i < slots; ++i)
        style.styles[i] = in.s();
    if (stamp >= stamp_small_caps)
        style.small_caps_index = in.v();
    if (stamp >= stamp_extended) {
        style.key_equiv = in.v();
        style.style_num = in.s();
        style.style_basedon = in.s();
        style.rtf_reserved = in.s();
    }
    if (stamp >= stamp_named_styles)
        style.named_style_index = in.v();
    if (stamp >= stamp_tracked) {
        style.tracked_addition_timestamp = in.v();
        style.tracked_deletion_timestamp = in.v();
    }
    style.procs = globals->default_style.procs;
    return style;
}

// The values a paragraph record packs before its identity bytes, at most: 37 fields and four for
// each of its tab stops.
constexpr std::size_t par_value_count = 37 + 4 * std::size_t(gal_max_tabs);

// The values of a paragraph record, gathered in their order and packed in one go before its
// identity bytes and its last field.
void write_par(key_writer& writer, const par_info& par)
{
    value_list<par_value_count> out;
    out.s(par.justification);
    out.s(par.direction);
    out.l(par.par_sheet_id);
    for (int64_t value : {par.left_indent, par.right_indent, par.first_indent, par.line_spacing, par.par_leading,
             par.min_line_height, par.exact_line_height, par.spacing_before, par.spacing_after, par.left_inset,
             par.right_inset, par.par_user_id, par.par_user_data, par.par_carried[0], par.par_carried[1]})
        out.l(value);
    out.s(par.par_value4);
    out.l(par.par_carried[11]);
    out.l(par.par_used_ctr);
    for (int i = 3; i <= 10; ++i)
        out.l(par.par_carried[i]);
    const int16_t tabs = std::clamp<int16_t>(par.num_tabs, 0, gal_max_tabs);
    out.s(tabs);
    for (int i = 0; i < tabs; ++i) {
        const tab_rec& tab = par.tabs[i];
        out.l(tab.tab_kind);
        out.l(tab.tab_position);
        out.l(tab.tab_draw_value1);
        out.l(tab.tab_draw_value2);
    }
    out.l(par.def_tab_space);
    out.s(par.par_flags);
    out.l(par.par_carried[2]);
    out.s(par.par_value1);
    out.s(par.par_value2);
    out.s(par.par_value3);
    out.l(par.par_named_style);
    writer.values(out);
    writer.bytes(par.par_values8, sizeof par.par_values8);
    writer.s(par.par_value5);
}

par_info read_par(key_reader& in, const engine_globals* globals)
{
    par_info par{};
    par.justification = in.s();
    par.direction = in.s();
    par.par_sheet_id = in.v();
    for (int64_t* value : {&par.left_indent, &par.right_indent, &par.first_indent, &par.line_spacing,
             &par.par_leading, &par.min_line_height})
        *value = in.v();
    if (in.since(stamp_byte_values))
        par.exact_line_height = in.v();
    for (int64_t* value : {&par.spacing_before, &par.spacing_after, &par.left_inset, &par.right_inset,
             &par.par_user_id, &par.par_user_data, &par.par_carried[0], &par.par_carried[1]})
        *value = in.v();
    if (in.since(stamp_extended))
        par.par_value4 = in.s();
    par.par_carried[11] = in.user_value();
    par.par_used_ctr = in.v();
    for (int i = 3; i <= 10; ++i)
        par.par_carried[i] = in.v();
    // At most 32 tab stops are kept; the values of further ones are read past, so that the
    // values after the list stay in step.
    const int64_t tabs = std::max<int64_t>(in.s(), 0);
    for (int64_t i = 0; i < tabs; ++i) {
        tab_rec tab{};
        tab.tab_kind = in.v();
        tab.tab_position = in.v();
        tab.tab_draw_value1 = in.v();
        tab.tab_draw_value2 = in.user_value();
        if (i < gal_max_tabs)
            par.tabs[i] = tab;
    }
    par.num_tabs = int16_t(std::min<int64_t>(tabs, gal_max_tabs));
    if (in.since(stamp_tab_space))
        par.def_tab_space = in.v();
    if (in.since(stamp_par_flags))
        par.par_flags = in.s();
    if (in.since(stamp_extended)) {
        par.par_carried[2] = in.v();
        par.par_value1 = in.s();
        par.par_value2 = in.s();
        par.par_value3 = in.s();
    }
    if (in.since(stamp_named_styles))
        par.par_named_style = in.v();
    if (in.since(stamp_par_identity))
        in.bytes(par.par_values8, sizeof par.par_values8);
    if (in.since(gal_doc_version))
        par.par_value5 = in.s();
    par.par_procs = globals->default_par.par_procs;
    return par;
}

} // namespace

void write_styles(galley_rec* doc, key_writer& out, int64_t* extra)
{
    out.s(doc->insert_style);
    const int64_t count = list_size(doc->styles);
    int64_t written = 0;
    if (count == 0) {
        *extra = 0;
        return;
    }
    // Each object stands under its file number (gal_embed_file_number), counted here as the
    // formats come: the objects met so far, each once.
    std::vector<memory_ref> objects;
    // Locked, so that the records stay where they are while the output grows.
    gal_locked<style_info> styles(doc->styles);
    for (int64_t i = 0; i < count; ++i) {
        const style_info* record = &styles[i];
        int64_t number = 0;
        if (memory_ref object = gal_format_embed(record)) {
            const auto met = std::find(objects.begin(), objects.end(), object);
            number = int64_t(met - objects.begin()) + 1;
            if (met == objects.end())
                objects.push_back(object);
        }
        if (record->class_bits & style_class_unsaved)
            continue;
        // A save procedure changes a copy of the record, the standard one nothing.
        if (record->procs.save_style && record->procs.save_style != gal_default_save_style) {
            style_info copy = *record;
            copy.procs.save_style(doc, &copy);
            write_style(out, copy, number);
        } else {
            write_style(out, *record, number);
        }
        ++written;
    }
    *extra = written;
}

void read_styles(galley_rec* doc, key_reader& in, int64_t count)
{
    doc->insert_style = uint16_t(in.v());
    if (count <= 0)
        return;
    // A file stamped 0x1000F whose records lack the time stamp was written with the layout of
    // 0x1000E: the size of its records tells.
    int64_t stamp = doc->version;
    if (stamp == stamp_time_stamp && in.unpacked() / count <= style_record_bytes(stamp_alt_font_name))
        stamp = stamp_alt_font_name;
    // The formats the file replaces let go of what they hold: an object's record that no format
    // names any more would stay allocated, in a slot the next object cannot take.
    if (!(doc->state & state_append_styles)) {
        gal_call_format_procs(doc, doc->globals, gal_format_lists_replaced, doc->styles, nullptr);
        gal_set_memory_size(doc->styles, 0);
    }
    bool first = true;
    for (int64_t read = 0; read < count && in.more(); ++read) {
        style_info style = read_style(in, stamp, doc->globals);
        if (first && stamp <= stamp_extended)
            ++style.used_ctr;
        first = false;
        *static_cast<style_info*>(gal_append_memory(doc->styles, 1, false)) = style;
    }
    gal_forget_format_index(doc);
}

void write_pars(galley_rec* doc, key_writer& out, int64_t* extra)
{
    const int64_t count = list_size(doc->pars);
    int64_t written = 0;
    gal_locked<par_info> pars(doc->pars);
    for (int64_t i = 0; i < count; ++i) {
        if (pars[i].par_flags & par_flag_unsaved)
            continue;
        write_par(out, pars[i]);
        ++written;
    }
    *extra = written;
}

void read_pars(galley_rec* doc, key_reader& in, int64_t count)
{
    if (count <= 0)
        return;
    if (!(doc->state & state_append_pars))
        gal_set_memory_size(doc->pars, 0);
    bool first = true;
    for (int64_t read = 0; read < count && in.more(); ++read) {
        par_info par = read_par(in, doc->globals);
        if (first && in.before(stamp_extended + 1))
            ++par.par_used_ctr;
        first = false;
        *static_cast<par_info*>(gal_append_memory(doc->pars, 1, false)) = par;
    }
    gal_forget_format_index(doc);
}

} // namespace gal_keys
