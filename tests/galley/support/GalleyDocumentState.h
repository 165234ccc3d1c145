#pragma once

#include "galley/records/gal_engine.h"

#include <cstdio>
#include <cstring>
#include <string>

// What two roads to one document must leave alike, as text: the characters, every font, style
// and paragraph record in list order with its use count and maintenance bits, both run lists
// with what their runs carry, the typing and default formats, the attributes, the change count
// and revision, the kept paragraph records, the flags of the text blocks and of the selection
// points. A style record's object fields name the object its document holds (an engine
// identity): with kStateObjectsByKind only whether a record holds an object is compared. With
// kStateWithoutCounts the change count and revision are left out: they count the changes made,
// which a text compares only with its own earlier counts.
inline constexpr int kStateObjectsByKind = 1;
inline constexpr int kStateWithoutCounts = 2;

inline std::string GalleyDocumentState(memory_ref doc_ref, int parts = 0)
{
    const bool objects_by_kind = (parts & kStateObjectsByKind) != 0;
    const auto* doc = static_cast<const galley_rec*>(gal_lock_memory(doc_ref));
    std::string out;
    const auto hex = [&out](const void* bytes, std::size_t size) {
        const auto* at = static_cast<const unsigned char*>(bytes);
        char digits[3];
        for (std::size_t i = 0; i < size; ++i) {
            std::snprintf(digits, sizeof digits, "%02x", at[i]);
            out += digits;
        }
        out += '\n';
    };
    const auto number = [&out](const char* name, int64_t value) {
        out += name;
        out += ' ';
        out += std::to_string(value);
        out += '\n';
    };
    const auto list = [&](const char* name, memory_ref ref, const auto& record) {
        const int64_t count = ref ? gal_get_memory_size(ref) : 0;
        number(name, count);
        for (int64_t i = 0; i < count; ++i)
            record(gal_get_memory_record(ref, i, false));
    };
    number("size", doc->text_size);
    list("blocks", doc->text_blocks, [&](const void* record) {
        const auto* block = static_cast<const text_block*>(record);
        number("block", block->end - block->begin);
        number("flags", block->flags);
        if (block->text && block->end > block->begin) {
            const auto* text = static_cast<const char16_t*>(gal_lock_memory(block->text));
            hex(text, std::size_t(block->end - block->begin) * sizeof(char16_t));
            gal_unlock_memory(block->text);
        }
    });
    list("fonts", doc->fonts, [&](const void* record) { hex(record, sizeof(font_rec)); });
    list("styles", doc->styles, [&](const void* record) {
        style_info style;
        std::memcpy(&style, record, sizeof style);
        if (objects_by_kind) {
            const bool object = style.embed_object != 0;
            style.embed_entry = nullptr;
            style.embed_style_refcon = 0;
            style.embed_refcon = 0;
            style.embed_id = 0;
            style.embed_object = object ? 1 : 0;
        }
        hex(&style, sizeof style);
    });
    list("pars", doc->pars, [&](const void* record) { hex(record, sizeof(par_info)); });
    list("style runs", doc->style_runs, [&](const void* record) { hex(record, sizeof(style_run)); });
    list("par runs", doc->par_runs, [&](const void* record) { hex(record, sizeof(style_run)); });
    list("selection", doc->selection, [&](const void* record) {
        const auto* point = static_cast<const t_select*>(record);
        number("point", point->offset);
        number("flags", point->flags);
    });
    number("insert style", doc->insert_style);
    number("default style", doc->default_style);
    number("attributes", doc->attributes);
    number("state", doc->state);
    if (!(parts & kStateWithoutCounts)) {
        number("change count", doc->change_count);
        number("revision", int64_t(doc->revision));
    }
    number("pars kept", doc->pars_kept);
    number("caret", doc->caret_point.h);
    number("caret", doc->caret_point.v);
    gal_unlock_memory(doc_ref);
    return out;
}
