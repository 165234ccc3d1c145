#pragma once

// The text engine's records, procedure tables and operations.
//
// The engine is plain procedures over plain records: every record below is a trivially
// copyable struct that is cleared before its fields are set, copied with block moves and
// compared as a sequence of 16-bit units, so fields keep their order and widths and padding is
// spelled out as fields of its own. "long" is int64_t, "short" int16_t, text is UTF-16 code
// units. Procedures are plain function pointers that take the document as an explicit argument.
//
// Failures are raised as integer codes through error frames. Error frames are C++ exceptions:
// gal_raise_error throws to the innermost frame and a frame's error path is RAII (see
// memory/gal_frame.h); with no frame at all the fatal procedure throws an SVException subclass,
// so an engine failure never aborts the process.

#include <cstddef>
#include <cstdint>
#include <type_traits>

// ---------------------------------------------------------------------------------------------
// Handles and opaque records

// Platform block: one allocation of the memory manager, {storage, byte size}.
struct gal_block {
    void* storage;
    int64_t size;
};
static_assert(sizeof(gal_block) == 16);

// A memory reference is a stable handle to a movable, resizable array of fixed-size records.
// The handle never moves; its storage may move whenever the reference is resized, purged or
// restored, so a pointer into the storage is valid only until the next resize of the reference.
using memory_ref = gal_block*;

struct memory_manager;
struct gal_id_lists;
class gal_block_pool;
struct engine_globals;
struct galley_rec;
struct text_block;
struct point_start;
struct style_info;
struct par_info;
struct font_rec;
struct t_select;
struct link_rec;
struct style_walk;
struct gal_port;
struct gal_embed_rec;
struct gal_draw_info;
struct draw_points;
struct tab_rec;
struct gal_file_handler;

struct gal_context;       // platform drawing context, made by the drawing glue
struct gal_font_state;    // current font of the font services
struct gal_measure_state; // state of one line being measured by line layout
struct gal_rgba;          // colour of the drawing context
struct gal_rect;          // rectangle of the drawing context, in points

// ---------------------------------------------------------------------------------------------
// Error codes (the values are part of the file and application interface)

inline constexpr int64_t gal_err_out_of_memory = -108;
inline constexpr int64_t gal_err_purge_short = 257;
inline constexpr int64_t gal_err_no_scratch_file = 258;
inline constexpr int64_t gal_err_no_frame = 522;
inline constexpr int64_t gal_err_text_too_long = 523;
inline constexpr int64_t gal_err_no_file_handler = 768;
inline constexpr int64_t gal_err_not_engine_file = 769;
inline constexpr int64_t gal_err_globals_differ = 1027;
inline constexpr int64_t gal_err_custom_writer = 1028;
inline constexpr int64_t gal_err_stop_reading = 1023;

// File errors (the platform results of the file layer and the engine codes they map to).
inline constexpr int64_t gal_err_dir_full = -33;
inline constexpr int64_t gal_err_disk_full = -34;
inline constexpr int64_t gal_err_io = -36;
inline constexpr int64_t gal_err_file_not_open = -38;
inline constexpr int64_t gal_err_end_of_file = -39;
inline constexpr int64_t gal_err_position = -40;
inline constexpr int64_t gal_err_write_protected = -44;
inline constexpr int64_t gal_err_file_locked = -45;
inline constexpr int64_t gal_err_permission = -54;
inline constexpr int64_t gal_err_write_permission = -61;

// ---------------------------------------------------------------------------------------------
// Memory references and the memory manager

// The header at the start of every reference's storage; the records follow it.
struct gal_memory_header {
    int16_t record_size;       // bytes per record
    int16_t extra;             // spare records added whenever the storage must grow
    int32_t pad0;
    int64_t count;             // records in use
    int64_t allocated;         // records the storage holds room for
    int64_t table_slot;        // index in the manager's block table (-1 once detached)
    int16_t lock_count;        // outstanding locks; a locked block is never purged
    uint16_t purge_flags;      // gal_purge_* bits below
    int32_t pad1;
    int64_t memory_id;         // group tag; gal_dispose_memory_id frees whole groups
    int64_t access_count;      // raised by every lock
    memory_manager* manager;   // the owning manager (null once detached)
};
static_assert(sizeof(gal_memory_header) == 64);

inline constexpr uint16_t gal_purge_level_mask = 0x00FF; // 0-255, 255 = never purge
inline constexpr uint16_t gal_purge_restoring = 0x0F00;  // restore nesting (0x100 per level)
inline constexpr uint16_t gal_purge_no_save = 0x2000;    // contents may be dropped, not saved
inline constexpr uint16_t gal_purge_purged = 0x8000;     // contents are not in memory

inline constexpr int64_t gal_purge_level_default = 128;
inline constexpr int64_t gal_purge_level_never = 255;

// Purge procedure verbs.
inline constexpr int64_t gal_purge_setup = 0;
inline constexpr int64_t gal_purge_out = 1;
inline constexpr int64_t gal_purge_restore = 2;
inline constexpr int64_t gal_purge_discard = 3;

using gal_purge_proc = int64_t (*)(memory_ref ref, memory_manager* manager, int64_t verb, memory_ref except);
using gal_free_memory_proc = int64_t (*)(memory_manager* manager, memory_ref except, int64_t wanted);
using gal_error_proc = void (*)(memory_manager* manager, int64_t code, memory_ref ref);
// Called when an error finds no frame: (522, the code raised, the reference named). The default
// throws SVGalleyFatalException; a procedure that returns is followed by that throw as well.
using gal_fatal_proc = void (*)(int64_t code, int64_t detail, memory_ref ref);
// Test seam: answers true to make the storage request of `bytes` fail as if memory ran out.
using gal_block_fault_proc = bool (*)(memory_manager* manager, int64_t bytes);

// One error frame: a link to the previous frame. Frames form a stack headed by the manager.
struct gal_error_frame {
    gal_error_frame* previous;
};

struct memory_manager {
    uint16_t signature;              // 30583
    uint16_t second_constant;        // 143
    int32_t pad0;
    gal_block* block_table;          // memory_ref entries, null = free
    gal_block* reserve;              // 16 KiB emergency reserve
    int64_t free_slot;               // next free table entry, -1 when the table is full
    int64_t bytes_in_use;
    int64_t byte_limit;
    int64_t purge_slack;
    gal_fatal_proc fatal_proc;
    gal_purge_proc purge_proc;
    gal_free_memory_proc free_memory_proc;
    void* purge_ref;                 // scratch file (FILE*) of gal_scratch_purge_proc
    memory_ref scratch_free_list;    // free ranges of the scratch file
    memory_ref document_list;        // documents whose text may be released again
    int64_t id_counter;
    int64_t current_id;
    memory_ref error_ref;
    gal_error_frame* frame_stack;
    int64_t error_detail;
    gal_error_proc error_proc;
    int64_t last_error;
    int64_t caller_value1;
    int64_t caller_value2;
    gal_block_fault_proc block_fault; // null outside tests
    gal_id_lists* id_lists;          // the registered references of each memory id (memory/)
    gal_block_pool* block_pool;      // handles and storage given up, for reuse (memory/)
};

inline constexpr uint16_t gal_manager_signature = 30583;
inline constexpr int64_t gal_block_table_step = 256;
inline constexpr int64_t gal_reserve_bytes = 0x4000;
inline constexpr int64_t gal_no_byte_limit = 0x7FFFFFFF;
inline constexpr int64_t gal_default_purge_slack = 0x10000;

// ---------------------------------------------------------------------------------------------
// Co-ordinates, rectangles, shapes, scale

// A point: the vertical component always comes first.
struct co_ordinate {
    int64_t v;
    int64_t h;
};

// Top-left then bottom-right: top, left, bottom, right.
struct rectangle {
    co_ordinate top_left;
    co_ordinate bot_right;
};
static_assert(sizeof(rectangle) == 32);

// A shape is a memory_ref of rectangles: record 0 is the bounds of records 1..n; an empty shape
// has exactly two zero records.
inline constexpr int16_t gal_shape_record_size = sizeof(rectangle);

// Scale factor 0 is 1:1. A positive factor packs numerator (bits 16-31) and denominator (bits
// 0-15), both signed 16-bit; a negative factor is the negation of such a value and divides.
struct scale_record {
    co_ordinate origin;
    int64_t scale;
};

// ---------------------------------------------------------------------------------------------
// Colours, formats and fonts

struct color_value {
    uint16_t red;
    uint16_t green;
    uint16_t blue;
    uint16_t alpha;
};
static_assert(sizeof(color_value) == 8);

struct tab_rec {
    int64_t tab_kind;        // low 12 bits: 1 left, 2 centre, 3 right, 4 decimal; state flags above
    int64_t tab_draw_value1; // passed to the tab drawing procedure
    int64_t tab_position;    // distance from the tab base
    int64_t tab_draw_value2; // passed to the tab drawing procedure
};
static_assert(sizeof(tab_rec) == 32);

struct style_append_t {
    int64_t refcon;
};

// The style procedures, in slot order.
using gal_style_init_fn = void (*)(galley_rec* doc, style_info* style, font_rec* font);
using gal_style_install_fn = void (*)(galley_rec* doc, style_info* style, font_rec* font,
    style_info* composite, int64_t modifier_index, int64_t include);
using gal_style_measure_fn = int64_t (*)(galley_rec* doc, style_walk* walk, const char16_t* text,
    int64_t length, int64_t extra_width, float* positions, uint16_t* types, int64_t verb,
    int64_t offset, int64_t scale_verb, int64_t call_order);
using gal_style_merge_fn = int64_t (*)(galley_rec* doc, style_info* target, const style_info* source,
    const style_info* mask);
using gal_style_char_info_fn = int64_t (*)(galley_rec* doc, style_walk* walk, const char16_t* text,
    int64_t doc_offset, int64_t start, int64_t end, int64_t index, int64_t mask);
// Draws text[start, start + length) of a segment at its draw points with the draw mode (0 draws
// nothing).
using gal_style_draw_fn = void (*)(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start,
    int64_t length, draw_points* points, int64_t extra_width, int16_t draw_mode);
using gal_style_duplicate_fn = void (*)(galley_rec* source, galley_rec* target, int64_t reason,
    memory_ref list, style_info* record);
using gal_style_delete_fn = void (*)(galley_rec* doc, engine_globals* globals, int64_t verb,
    memory_ref list, style_info* record);
using gal_style_alter_fn = void (*)(galley_rec* doc, style_info* old_record, style_info* new_record,
    const style_info* mask);
using gal_style_save_fn = void (*)(galley_rec* doc, style_info* record);
using gal_style_text_fn = void (*)(galley_rec* doc, style_info* style, int64_t start, int64_t end,
    int64_t verb);
using gal_style_insert_fn = int64_t (*)(galley_rec* doc, style_info* style);
using gal_style_track_fn = int64_t (*)(galley_rec* doc, style_info* style, const co_ordinate* point,
    int64_t verb);
using gal_style_activate_fn = void (*)(galley_rec* doc, style_info* style, int64_t activate);
using gal_bytes_to_unicode_proc = int64_t (*)(const uint8_t* bytes, char16_t* target, font_rec* font,
    int64_t byte_count, galley_rec* doc);
using gal_unicode_to_bytes_proc = int64_t (*)(const char16_t* units, uint8_t* bytes, font_rec* font,
    int64_t count);

struct gal_style_hooks {
    gal_style_init_fn init;
    gal_style_install_fn install;
    gal_style_measure_fn measure;
    gal_style_merge_fn merge;
    gal_style_char_info_fn char_info;
    gal_style_draw_fn draw;
    gal_style_duplicate_fn duplicate;
    gal_style_delete_fn delete_style;
    gal_style_alter_fn alter_style;
    gal_style_save_fn save_style;
    gal_style_text_fn copy_text;
    gal_style_text_fn delete_text;
    gal_style_insert_fn insert_proc;
    gal_style_track_fn track_ctl;
    gal_style_activate_fn activate_proc;
    gal_bytes_to_unicode_proc bytes_to_unicode;
    gal_unicode_to_bytes_proc unicode_to_bytes;
};
static_assert(sizeof(gal_style_hooks) == 17 * sizeof(void*));

// Embedded-object callback: (document, object, type, verb, style refcon, parameter 1, parameter 2).
using gal_embed_callback = int64_t (*)(galley_rec* doc, gal_embed_rec* object, int64_t type, int64_t verb,
    int64_t style_refcon, int64_t param1, int64_t param2);
// Called after each object is read from a file: (document, object, 1).
using gal_embed_read_notify = void (*)(galley_rec* doc, gal_embed_rec* object, int64_t verb);

inline constexpr int gal_style_slot_count = 34;
inline constexpr int gal_autocorrect_units = 65;

struct style_info {
    int16_t font_index;                       // -1 = none yet, read as 0
    int16_t styles[gal_style_slot_count];     // attribute slots, 0 = off
    int16_t char_bytes;
    int16_t max_chars;
    int16_t ascent;
    int16_t descent;
    int16_t leading;
    int16_t shift_verb;
    int16_t style_num;
    int16_t style_basedon;
    int16_t next_style;
    int16_t rtf_reserved;
    color_value fg_color;
    color_value bk_color;
    uint16_t autocorrect_typo[gal_autocorrect_units];
    uint16_t pad0[2];
    int64_t class_bits;
    int64_t style_sheet_id;
    int64_t named_style_index;
    int64_t small_caps_index;
    int64_t machine_var;
    int64_t machine_var2;
    int64_t char_width;
    int64_t point;                            // 16.16, 12 points = 0xC0000
    int64_t left_overhang;
    int64_t right_overhang;
    int64_t top_extra;
    int64_t bot_extra;
    int64_t space_extra;
    int64_t char_extra;
    int64_t user_id;
    uint64_t user_data;
    uint64_t user_data2;
    uint64_t time_stamp;
    int64_t key_equiv;
    int64_t future[3];
    gal_embed_callback embed_entry;
    int64_t embed_style_refcon;
    int64_t embed_refcon;
    int64_t embed_id;
    uint64_t embed_object;
    int64_t tracked_addition_timestamp;
    int64_t tracked_deletion_timestamp;
    style_append_t user_var;
    gal_style_hooks procs;
    int64_t maintenance;
    int64_t used_ctr;
};
static_assert(offsetof(style_info, class_bits) == 240);
static_assert(offsetof(style_info, maintenance) == 616); // the format part
static_assert(sizeof(style_info) == 632);

// The paragraph procedures, in slot order.
using gal_par_line_proc = void (*)(galley_rec* doc, style_walk* walk, int64_t line, int64_t paragraph,
    text_block* block, point_start* first, point_start* last, point_start* previous_first,
    point_start* previous_last, const co_ordinate* origin, const rectangle* visible, int64_t verb);
using gal_par_tab_proc = int64_t (*)(galley_rec* doc, style_walk* walk, int64_t position, int64_t offset,
    int64_t base, const char16_t* text, int64_t count, const float* widths, int64_t* tab_out);
using gal_par_tab_draw_proc = void (*)(galley_rec* doc, style_walk* walk, const tab_rec* tab,
    const rectangle* area);
using gal_par_duplicate_proc = void (*)(galley_rec* source, galley_rec* target, int64_t reason,
    memory_ref list, par_info* record);
using gal_par_delete_proc = void (*)(galley_rec* doc, int64_t verb, memory_ref list, par_info* record);
using gal_par_alter_proc = void (*)(galley_rec* doc, par_info* old_record, par_info* new_record,
    const par_info* mask);
using gal_par_sheet_proc = void (*)(galley_rec* doc, const par_info* sheet, par_info* dependent,
    const par_info* mask);
using gal_par_adjust_proc = void (*)(galley_rec* doc, par_info* record);

struct gal_par_hooks {
    gal_par_line_proc par_line_proc;
    gal_par_line_proc par_predraw_proc;
    gal_par_tab_proc par_tab_proc;
    gal_par_tab_draw_proc par_tab_draw_proc;
    gal_par_duplicate_proc par_duplicate_proc;
    gal_par_delete_proc par_delete_proc;
    gal_par_alter_proc par_alter_proc;
    gal_par_sheet_proc par_sheet_proc;
    gal_par_adjust_proc par_adjust_proc;
};
static_assert(sizeof(gal_par_hooks) == 9 * sizeof(void*));

inline constexpr int gal_max_tabs = 32;

struct par_info {
    int16_t justification;    // 0 left, 1 centre, 2 right, 3 full, 4 and 5 none
    int16_t direction;        // -1 right to left, other non-zero left to right, 0 not set
    int16_t par_flags;
    int16_t par_value1;
    int16_t par_value2;
    int16_t par_value3;
    int16_t par_value4;
    int16_t par_value5;
    int16_t num_tabs;
    int16_t par_values8[8];   // the paragraph identity of the text objects
    int16_t pad0[3];
    tab_rec tabs[gal_max_tabs];
    int64_t par_sheet_id;
    int64_t par_named_style;
    int64_t def_tab_space;
    int64_t left_indent;
    int64_t right_indent;
    int64_t first_indent;
    int64_t line_spacing;     // 16.16, 0 = single
    int64_t par_leading;
    int64_t min_line_height;
    int64_t exact_line_height;
    int64_t spacing_before;
    int64_t spacing_after;
    int64_t left_inset;
    int64_t right_inset;
    int64_t par_user_id;
    int64_t par_user_data;
    int64_t par_carried[12];
    gal_par_hooks par_procs;
    int64_t par_maintenance;
    int64_t par_used_ctr;
};
static_assert(offsetof(par_info, tabs) == 40);
static_assert(offsetof(par_info, par_maintenance) == 1360); // the format part
static_assert(sizeof(par_info) == 1376);

inline constexpr int gal_font_name_units = 65;

struct font_rec {
    char16_t font_name[gal_font_name_units];     // unit 0 = length, unless font_flags bit 0
    char16_t alt_font_name[gal_font_name_units]; // likewise with font_flags bit 6
    int16_t font_flags;
    int16_t font_value1;
    int16_t font_value2;
    int16_t font_value3;
    int16_t font_class_hint;
    int16_t font_value4;
    int16_t font_class;
    int16_t pad0[3];
    int64_t font_charset_flag;
    int64_t font_charset;
    int64_t font_platform[8];
    int64_t font_extra;
};
static_assert(sizeof(font_rec) == 368);

static_assert(std::has_unique_object_representations_v<style_info>);
static_assert(std::has_unique_object_representations_v<par_info>);
static_assert(std::has_unique_object_representations_v<font_rec>);

// A run of the style or paragraph run list.
struct style_run {
    int64_t offset;
    uint16_t index;         // 0xFFFF = none
    uint16_t pad0;
    int32_t carried32;      // carried unchanged when a run is split
    int16_t carried16;
    int16_t pad1[3];
};
static_assert(sizeof(style_run) == 24);

inline constexpr uint16_t gal_no_style = 0xFFFF;

// The byte length of the format part of a record: every field before its maintenance word. Two
// records with equal format parts describe the same format.
inline constexpr int64_t gal_style_format_bytes = offsetof(style_info, maintenance);
inline constexpr int64_t gal_par_format_bytes = offsetof(par_info, par_maintenance);
// The paragraph flag of a format whose lines keep together on one page.
inline constexpr int16_t gal_par_keep_together = 0x1;
// The maintenance bit of a paragraph record that the tidy-up keeps unused for reuse.
inline constexpr int64_t gal_par_kept_for_reuse = 0x100;

// What a format change applies and where; handed to the run walkers and their per-run procedures.
// The style side of the tidy-up runs when style_value is set, the paragraph side when par_value
// or tab_list is.
struct gal_format_change {
    galley_rec* doc;
    const style_info* style_value;  // gal_class_bits_change for a change of class bits
    const style_info* style_mask;
    const par_info* par_value;
    const par_info* par_mask;
    memory_ref tab_list;
    memory_ref tab_flags;
    int64_t tab_count;
    int64_t start;                  // the union of the changed ranges
    int64_t end;
    void* list_base;
    int16_t changed_runs;
    int16_t collect_mode;
    int32_t pad0;
    int64_t class_and;
    int64_t class_or;
    // What the tidy-up after a change of formats looks at when `near` is set: the runs
    // around [start, end) and the records the change took uses from (`dropped`; the whole lists
    // when more than fit), so that a change costs the same whatever the length of the lists.
    int64_t dropped[6];
    int16_t dropped_count;
    int16_t dropped_overflow;
    int16_t near;
    int16_t pad1;
};

inline const style_info* const gal_class_bits_change = reinterpret_cast<const style_info*>(intptr_t(-1));

// A run walker's procedure: answers the record index the run must have.
using gal_run_proc = int64_t (*)(gal_format_change* change, style_run* run);

// One entry of a document's offset list.
struct gal_offset_entry {
    int64_t offset;
    int64_t value;
};
static_assert(sizeof(gal_offset_entry) == 16);

// The find-or-add index of a format list: open-addressed slots holding record positions + 1 (0 is
// empty), keyed by a hash of the format part, valid for `count` records of `list`.
struct gal_format_index {
    memory_ref slots;               // uint32_t, a power of two of them
    memory_ref list;
    int64_t count;
};

// What drawing and page layout ask of all the paragraph formats of a document, taken when first
// asked and answered again while the document's revision, its paragraph list and the list's length
// are those it was taken at and no format changed in place since (gal_forget_format_index).
struct gal_par_summary {
    memory_ref list;
    int64_t count;
    uint64_t revision;
    int64_t known;             // 0 until taken, 1 after
    int64_t most_space_before; // the largest spacing_before of any record, 0 or more
    int64_t any_keeps;         // 1 when a record in use, or not kept for reuse, keeps its lines together
    int64_t any_user_value1;   // 1 when any record carries a par_value1 (a client's own paragraph mark)
};

struct named_style_rec {
    char16_t name[gal_font_name_units]; // zero-terminated, at most 63 characters
    int16_t char_sheet;
    int16_t par_sheet;
};

// ---------------------------------------------------------------------------------------------
// Text blocks, line segments, selection, links

struct point_start {
    uint16_t offset;       // first character, relative to the block
    uint16_t extra;        // tab reference or justification amount
    uint16_t descent;
    uint16_t flags;
    int64_t repeat;        // repetition of the page area
    rectangle bounds;      // document co_ordinates
};
static_assert(sizeof(point_start) == 48);

struct text_block {
    int64_t begin;
    int64_t end;
    rectangle bounds;
    memory_ref text;        // 16-bit characters; null while released
    memory_ref lines;       // point_start records and an end marker
    uint16_t flags;         // layout flags
    uint16_t line_count;
    uint16_t par_count;
    uint8_t hold;
    uint8_t pad0;
    int64_t file_position;
    int64_t encoding_mark;
    int64_t first_line;
    int64_t first_par;
    point_start last_segment;
    memory_ref extra_ref;
    int64_t user_value;
};

// Layout flags of a text_block.
inline constexpr uint16_t gal_block_rebuild = 0x0001;
inline constexpr uint16_t gal_block_moved = 0x0002;
inline constexpr uint16_t gal_block_valid = 0x0004;
inline constexpr uint16_t gal_block_merge = 0x0010;
inline constexpr uint16_t gal_block_hidden = 0x0020;
inline constexpr uint16_t gal_block_rebuild_all = 0x0080;
inline constexpr uint16_t gal_block_stop_draw = 0x0100;
inline constexpr uint16_t gal_block_continues = 0x0400;
inline constexpr uint16_t gal_block_offsets_only = 0x0800;
inline constexpr uint16_t gal_block_rows = 0x1000;
inline constexpr uint16_t gal_block_text_changed = 0x4000;
inline constexpr uint16_t gal_block_new = 0x4001;
// Hold bits of a text_block.
inline constexpr uint8_t gal_hold_touched = 0x01;
inline constexpr uint8_t gal_hold_wide_in_file = 0x04;
inline constexpr uint8_t gal_hold_laying_out = 0x08;

struct t_select {
    int64_t offset;
    int64_t unit_start;
    int64_t unit_end;
    co_ordinate point;
    uint16_t line_index;
    uint16_t flags;
    int32_t pad0;
    int64_t segment_start;
    int64_t primary_h;
    int64_t secondary_h;
};
static_assert(sizeof(t_select) == 72);

inline constexpr uint16_t gal_select_stale = 0x0001;

using gal_link_proc = void (*)(galley_rec* doc, link_rec* link, int64_t verb, int64_t start,
    const char16_t* name);

struct link_rec {
    int64_t start;
    int64_t end;
    char16_t name[64];
    memory_ref long_name;
    gal_link_proc procedure;
    int16_t current_style;
    int16_t state0_style;
    int16_t state1_style;
    int16_t state2_style;
};

// ---------------------------------------------------------------------------------------------
// Walks, drawing records, embedded objects

struct style_walk {
    int64_t offset;
    style_info* style;
    par_info* par;
    font_rec* font;
    style_run* next_style_run;
    style_run* next_par_run;
    style_run* style_run_at;
    style_run* par_run_at;
    style_info* style_base;
    par_info* par_base;
    font_rec* font_base;
    link_rec* source_links;
    link_rec* source_link;
    link_rec* target_links;
    link_rec* target_link;
    void* measure_record;       // working space of line measuring
    int64_t measure_values[4];
    int64_t font_index;         // -3 before the first lookup
    int64_t text_size;
    int64_t doc_flags;
    int16_t overlay;
    int16_t pad0[3];
    // The ends of what the walk holds locked, so that its steps never leave the lists.
    galley_rec* doc;
    style_run* style_terminator;
    style_run* par_terminator;
    link_rec* source_terminator;
    link_rec* target_terminator;
    int64_t style_count;
    int64_t font_count;
    int64_t par_count;
};

// What the drawing fills in for each segment drawn.
struct draw_points {
    co_ordinate start;
    co_ordinate end;
    int64_t offset;
    int64_t ascent;
    int64_t descent;
    co_ordinate drawing_offset;
};

// What a layout change asks to be redrawn.
struct gal_draw_info {
    int64_t flags;
    int64_t first;
    int64_t last;
    int16_t lines_measured;
    int16_t line_delta;
    int32_t pad0;
};

struct gal_embed_rec {
    int16_t record_version;
    int16_t pad0[3];
    int64_t type_flags;
    int64_t width;
    int64_t min_width;
    int64_t height;
    int64_t descent;
    int64_t reserved_value;
    int64_t data_value;
    int64_t empty_width;
    int16_t extras[4];          // top, bottom, left, right
    memory_ref data;
    memory_ref next_object;
    memory_ref second_data;
    uint8_t label_area[88];
    uint8_t border[16];
    style_info* current_format;
    int64_t refcon;
    int64_t style_refcon;
    int64_t style_index;
    int64_t use_count;
};

struct gal_embed_click {
    t_select* first_point;
    t_select* current_point;
    co_ordinate mouse_point;
    rectangle object_rect;
    int16_t modifiers;
    int16_t pad0[3];
    int64_t object_offset;          // the text offset of the object's first character
    int64_t reserved[3];
};

// Undo record: one memory_ref of one of these.
struct gal_undo_rec {
    int16_t kind;
    int16_t action;
    int32_t pad0;
    memory_ref saved_text;
    engine_globals* globals;
    memory_ref removed_chars;
    memory_ref saved_styles;
    memory_ref saved_pars;
    memory_ref selection_ranges;
    memory_ref saved_shape;
    memory_ref saved_shape2;
    memory_ref saved_doc_info;
    int64_t begin;
    int64_t end;
    int64_t replaced_begin;
    int64_t replaced_end;
    int64_t refcon;
    int64_t reserved;
};
static_assert(sizeof(gal_undo_rec) == 128);

// ---------------------------------------------------------------------------------------------
// File transfer and the keyed file format

// File procedure: (buffer, verb, in/out position, in/out length, file reference) -> error code.
using gal_file_proc = int64_t (*)(void* buffer, int64_t verb, int64_t* position, int64_t* length, void* file);

inline constexpr int64_t gal_file_transfer = 0;       // plain buffer
inline constexpr int64_t gal_file_transfer_ref = 1;   // buffer is a memory_ref
inline constexpr int64_t gal_file_get_length = 2;
inline constexpr int64_t gal_file_no_transfer = 3;
inline constexpr int64_t gal_file_set_end = 4;
inline constexpr int64_t gal_file_get_file = 5;

using gal_key_read_proc = int64_t (*)(galley_rec* doc, int64_t key, memory_ref data, int64_t* extra,
    void* extra_record, int64_t* length);
using gal_key_write_proc = int64_t (*)(galley_rec* doc, int64_t key, memory_ref output, int64_t* extra,
    void* entry, int64_t* size);

struct gal_file_handler {
    int16_t key;
    uint16_t flags;
    int32_t pad0;
    gal_key_read_proc key_read;
    gal_key_write_proc key_write;
    gal_file_proc file_read;
    gal_file_proc file_write;
};

struct gal_pack_state {
    int16_t last_kind;
    int16_t repeat_count;
    int32_t pad0;
    int64_t last_value;
    memory_ref buffer;
    uint8_t* cursor;
    int64_t bytes_left;
    int64_t position;
    int64_t start_offset;
    int64_t size_limit;
    int64_t unpacked_count;
    // Packing: the last run of same-as-previous bytes, compressed as it grows (its first byte's
    // position, the same byte and how many it holds; none before the first).
    int64_t same_start;
    int64_t same_count;
    uint8_t same_byte;
};

// ---------------------------------------------------------------------------------------------
// The drawing port

struct gal_port {
    gal_context* context;         // null draws nothing
    int64_t host_value;
    color_value bk_color;
    int64_t file_values[2];
    memory_ref first_region;      // rectangles
    memory_ref clip_region;       // rectangles, or null
    int64_t change_bits;          // 1 page, 2 visible, 4 exclusion area, 8 port or scale
    memory_ref second_region;
    gal_context* opening_context;
    gal_font_state* font_state;
    memory_ref port_stack;        // {context, previous port} entries
    int16_t h_resolution;
    int16_t v_resolution;
    int32_t pad0;
    scale_record scale;
    double height;
    co_ordinate origin;           // drawing origin
    memory_ref shape_recording;
    memory_ref region_recording;
    // What the port last drew with (gal_areas_changed) and the port procedure value.
    co_ordinate drawn_origin;
    co_ordinate drawn_scroll;
    rectangle drawn_page;
    int64_t proc_value;
    int64_t reserved[13];
};
static_assert(sizeof(gal_port) == 344);

inline constexpr int64_t gal_port_page_changed = 1;
inline constexpr int64_t gal_port_visible_changed = 2;
inline constexpr int64_t gal_port_exclusion_changed = 4;
inline constexpr int64_t gal_port_replaced = 8;

// The port argument of gal_new: the globals' shared default port, the offscreen context, or a
// platform context given as its address.
inline constexpr intptr_t gal_shared_port = -1;
inline constexpr intptr_t gal_offscreen_port = 0;

// ---------------------------------------------------------------------------------------------
// The hook table (36 procedures, in slot order)

using gal_line_start_hook = void (*)(galley_rec* doc, gal_measure_state* state, int64_t verb, int64_t limit);
using gal_measure_line_hook = int64_t (*)(galley_rec* doc, gal_measure_state* state);
using gal_adjust_line_hook = void (*)(galley_rec* doc, gal_measure_state* state, point_start* first,
    int64_t count, rectangle* line_rect, par_info* par);
using gal_segment_length_hook = int64_t (*)(galley_rec* doc, gal_measure_state* state, const char16_t* text,
    point_start* segment, int64_t first, int64_t count);
using gal_line_break_hook = int64_t (*)(galley_rec* doc, const int64_t* range, style_walk* walk,
    const char16_t* text, int64_t min_index, int64_t* break_index, const float* positions, int64_t unused,
    int64_t* trailing_width, int64_t force);
using gal_highlight_region_hook = void (*)(galley_rec* doc, t_select* list, int64_t pair_count, memory_ref shape);
using gal_draw_highlight_hook = void (*)(galley_rec* doc, memory_ref shape);
using gal_block_hook = int64_t (*)(galley_rec* doc, text_block* block);
using gal_cursor_hook = void (*)(galley_rec* doc, t_select* selection, int16_t verb);
using gal_idle_hook = void (*)(galley_rec* doc, int64_t verb);
using gal_point_to_select_hook = void (*)(galley_rec* doc, const co_ordinate* point, int64_t flags, t_select* out);
using gal_font_init_hook = void (*)(galley_rec* doc, font_rec* font);
using gal_draw_marks_hook = void (*)(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start,
    int64_t length, draw_points* points, const float* positions);
using gal_auto_scroll_hook = void (*)(galley_rec* doc, int64_t h_verb, int64_t v_verb, int16_t draw_mode,
    co_ordinate* point);
using gal_scroll_notify_hook = void (*)(galley_rec* doc, int64_t h_amount, int64_t v_amount, int16_t draw_mode);
using gal_scroll_draw_hook = void (*)(galley_rec* doc, memory_ref area, const co_ordinate* origin, int64_t verb);
using gal_page_hook = void (*)(galley_rec* doc, const rectangle* rects, int64_t count, int64_t page,
    const co_ordinate* origin, int16_t draw_mode, int64_t last_page);
using gal_draw_notify_hook = void (*)(galley_rec* doc, gal_port* port, int64_t verb, const rectangle* visible,
    const co_ordinate* origin, int64_t start);
using gal_progress_hook = void (*)(galley_rec* doc, int64_t verb, int64_t done, int64_t total);
using gal_undo_hook = void (*)(galley_rec* doc, void* data, int64_t phase);
// Paragraph bounds: fills pair[0], pair[1] with the bounds of the paragraph holding pair[0] and
// answers whether pair[0] starts it; with no pair, whether the caret starts a paragraph.
using gal_par_bounds_hook = int64_t (*)(galley_rec* doc, int64_t* pair);
using gal_page_draw_hook = void (*)(galley_rec* doc, int64_t rect_number, const rectangle* rect,
    int64_t parameter, void* data, int64_t verb, void* state);
using gal_quote_hook = void (*)(galley_rec* doc, int64_t offset, int64_t char_class, char16_t* chars,
    int64_t* count);
using gal_post_layout_hook = void (*)(galley_rec* doc, text_block* block, gal_draw_info* info, int64_t first,
    int64_t last, int16_t draw_mode);
using gal_text_shift_hook = void (*)(galley_rec* doc, int64_t offset, int64_t amount, int64_t extra);
using gal_click_notify_hook = void (*)(galley_rec* doc, int64_t verb, int64_t modifiers, int64_t result,
    t_select* first, t_select* second);
using gal_port_hook = void (*)(galley_rec* doc, int64_t verb, gal_port* port, const color_value* background);
using gal_page_rect_hook = void (*)(galley_rec* doc, int64_t page, rectangle* insets, int64_t flag);
using gal_class_filter_hook = int64_t (*)(galley_rec* doc, const char16_t* text, int64_t units,
    style_info* style, font_rec* font, int64_t answer);
using gal_keys_hook = int64_t (*)(galley_rec* doc, const char16_t* chars, int64_t length);
using gal_selection_change_hook = void (*)(galley_rec* doc, int64_t modifiers, int64_t start, int64_t end);
using gal_insert_text_hook = int64_t (*)(galley_rec* doc, const char16_t* chars, int64_t length,
    int64_t position, int64_t mode, int16_t modifiers, int16_t draw_mode, int64_t writer);

struct gal_hook_table {
    gal_line_start_hook line_start;               //  0
    gal_measure_line_hook measure_line;           //  1
    gal_adjust_line_hook adjust_line;             //  2
    gal_measure_line_hook validate_line;          //  3
    gal_segment_length_hook segment_length;       //  4
    gal_line_break_hook line_break;               //  5
    gal_highlight_region_hook highlight_region;   //  6
    gal_draw_highlight_hook draw_highlight;       //  7
    gal_block_hook load_block;                    //  8
    gal_block_hook split_block;                   //  9
    gal_cursor_hook cursor;                       // 10
    gal_idle_hook idle;                           // 11
    gal_point_to_select_hook point_to_select;     // 12
    gal_font_init_hook font_init;                 // 13
    gal_draw_marks_hook draw_marks;               // 14
    gal_auto_scroll_hook auto_scroll;             // 15
    gal_scroll_notify_hook scroll_notify;         // 16
    gal_scroll_draw_hook scroll_draw;             // 17
    gal_page_hook page_hook;                      // 18
    gal_page_hook page_hook2;                     // 19
    gal_draw_notify_hook draw_notify;             // 20
    gal_progress_hook progress;                   // 21
    gal_undo_hook undo_notify;                    // 22
    gal_par_bounds_hook par_bounds;               // 23
    gal_page_draw_hook page_draw;                 // 24
    gal_quote_hook choose_quote;                  // 25
    gal_post_layout_hook post_layout;             // 26
    gal_text_shift_hook text_shift;               // 27
    gal_click_notify_hook click_notify;           // 28
    gal_port_hook port_proc;                      // 29
    gal_page_rect_hook page_rect;                 // 30
    gal_class_filter_hook class_filter;           // 31
    gal_keys_hook unused_zero;                    // 32
    gal_keys_hook more_keys;                      // 33
    gal_selection_change_hook selection_change;   // 34
    gal_insert_text_hook insert_text;             // 35
};
static_assert(sizeof(gal_hook_table) == 36 * sizeof(void*));
static_assert(offsetof(gal_hook_table, insert_text) == 35 * sizeof(void*));

enum gal_hook_slot : int {
    gal_hook_line_start = 0, gal_hook_measure_line, gal_hook_adjust_line, gal_hook_validate_line,
    gal_hook_segment_length, gal_hook_line_break, gal_hook_highlight_region, gal_hook_draw_highlight,
    gal_hook_load_block, gal_hook_split_block, gal_hook_cursor, gal_hook_idle, gal_hook_point_to_select,
    gal_hook_font_init, gal_hook_draw_marks, gal_hook_auto_scroll, gal_hook_scroll_notify,
    gal_hook_scroll_draw, gal_hook_page, gal_hook_page2, gal_hook_draw_notify, gal_hook_progress,
    gal_hook_undo, gal_hook_par_bounds, gal_hook_page_draw, gal_hook_choose_quote, gal_hook_post_layout,
    gal_hook_text_shift, gal_hook_click_notify, gal_hook_port, gal_hook_page_rect, gal_hook_class_filter,
    gal_hook_unused_zero, gal_hook_more_keys, gal_hook_selection_change, gal_hook_insert_text,
    gal_hook_count
};
static_assert(gal_hook_count == 36);

// ---------------------------------------------------------------------------------------------
// Engine globals

// A special character: a length (1) and room for three characters.
struct gal_special_char {
    uint16_t length;
    char16_t chars[3];
};
static_assert(sizeof(gal_special_char) == 8);

// The special characters, in table order.
enum gal_special_index : int {
    gal_special_hyphen = 0, gal_special_full_stop, gal_special_88, gal_special_9b, gal_special_bullet,
    gal_special_92, gal_special_soft_hyphen, gal_special_soft_hyphen2, gal_special_11,
    gal_special_apostrophe, gal_special_quote, gal_special_left_single, gal_special_right_single,
    gal_special_left_double, gal_special_right_double, gal_special_c9, gal_special_c9_2,
    gal_special_count
};
static_assert(gal_special_count == 17);

struct gal_control_chars {
    char16_t cr_char;           // 13
    char16_t lf_char;           // 10
    char16_t tab_char;          // 9
    char16_t zero_width_char;   // 31
    char16_t backspace_char;    // 8
    char16_t page_break_char;   // 12
    char16_t column_break_char; // 14
    char16_t left_arrow_char;   // 28
    char16_t right_arrow_char;  // 29
    char16_t up_arrow_char;     // 30
    char16_t down_arrow_char;   // 31
    char16_t delete_char;       // 127
    char16_t escape_char;       // 27
};
static_assert(sizeof(gal_control_chars) == 26);

// One of the three measuring caches: character positions and classes of a text_block.
struct gal_measure_cache {
    memory_ref positions;   // floats, one per character plus one
    memory_ref classes;     // 16-bit classes
    int64_t begin;          // -1 = free entry
    int64_t end;
    int64_t memory_id;      // of the owning document
    int64_t use_count;
};

inline constexpr int gal_measure_cache_count = 3;

using gal_doc_notify_proc = void (*)(engine_globals* globals, memory_ref doc, int64_t verb);

struct engine_globals {
    memory_manager* manager;
    int64_t tuning_value1;          // 48,000
    int64_t block_limit;            // largest text_block before it is split: 10,240
    int64_t min_width;              // narrowest usable page rectangle or gap: 16
    int64_t tab_spacing;            // default tab spacing: 24
    gal_control_chars controls;
    char16_t null_char;             // a text of one such character is not inserted
    char16_t pad0[1];
    gal_special_char special_chars[gal_special_count];
    font_rec default_font;
    style_info default_style;
    par_info default_par;
    color_value default_bk_color;
    // Machine values.
    color_value page_bk_color;
    gal_special_char bullet_char;
    int16_t machine_values1[4];
    int64_t os_version;             // 16.16
    gal_hook_table default_hooks;
    memory_ref file_handlers;       // gal_file_handler records by ascending key
    gal_port default_port;
    // Machine values.
    gal_port* current_port;
    gal_context* offscreen_context;
    memory_ref work_shape;
    int16_t machine_values2[4];
    memory_ref further_list;
    gal_measure_cache caches[gal_measure_cache_count];
    gal_doc_notify_proc doc_notify;
    int64_t first_line_spacing_off;  // line spacing is not applied to a paragraph's first line
    color_value mark_color;          // colour of the marks of invisible characters
    gal_embed_callback embed_callback;      // serves objects read from files; null = the default
    gal_embed_read_notify embed_read_notify;
    // While the post-layout procedure lays blocks of `forced_doc` out again: the offsets, in
    // ascending order, of every line that starts the next page or column (the one forced and
    // those that already start one above it, so that the layout above it stays as it is).
    const galley_rec* forced_doc;
    const int64_t* forced_breaks;
    int64_t forced_break_count;
    // A paragraph duplicate procedure that, called for lists replaced by copies (reason 1), changes
    // neither the record it is given nor the format lists: a paragraph list whose records hold only
    // it or the engine's own procedure is still the copy after the procedures ran. Null for none.
    gal_par_duplicate_proc par_duplicate_keeping_copies;
};

// ---------------------------------------------------------------------------------------------
// Document info (600 bytes; fields in record order)

struct gal_doc_info {
    int64_t info_flags;           // 1 the page area repeats as pages downward, 2 to the right, 4 the last
                                  // page keeps its size, 0x10 lines never move to the next page,
                                  // 0x20 bounds are whole pages, 0x40, 0x400 caret follows the scroll
    int64_t info_value2;
    int16_t page_count;
    int16_t keep_lines_carried;   // least lines of a paragraph carried to a new page (0 = no control)
    int16_t keep_lines_left;      // least lines left at the bottom of a page (0 = no control)
    int16_t info_short6;
    int64_t info_value7;
    int16_t page_value1;          // page geometry
    int16_t page_value2;          // page geometry
    int32_t pad0;
    co_ordinate info_point10;
    rectangle info_rect11;
    rectangle info_rect12;
    rectangle info_rect13;
    int64_t chars_per_line;       // characters one line may take, 0 = no limit
    int16_t info_shorts15[5];
    int16_t pad1[3];
    co_ordinate info_point20;
    int64_t page_extra;           // added to the lowest position still inside the repeated pages
    int16_t info_shorts22[4];
    int64_t page_gap_v;           // vertical gap between repetitions (page geometry)
    int64_t page_gap_h;           // horizontal gap between repetitions (page geometry)
    int16_t info_shorts28[3];
    int16_t pad2[1];
    int64_t forced_break;         // offset whose line starts the next page or column, 0 = none
    int64_t overflow_count;
    co_ordinate info_points33[10];
    memory_ref info_refs34[6];
    int64_t info_value40;
    memory_ref info_ref41;
    int64_t info_values42[7];
    int64_t info_values43[8];
    int64_t info_value44;
};
static_assert(offsetof(gal_doc_info, info_point10) == 40);
static_assert(offsetof(gal_doc_info, chars_per_line) == 152);
static_assert(offsetof(gal_doc_info, page_gap_v) == 208);
static_assert(offsetof(gal_doc_info, info_points33) == 248);
static_assert(sizeof(gal_doc_info) == 600);

// ---------------------------------------------------------------------------------------------
// The document record

struct galley_rec {
    engine_globals* globals;
    int64_t version;                // 0x30003
    int64_t charset_word;           // 0x10000001
    int64_t user_ref;
    int64_t attributes;
    int64_t state;
    int64_t disposal_bits;
    int64_t file_exclusions;
    memory_ref source_doc;          // the document gal_new_from shares with
    memory_ref own_ref;
    int64_t text_size;
    co_ordinate scroll_pos;
    co_ordinate caret_point;        // cached caret point, zero when not valid
    rectangle doc_bounds;
    int64_t caret_offset;
    int64_t deferred_offset;        // -1 = none
    scale_record scale;             // factor 0 when numerator equals denominator
    int64_t scale_given;            // the factor as given
    color_value bk_color;
    uint16_t insert_style;          // 0xFFFF = none
    int16_t select_count;           // selected ranges, 0 = insertion point
    int16_t pending_key_mode;
    int16_t tracking_draw_mode;
    int16_t default_style;
    int16_t click_modifiers;        // the modifiers of the click gal_mouse_select is handling
    int64_t h_granularity;          // -1 = none
    int64_t v_granularity;          // -1 = none
    int64_t drawn_end_repeat;
    int64_t drawn_end_bottom;
    int64_t drawn_start_repeat;
    int64_t drawn_start_top;
    gal_port port;
    memory_ref own_ref2;
    memory_ref selection;           // t_select, two per range
    memory_ref visible_area;
    memory_ref exclusion_area;
    memory_ref page_area;
    memory_ref work_shapes[2];      // the highlight shape and the previous one
    co_ordinate visible_origin;
    memory_ref text_blocks;
    memory_ref current_blocks;
    memory_ref styles;
    memory_ref pars;
    memory_ref fonts;
    memory_ref source_links;
    memory_ref target_links;
    memory_ref style_runs;
    memory_ref par_runs;
    memory_ref named_styles;
    memory_ref offset_list;         // 16-byte records keyed by a text offset
    gal_hook_table hooks;
    int64_t change_count;
    int64_t memory_id;
    memory_ref key_buffer;          // typed characters waiting to be inserted
    memory_ref highlight_pairs;
    gal_doc_info doc_info;
    memory_ref linked_doc;
    memory_ref guest_of;
    memory_ref subordinates[8];
    memory_ref further_ref;
    int64_t writing_direction;
    void* owner;
    memory_ref user_slots;          // 64-bit values, indexed from -16
    int64_t doc_file;
    gal_file_proc text_read_proc;
    const void* translation_table;
    void* host_object;              // the text object that owns the document; the engine never reads it
    int64_t edit_flags;
    // Fields of the other parts of the engine; all zero at creation unless gal_new says otherwise.
    int64_t resolution;             // horizontal (high 16 bits) and vertical resolution laid out for
    memory_ref long_lists[2];       // the two lists of 64-bit values
    memory_ref short_list;
    int64_t share_count;            // documents made by gal_new_from that share these lists
    int64_t dispose_pending;        // gal_dispose waits for the last sharing document
    int64_t embed_id_counter;
    int64_t chars_inserted;         // since the last normalisation of the text blocks
    int64_t anchor;
    int64_t anchor_unit_start;
    int64_t anchor_unit_end;
    int64_t extend_unit_start;
    int64_t extend_unit_end;
    uint64_t last_blink;            // ticks of 1/60 s
    co_ordinate visible_caret_point;
    co_ordinate scroll_origin;
    co_ordinate previous_scroll_origin;
    int16_t h_scroll_unit;
    int16_t v_scroll_unit;
    int16_t h_scroll_extra;
    int16_t v_scroll_extra;
    int64_t bar_h_value;            // the scroll-bar values reported last
    int64_t bar_v_value;
    int64_t bar_h_max;
    int64_t bar_v_max;
    int16_t scroll_inset;
    int16_t pad1[3];
    co_ordinate visible_home;
    rectangle par_gutter;
    int64_t first_block_top;
    int64_t text_bottom;
    int64_t named_style_position;
    int64_t insert_batch;           // open insertion batches
    memory_ref stream_list;
    memory_ref case_buffer;
    memory_ref reading_handlers;    // the handler list while the document is read or written
    gal_format_index style_index;   // find-or-add indexes of the style and paragraph lists
    gal_format_index par_index;
    int64_t tab_base;               // 0 or more a fixed tab base, -1 the page area's left edge, below
                                    // that the base the tab procedure's caller gives
    memory_ref last_embed_read;     // the object the last key-20 block of a read made, while reading
    int64_t layout_count;           // rises whenever the lines of a block are built, moved or reset
    uint64_t revision;              // rises with every change counted, a read, an undo and a redo;
                                    // never steps back as the change count does under undo
    int64_t par_reuse_limit;        // unused paragraph records a format change may keep (0: none)
    int64_t pars_kept;              // paragraph records kept unused for reuse since the last removal
    int64_t layout_depth;           // block layouts in progress, one inside another
    int64_t keeps_in_layout;        // while one is: 0 not known yet, 1 no paragraph format keeps
                                    // its lines together, 2 one does
    int64_t numbers_from;           // 1 + the first and the last block counted to other line or
    int64_t numbers_through;        // paragraph numbers since the blocks were last numbered, 0 none
    gal_par_summary par_summary;
};

// Counts one change of the document in its change count and its revision.
inline void gal_count_change(galley_rec& doc)
{
    ++doc.change_count;
    ++doc.revision;
}

// Attribute bits of the document.
inline constexpr int64_t gal_attr_no_wrap = 0x1;
inline constexpr int64_t gal_attr_breaks_inline = 0x2;
inline constexpr int64_t gal_attr_host8 = 0x8;
inline constexpr int64_t gal_attr_reset_scroll = 0x10;
inline constexpr int64_t gal_attr_line_counts = 0x20;
inline constexpr int64_t gal_attr_hide_hidden = 0x40;
inline constexpr int64_t gal_attr_mark_invisibles = 0x80;
inline constexpr int64_t gal_attr_smart_quotes = 0x800;
inline constexpr int64_t gal_attr_caret_shown = 0x40000;
inline constexpr int64_t gal_attr_printing = 0x200000;
inline constexpr int64_t gal_attr_shared_port = 0x800000;
inline constexpr int64_t gal_attr_page_geometry = 0x2000000;
inline constexpr int64_t gal_attr_hide_slot33 = 0x4000000;
inline constexpr int64_t gal_attr_single_line = 0x40000000;
inline constexpr int64_t gal_attr_recalc = 0x80000000LL;

// State bits of the document.
inline constexpr int64_t gal_state_at_creation = 0x8000;
inline constexpr int64_t gal_state_undo_running = 0x200000;
inline constexpr int64_t gal_state_port_set = 0x80000000LL;

// Disposal bits of the document.
inline constexpr int64_t gal_dispose_shared_lists = 0x1;
inline constexpr int64_t gal_dispose_shared_port = 0x2;
inline constexpr int64_t gal_dispose_shared_visible = 0x4;
inline constexpr int64_t gal_dispose_shared_page = 0x8;
inline constexpr int64_t gal_dispose_shared_exclusion = 0x10;

inline constexpr int64_t gal_doc_version = 0x30003;
inline constexpr int64_t gal_charset_default = 0x10000001;

// Draw modes: 0 nothing, 1 the engine's choice, 2-4 draw over, 5-7 erase then draw, 8-10 as 2-4
// with the draw notification.
inline constexpr int16_t gal_draw_none = 0;
inline constexpr int16_t gal_draw_choose = 1;
inline constexpr int16_t gal_draw_erase = 5;

// Every record is plain data: copied with block moves, cleared with fills, never constructed.
template <class... Records>
inline constexpr bool gal_plain_records = ((std::is_trivially_copyable_v<Records> && std::is_standard_layout_v<Records>) && ...);
static_assert(gal_plain_records<gal_block, gal_memory_header, memory_manager, gal_error_frame, co_ordinate, rectangle,
    scale_record, color_value, tab_rec, style_info, par_info, font_rec, style_run, named_style_rec, point_start,
    text_block, t_select, link_rec, style_walk, draw_points, gal_draw_info, gal_embed_rec, gal_embed_click,
    gal_undo_rec, gal_file_handler, gal_pack_state, gal_port, gal_hook_table, gal_special_char, gal_control_chars,
    gal_measure_cache, engine_globals, gal_doc_info, galley_rec, gal_format_change, gal_offset_entry, gal_format_index>);

// =============================================================================================
// Operations

// ---- Memory manager and references ----------------------------------------------------------

void gal_init_memory_manager(memory_manager* manager, int64_t byte_limit);
void gal_dispose_memory_manager(memory_manager* manager);
void gal_set_purge_proc(memory_manager* manager, gal_purge_proc proc, void* purge_ref);
int64_t gal_new_memory_id(memory_manager* manager);
void gal_set_manager_values(memory_manager* manager, int64_t a, int64_t b);
int64_t gal_purge_memory(memory_manager* manager, int64_t wanted, memory_ref except);

memory_ref gal_alloc_memory(memory_manager* manager, int64_t record_size, int64_t count, int64_t extra, bool zero);
memory_ref gal_alloc_memory_id(memory_manager* manager, int64_t record_size, int64_t count, int64_t extra, int64_t id);
memory_ref gal_alloc_zero_memory_id(memory_manager* manager, int64_t record_size, int64_t count, int64_t extra, int64_t id);
memory_ref gal_new_memory_from(memory_manager* manager, const void* source, int64_t record_size, int64_t count);
void gal_dispose_memory(memory_ref ref);
void gal_dispose_locked_memory(memory_ref ref);
void gal_force_dispose_memory(memory_ref ref);
memory_ref gal_detach_memory(memory_ref ref);
// The access of every walk over records: the count, a record's address and a lock are a load or
// two each and stay inline; contents that were purged are brought back out of line first.
void gal_restore_purged_memory(memory_ref ref);
inline gal_memory_header* gal_memory_header_of(memory_ref ref) { return static_cast<gal_memory_header*>(ref->storage); }
inline char* gal_present_records(memory_ref ref)
{
    if (gal_memory_header_of(ref)->purge_flags & gal_purge_purged)
        gal_restore_purged_memory(ref);
    return static_cast<char*>(ref->storage) + sizeof(gal_memory_header);
}
inline void* gal_lock_memory(memory_ref ref)
{
    char* records = gal_present_records(ref);
    gal_memory_header* h = gal_memory_header_of(ref);
    if (h->lock_count < INT16_MAX)
        ++h->lock_count;
    ++h->access_count;
    return records;
}
inline memory_ref gal_unlock_memory(memory_ref ref)
{
    if (ref) {
        gal_memory_header* h = gal_memory_header_of(ref);
        if (h->lock_count > 0)
            --h->lock_count;
    }
    return ref;
}
inline void* gal_get_memory_record(memory_ref ref, int64_t index, bool lock)
{
    char* base = static_cast<char*>(lock ? gal_lock_memory(ref) : gal_present_records(ref));
    return base + gal_memory_header_of(ref)->record_size * index;
}
void gal_copy_memory_record(memory_ref ref, int64_t index, void* buffer);
inline int64_t gal_get_memory_size(memory_ref ref) { return gal_memory_header_of(ref)->count; }
int64_t gal_get_byte_size(memory_ref ref);
inline int64_t gal_get_record_size(memory_ref ref) { return gal_memory_header_of(ref)->record_size; }
void gal_set_memory_size(memory_ref ref, int64_t count);
void* gal_append_memory(memory_ref ref, int64_t count, bool zero);
void* gal_insert_memory(memory_ref ref, int64_t index, int64_t count);
void gal_delete_memory(memory_ref ref, int64_t index, int64_t count);
void gal_compact_memory(memory_ref ref);
void gal_reset_memory(memory_ref ref, int64_t record_size, int64_t extra);
memory_ref gal_duplicate_memory(memory_ref ref);
memory_ref gal_duplicate_memory_id(memory_ref ref, int64_t id);
void gal_copy_memory(memory_ref source, memory_ref target);
// gal_copy_memory for a target of the source's record size that holds most of the source's
// records already, as an emptied document's format lists hold the formats it started from: only
// the records that differ are written, and the target keeps its storage.
void gal_copy_memory_changes(memory_ref source, memory_ref target);
int64_t gal_equal_memory(memory_ref a, memory_ref b);
void gal_set_memory_purge(memory_ref ref, int64_t level, bool no_save);
uint16_t gal_get_memory_flags(memory_ref ref);
inline int64_t gal_get_memory_extra(memory_ref ref) { return gal_memory_header_of(ref)->extra; }
void gal_set_memory_extra(memory_ref ref, int64_t extra);
int64_t gal_get_memory_id(memory_ref ref);
void gal_set_memory_id(memory_ref ref, int64_t id);
void gal_change_memory_id(memory_manager* manager, int64_t old_id, int64_t new_id);
memory_manager* gal_get_memory_manager(memory_ref ref);
int64_t gal_get_lock_count(memory_ref ref);
void gal_clear_lock_count(memory_ref ref);
int64_t gal_memory_slot(memory_ref ref);
void gal_dispose_memory_id(memory_manager* manager, int64_t id);
void gal_unlock_memory_id(memory_manager* manager, int64_t id);
void gal_clear_memory_locks_id(memory_manager* manager, int64_t id);
int64_t gal_memory_id_total(memory_manager* manager, int64_t id, bool bytes);
int64_t gal_purge_memory_id(memory_manager* manager, int64_t id);

// Record-level conveniences.
int64_t gal_append_record(memory_ref ref);
int64_t gal_delete_last_record(memory_ref ref);
int64_t gal_delete_first_record(memory_ref ref);
int64_t gal_unlock_delete_last_record(memory_ref ref);
int64_t gal_unlock_delete_first_record(memory_ref ref);
void gal_unlock_clear_memory(memory_ref ref);
void* gal_append_record_locked(memory_ref ref);
memory_ref gal_dispose_if(memory_ref ref);
memory_ref gal_duplicate_if(memory_ref ref);

// 16-bit counted text.
int64_t gal_prefix_length(memory_ref ref);
char16_t* gal_lock_counted_text(memory_ref ref);

void gal_block_move(const void* source, void* target, int64_t length);
void gal_fill_memory(void* buffer, int64_t length, uint8_t byte);

// Purge procedures.
int64_t gal_scratch_purge_proc(memory_ref ref, memory_manager* manager, int64_t verb, memory_ref except);
int64_t gal_release_offscreen_text(memory_manager* manager, memory_ref except, int64_t wanted);

// ---- Error frames ---------------------------------------------------------------------------

void gal_push_error_frame(memory_manager* manager, gal_error_frame* frame);
void gal_pop_error_frame(memory_manager* manager);
[[noreturn]] void gal_raise_error(memory_manager* manager, int64_t code, memory_ref ref);
void gal_raise_unless(memory_manager* manager, int64_t expected, int64_t code);
void gal_set_error_info(memory_manager* manager, int64_t code, memory_ref ref, int64_t detail);
void gal_default_fatal_proc(int64_t code, int64_t detail, memory_ref ref);

// ---- Machine: platform blocks, fixed point, trivial procedures -----------------------------

gal_block* gal_new_block(int64_t size, bool clear);
void gal_resize_block(gal_block* block, int64_t size);
void gal_free_block(gal_block* block);

int32_t gal_fixed_ratio(int16_t a, int16_t b);
int32_t gal_fixed_multiply(int32_t a, int32_t b);
int32_t gal_fixed_divide(int32_t a, int32_t b);
int32_t gal_fixed_multiply_sat(int32_t a, int32_t b);
int32_t gal_fixed_divide_sat(int32_t a, int32_t b);
int32_t gal_saturating_add(int32_t a, int32_t b);
int64_t gal_blend8(int64_t a, int64_t b, uint32_t fraction);
int64_t gal_blend16(int64_t a, int64_t b, uint32_t fraction);
int64_t gal_blend32(int64_t a, int64_t b, uint32_t fraction);
int64_t gal_points_to_device(const galley_rec* doc, int64_t value);
int64_t gal_device_to_points(const galley_rec* doc, int64_t value);
int64_t gal_os_version();

int64_t gal_return_zero(galley_rec* doc, const char16_t* chars, int64_t length);
int64_t gal_system_direction();
int64_t gal_machine_pass_done();
int16_t gal_machine_draw_mode();

// Stdio primitives and the mapping of file results to engine codes.
int64_t gal_errno_result(int error_number);
int64_t gal_file_length(void* file, int64_t* out);
int64_t gal_file_read(void* file, int64_t length, void* buffer);
int64_t gal_file_write(void* file, int64_t length, const void* buffer);
int64_t gal_file_set_length(void* file, int64_t length);
int64_t gal_file_error(int64_t result);

// ---- Shapes, co-ordinates and scaling -------------------------------------------------------

void gal_offset_rect(rectangle* rect, int64_t h, int64_t v);
void gal_inset_rect(rectangle* rect, int64_t h, int64_t v);
int64_t gal_sect_rect(const rectangle* a, const rectangle* b, rectangle* out);
int64_t gal_rects_meet(const rectangle* a, const rectangle* b, rectangle* out);
void gal_union_rect(const rectangle* a, const rectangle* b, rectangle* out);
void gal_union_rect_points(const rectangle* a, const rectangle* b, rectangle* out);
int64_t gal_point_in_rect(const co_ordinate* point, const rectangle* rect);
int64_t gal_point_in_rect_ex(const co_ordinate* point, const rectangle* rect, const co_ordinate* inset,
    const scale_record* scale);
int64_t gal_rect_is_empty(const rectangle* rect);
int64_t gal_rect_is_point(const rectangle* rect);
int64_t gal_rect_in_rect(const rectangle* outer, const rectangle* inner);
void gal_order_pair(int64_t* first, int64_t* second);
void gal_point_edge_distance(const co_ordinate* point, const rectangle* rect, co_ordinate* out);
void gal_line_bounds(const point_start* first, rectangle* out);
int64_t gal_abs(int64_t value);
int16_t gal_pin_short(int64_t value);
int64_t gal_equal_shorts(const void* a, const void* b, int64_t byte_length);
int64_t gal_zero_shorts(const void* buffer, int64_t byte_length);
int64_t gal_fix_offset(const galley_rec* doc, int64_t offset);

memory_ref gal_rect_to_shape(memory_manager* manager, const rectangle* rect);
void gal_set_shape(memory_ref shape, const rectangle* rect);
void gal_dispose_shape(memory_ref shape);
int64_t gal_empty_shape(memory_ref shape);
int64_t gal_equal_shape(memory_ref a, memory_ref b);
void gal_shape_bounds(memory_ref shape, rectangle* out);
int64_t gal_shape_rect_count(memory_ref shape);
void gal_rebuild_shape_bounds(memory_ref shape);
void gal_add_rect_to_shape(memory_ref shape, const rectangle* rect);
void gal_add_rect_disjoint(memory_ref shape, const rectangle* rect);
void gal_compact_shape(memory_ref shape);
int64_t gal_sect_shape(memory_ref a, memory_ref b, memory_ref result);
void gal_diff_shape(memory_ref cutter, memory_ref source, memory_ref result);
void gal_offset_shape(memory_ref shape, int64_t h, int64_t v);
void gal_inset_shape_edges(memory_ref shape, int64_t h, int64_t v);
int64_t gal_shape_rect_hit(memory_ref shape, const rectangle* rect, const co_ordinate* offset, rectangle* out);
int64_t gal_shape_rect_sect(memory_ref shape, const rectangle* rect, rectangle* out);
int64_t gal_shape_rect_touching(memory_ref shape, const rectangle* rect, rectangle* out);
int64_t gal_point_in_shape(memory_ref shape, const co_ordinate* point, const co_ordinate* offset,
    const co_ordinate* inset, const scale_record* scale);
int64_t gal_shape_kind(memory_ref shape);
void gal_scale_shape(memory_ref shape, const scale_record* scale);
void gal_scale_shape_ratio(const galley_rec* doc, memory_ref shape, int64_t numerator, int64_t denominator);
int64_t gal_cut_rect(const rectangle* cutter, const rectangle* rect, rectangle* out);
int64_t gal_rect_outside_pieces(const rectangle* rect, const rectangle* cutter, rectangle* out, int64_t start);

void gal_scale_value(int64_t factor, int64_t origin, int64_t* value);
void gal_scale_short(int64_t factor, int64_t origin, int16_t* value);
void gal_scale_float(int64_t factor, float* value, float origin);
void gal_scale_point(const scale_record* scale, const co_ordinate* offset, co_ordinate* point);
void gal_scale_rect(const scale_record* scale, const co_ordinate* offset, rectangle* rect);
void gal_copy_scaled_rect(const scale_record* scale, const rectangle* source, rectangle* target,
    const co_ordinate* offset);
void gal_scale_rect_ratio(const galley_rec* doc, rectangle* rect, int64_t numerator, int64_t denominator);
void gal_convert_resolution(galley_rec* doc, int64_t new_resolution, int64_t old_resolution, bool page_area);

// ---- File transfer procedures ---------------------------------------------------------------

int64_t gal_memory_write_proc(void* data, int64_t verb, int64_t* position, int64_t* length, void* target);
int64_t gal_memory_read_proc(void* buffer, int64_t verb, int64_t* position, int64_t* length, void* source);
int64_t gal_stdio_read_proc(void* buffer, int64_t verb, int64_t* position, int64_t* length, void* file);
int64_t gal_stdio_write_proc(void* data, int64_t verb, int64_t* position, int64_t* length, void* file);
int64_t gal_file_read_proc(void* buffer, int64_t verb, int64_t* position, int64_t* length, void* file_ref);
int64_t gal_file_write_proc(void* data, int64_t verb, int64_t* position, int64_t* length, void* file_ref);

// ---- Style and paragraph formats -----------------------------------------------------------

void gal_fill_style_info(style_info* style, uint8_t byte);
void gal_fill_par_info(par_info* par, uint8_t byte);
void gal_fill_font_info(font_rec* font, uint8_t byte);
int64_t gal_styles_to_bits(const style_info* style);
void gal_bits_to_styles(int64_t bits, style_info* style);
int64_t gal_merge_by_mask(void* target, const void* source, const void* mask, int64_t length);
// Kinds: 0 style_info, 1 par_info, other non-negative font_rec, -8n the first n longs.
// Mode 0 clears the mask of every compared field that differs, mode 1 sets it for every equal one.
void gal_build_mask(const void* a, const void* b, void* mask, int64_t kind, int64_t mode);
void gal_build_long_mask(const void* a, const void* b, void* mask, int64_t count, int64_t mode);
int64_t gal_masked_compare(const void* record, const void* key, const void* mask, const void* mask2,
    int64_t length);
int64_t gal_same_font_name(const font_rec* a, const font_rec* b, int64_t which);
void gal_normalize_font_names(font_rec* font);
int64_t gal_style_decorations(const style_info* style);
int64_t gal_is_roman_charset(int64_t word);
int64_t gal_same_color(const color_value* a, const color_value* b);
int64_t gal_is_default_bk_color(const engine_globals* globals, const color_value* color);
void gal_scale_par_info(const scale_record* scale, par_info* par);
// The paragraph's tab at an index, or an empty tab when the index is not below num_tabs.
const tab_rec* gal_par_tab(const par_info* par, int64_t index);

int64_t gal_default_insert_proc(galley_rec* doc, style_info* style);
int64_t gal_bytes_to_unicode(const uint8_t* bytes, char16_t* target, font_rec* font, int64_t byte_count,
    galley_rec* doc);
int64_t gal_unicode_to_bytes(const char16_t* units, uint8_t* bytes, font_rec* font, int64_t count);
int64_t gal_unswap_unicode(char16_t* units, int64_t count, int64_t swap);
void gal_byte_to_unicode_char(uint8_t byte, int64_t table_kind, char16_t* unit);

int64_t gal_text_length(const char16_t* text);
int64_t gal_wide_strlen(const char16_t* text);
int64_t gal_wide_byte_size(const char16_t* text);
char16_t* gal_copy_wide_string(char16_t* target, int64_t target_units, const char16_t* source, int64_t count);
void gal_cstring_to_pstring(char16_t* text);
void gal_pstring_to_cstring(char16_t* target, const char16_t* source);
int64_t gal_copy_wide_short(char16_t* source, char16_t* target, int64_t limit);

// ---- Format lists and runs ------------------------------------------------------------------
//
// Lookups that return a record pointer leave the list named locked; the caller unlocks it. A null
// answer locks nothing. Record pointers are valid until the list is next resized.

style_info* gal_style_info_at(galley_rec* doc, int64_t offset);
par_info* gal_par_info_at(galley_rec* doc, int64_t offset);
style_run* gal_find_run(memory_ref run_list, int64_t offset, int64_t* index_out);
style_run* gal_find_style_run(galley_rec* doc, int64_t offset, int64_t* index_out);
style_run* gal_find_par_run(galley_rec* doc, int64_t offset, int64_t* index_out);
style_info* gal_find_style_by_id(galley_rec* doc, int64_t id, int64_t* index_out);
par_info* gal_find_par_by_id(galley_rec* doc, int64_t id);
void gal_copy_style_record(memory_ref doc, int64_t index, style_info* buffer);
void gal_copy_par_record(memory_ref doc, int64_t index, par_info* buffer);
int64_t gal_style_class_at(memory_ref doc, int64_t offset, int64_t* range_out);

int64_t gal_find_or_add_font(galley_rec* doc, font_rec* font);
int64_t gal_find_or_add_style(galley_rec* doc, galley_rec* source, int64_t reason, style_info* style);
int64_t gal_find_or_add_par(galley_rec* doc, galley_rec* source, int64_t reason, par_info* par);
int64_t gal_find_in_list(memory_ref list, const void* record, int64_t first, int64_t length);
// Code that changes format records in place or replaces a format list must call this, so that
// find-or-add sees the lists as they are.
void gal_forget_format_index(galley_rec* doc);
// The largest spacing_before of the document's paragraph formats and whether any of them keeps its
// lines together (one unused and kept for reuse does not count), scanned once per change of the
// formats.
const gal_par_summary& gal_paragraph_summary(galley_rec* doc);
// The number of format records the find-or-add indexes would not find (0 when they are sound).
int64_t gal_format_index_misses(galley_rec* doc);

int64_t gal_use_runs_at(galley_rec* doc, int64_t offset, int64_t* style_out, int64_t* par_out, int64_t count);
void gal_move_use(gal_format_change* change, int64_t old_index, int64_t new_index);
void gal_restore_runs_after_delete(galley_rec* doc, int64_t style_index, int64_t par_index, int64_t offset);
void gal_tidy_runs(galley_rec* doc, bool styles, bool pars);
// The whole tidy-up of both sides after a deletion or paste that changed the runs of [start, end)
// only: the runs elsewhere, tidy before it, are not looked at for redundant ones; the unused
// records go as after the whole tidy-up.
void gal_tidy_runs_after_edit(galley_rec* doc, int64_t start, int64_t end);
void gal_tidy_change(galley_rec* doc, gal_format_change* change);
// Lets the tidy-up after a paragraph format change keep up to `limit` paragraph records that the
// change left unused, for a later change back to them to find instead of adding a record; past the
// limit, at a whole tidy-up and before the document is written all unused records go. 0 (the
// default) removes them at once.
void gal_set_par_reuse_limit(galley_rec* doc, int64_t limit);
// Removes the paragraph records kept for reuse, with every other unused one, when any were kept;
// answers whether any went. Records of lists another document shares stay.
bool gal_remove_kept_pars(galley_rec* doc);
// Whether the tidy-ups after edits keep the records no run uses instead of removing them, as a
// read keeps them until its runs are tidied: for a text about to have its format lists replaced
// whole, whose unused records would only be removed to no end. Answers the setting before.
bool gal_keep_unused_formats(memory_ref doc, bool keep);
void gal_renumber_runs(memory_ref run_list, int64_t removed_index, int64_t new_count);
// Which of the two lists the duplicate procedures of gal_duplicate_format_lists may have changed.
struct gal_duplicated_lists {
    bool styles_touched;
    bool pars_touched;
};
// Calls the duplicate procedure of every record of the two lists, with reason 1. A list can have
// changed only where a record has a procedure other than the engine's own, which does nothing
// (for the paragraph list, other than the globals' par_duplicate_keeping_copies too).
gal_duplicated_lists gal_duplicate_format_lists(galley_rec* source, galley_rec* target, memory_ref styles,
    memory_ref pars);
// When neither document holds characters: the target's format lists (styles, paragraph formats,
// fonts, named styles) and runs become copies of the source's, as though every sheet of the
// source had been defined in it. Answers false and changes nothing when either holds text, the
// two are one, their engines differ or the target shares its lists with another document.
bool gal_copy_empty_formats(memory_ref source, memory_ref target);
// gal_copy_empty_formats for a target emptied of the characters it held, to be used again as a new
// document: its lists take the source's records where they hold others (gal_copy_memory_changes)
// instead of being replaced by copies, and what its edits and selections left in its record goes
// back as gal_new left it (the selection's anchor, the characters counted as inserted since its
// blocks were last normalised, the mark that its formats changed). The same answers as
// gal_copy_empty_formats; a failure while copying leaves the target to be disposed.
bool gal_renew_empty_formats(memory_ref source, memory_ref target);
// For a document emptied and renewed (gal_renew_empty_formats) to be used again as a new one: what
// laying it out, drawing, scrolling and selecting left in its record (its bounds and drawn extents,
// caret, scroll values, selection units, kept paragraph count, layout state) becomes the source's,
// a new document nothing has changed, and the target's entries in the measuring caches are
// cleared, as a new document has none. False, changing nothing, when either holds text or the two
// are one.
bool gal_renew_view_fields(memory_ref source, memory_ref target);
int64_t gal_change_runs(memory_ref run_list, gal_format_change* change, gal_run_proc per_run, int64_t start,
    int64_t end);

int64_t gal_make_small_caps(galley_rec* doc, galley_rec* source, int64_t reason, const style_info* style);
void gal_apply_overlay_style(galley_rec* doc, const style_info* style, style_info* result, font_rec* font_out,
    int64_t sheet_id);

void gal_set_typing_style(memory_ref doc, const style_info* style, const font_rec* font);
void gal_refresh_typing_style(galley_rec* doc);
int64_t gal_typing_style_at_caret(galley_rec* doc);

// ---- Text blocks and raw edits --------------------------------------------------------------

// The most characters a text_block may hold: its line records address them with 16 bits.
inline constexpr int64_t gal_block_max_chars = 0xFFFF;

text_block* gal_find_text_block(galley_rec* doc, int64_t offset, int64_t* index_out, bool load);
int64_t gal_load_block_text(galley_rec* doc, text_block* block);
int64_t gal_split_point(galley_rec* doc, text_block* block);
char16_t* gal_text_pointer(galley_rec* doc, int64_t offset, memory_ref* text_out, int64_t* remaining_out);

// Whether the characters in [start, end - 1) hold the engine's paragraph character; characters
// that cannot be reached count as one, so that a caller falls back to its full look-up.
bool gal_holds_par_char_before(galley_rec* doc, int64_t start, int64_t end);
char16_t* gal_get_text_ptr(memory_ref doc, int64_t offset, memory_ref* text_out, int64_t* remaining_out);
int64_t gal_insert_raw(galley_rec* doc, const char16_t* text, int64_t length, int64_t position,
    gal_draw_info* info, int64_t mode);
int64_t gal_delete_raw(galley_rec* doc, int64_t start, int64_t* end, int64_t extra, gal_draw_info* info);
void gal_insert_null_pair(galley_rec* doc, int64_t offset, bool draw);
int64_t gal_normalise_blocks(galley_rec* doc);
int64_t gal_mark_edited_lines(galley_rec* doc, text_block* block, int64_t offset, int64_t count);
void gal_shift_links(galley_rec* doc, memory_ref list, int64_t offset, int64_t amount);
gal_offset_entry* gal_offset_list_entry(galley_rec* doc, int64_t offset, int64_t* remaining_out);
void gal_set_background(memory_ref doc, const color_value* color);
void gal_get_background(memory_ref doc, color_value* out);
int64_t gal_char_class_at(memory_ref doc, int64_t offset, int64_t mask);
int64_t gal_find_char_class(memory_ref doc, int64_t mask, int64_t* offset, char16_t* character);
int64_t gal_char_cluster(memory_ref doc, int64_t offset, char16_t* out, int64_t capacity);

// ---- Style walks and text queries -----------------------------------------------------------
//
// A walk holds the format lists, the runs and the link lists locked for its whole life; no list
// may change size while it is open. gal_prepare_style_walk with no walk ends one, with the same
// with_pars choice it was prepared with.

void gal_prepare_style_walk(galley_rec* doc, int64_t offset, style_walk* walk, bool with_pars);
int64_t gal_walk_move(style_walk* walk, int64_t delta);
int64_t gal_walk_to(style_walk* walk, int64_t offset);
int64_t gal_walk_next_style(style_walk* walk);
int64_t gal_walk_prev_style(style_walk* walk);
int64_t gal_walk_next_par(style_walk* walk);
int64_t gal_walk_prev_par(style_walk* walk);
int64_t gal_walk_skip_hidden(galley_rec* doc, style_walk* walk);
// The class bits of text[index] through the char_info procedure of the format there (the walk is
// moved to text_offset + index first); 0 when the format has no such procedure.
int64_t gal_walk_char_class(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t text_offset,
    int64_t length, int64_t index, int64_t mask);

void gal_word_bounds(galley_rec* doc, int64_t offset, int64_t rule, int64_t* start_out, int64_t* end_out,
    bool left);
void gal_find_word(memory_ref doc, int64_t offset, int64_t* start_out, int64_t* end_out, bool left,
    bool with_blanks);
void gal_find_control_bounds(memory_ref doc, int64_t offset, int64_t* start_out, int64_t* end_out, bool left);
int64_t gal_find_par_bounds(memory_ref doc, int64_t offset, int64_t* start_out, int64_t* end_out);
int64_t gal_default_par_bounds(galley_rec* doc, int64_t* pair);
// The paragraph-format record named by the run at the start of the paragraph holding an offset
// (gal_find_par_bounds, then gal_find_run at its start).
int64_t gal_paragraph_record_at(memory_ref doc, int64_t offset);
int64_t gal_find_style_in_text(memory_ref doc, int64_t* offset, int64_t* end_out, const style_info* key,
    const style_info* mask, const style_info* mask2);

// ---- Engine globals and documents -----------------------------------------------------------

void gal_init_globals(engine_globals* globals, memory_manager* manager);
void gal_dispose_globals(engine_globals* globals);
void gal_init_machine(engine_globals* globals);
void gal_close_machine(engine_globals* globals);
void gal_init_default_font(font_rec* font);
void gal_init_default_style(engine_globals* globals, style_info* style);
void gal_init_default_par(engine_globals* globals, par_info* par);

memory_ref gal_new(engine_globals* globals, intptr_t port, memory_ref visible, memory_ref page,
    memory_ref exclusion, int64_t attributes);
memory_ref gal_new_default(engine_globals* globals);
memory_ref gal_new_from(memory_ref source, bool keep_port, memory_ref visible, memory_ref page,
    memory_ref exclusion, int64_t attributes);
memory_ref gal_new_like(memory_ref doc);
void gal_dispose(memory_ref doc);
engine_globals* gal_get_globals(memory_ref doc);

int64_t gal_text_size(memory_ref doc);
int64_t gal_get_attributes(memory_ref doc);
int64_t gal_get_attributes2(memory_ref doc);
int64_t gal_set_attributes(memory_ref doc, int64_t attributes);
int64_t gal_set_state_word(memory_ref doc, int64_t value);
int64_t gal_get_user_ref(memory_ref doc);
void gal_set_user_ref(memory_ref doc, int64_t value);
void gal_get_doc_info(memory_ref doc, gal_doc_info* out);
void gal_set_doc_info(memory_ref doc, const gal_doc_info* info, bool invalidate, int16_t draw_mode);
int64_t gal_get_change_count(memory_ref doc);
void gal_set_change_count(memory_ref doc, int64_t count);
// The document's revision: it grows with every change of its content and never steps back, so
// that one revision always stands for one content (an edit, its undo and another edit give
// three revisions where the change count gives two values).
uint64_t gal_get_revision(memory_ref doc);

void gal_set_port(memory_ref doc, const gal_port* port);
void gal_get_port(memory_ref doc, gal_port* out);
void gal_reopen_port(memory_ref doc, gal_port* out);
void gal_set_port_value(memory_ref doc, int64_t value);
int64_t gal_get_port_value(memory_ref doc);
void gal_set_port_origin(memory_ref doc, const co_ordinate* origin);
void gal_get_port_origin(memory_ref doc, co_ordinate* out);

void gal_set_default_style(memory_ref doc, const style_info* style, int16_t draw_mode);
int64_t gal_get_default_style(memory_ref doc, style_info* out);
void gal_set_default_par(memory_ref doc, const par_info* par, int16_t draw_mode);
void gal_set_default_font(memory_ref doc, const font_rec* font, int16_t draw_mode);
void gal_get_hooks(memory_ref doc, gal_hook_table* out);
void gal_set_hooks(memory_ref doc, const gal_hook_table* table, bool invalidate);

void gal_set_areas(memory_ref doc, memory_ref visible, memory_ref page, memory_ref exclusion);
void gal_get_area_shapes(memory_ref doc, memory_ref visible, memory_ref page, memory_ref exclusion);
memory_ref gal_get_page_area(memory_ref doc);
memory_ref gal_get_visible_area(memory_ref doc);
memory_ref gal_get_exclusion_area(memory_ref doc);
void gal_move_visible_area(memory_ref doc, const co_ordinate* top_left, const co_ordinate* bot_right);
void gal_offset_areas(memory_ref doc, int64_t h, int64_t v, bool page, bool visible, bool exclusion);

void gal_set_scale(memory_ref doc, const scale_record* scale, int16_t draw_mode);
void gal_get_scale(memory_ref doc, scale_record* out);
int64_t gal_total_height(memory_ref doc, bool recompute);

int64_t gal_set_owner(memory_ref doc, void* owner);
void* gal_get_owner(memory_ref doc);
void gal_set_user_slot(memory_ref doc, int64_t value, int64_t index);
int64_t gal_get_user_slot(memory_ref doc, int64_t index);
int64_t gal_first_free_user_slot(memory_ref doc);
void gal_erase_pages(memory_ref doc, gal_port* port);
int64_t gal_is_port_set(memory_ref doc);
void gal_mark_port_set(memory_ref doc);
void gal_clear_port_set(memory_ref doc);

int64_t gal_is_blank_char(char32_t c);
int64_t gal_is_punct_char(char32_t c);
int64_t gal_seconds();

// Record services the document operations stand on.
void gal_init_text_block(galley_rec* doc, text_block* block, int64_t offset, memory_ref text, bool no_text);
void gal_invalidate_range(memory_ref doc, int64_t start, int64_t end);
// After a change of formats over [start, end) (whole paragraphs when `paragraphs`): the lines that
// hold it are laid out again by the next layout, and the cached positions of its characters are
// measured again when `characters`.
void gal_invalidate_formats(galley_rec* doc, int64_t start, int64_t end, bool characters, bool paragraphs);
// After the attribute bits that hide text (`bits`: gal_attr_hide_hidden, gal_attr_hide_slot33)
// changed: only the lines that hold text of a style those bits hide or show are laid out again, and
// the cached positions of its characters are measured again; the other lines move.
void gal_invalidate_hidden_text(galley_rec* doc, int64_t bits);
void gal_clear_cache_range(galley_rec* doc, int64_t start, int64_t end);
void gal_clear_cache_entry(galley_rec* doc, int64_t index);
void gal_clear_document_cache(galley_rec* doc);
int64_t gal_selection_start(memory_ref doc);
void gal_refresh_doc_sides(galley_rec* doc);
void gal_open_port(engine_globals* globals, gal_context* context, int64_t ignored, gal_port* out);
void gal_open_offscreen_port(engine_globals* globals, gal_port* out);
void gal_close_port(int64_t ignored, gal_port* port);
gal_context* gal_port_context(const gal_port* port);
void gal_sync_port_scale(galley_rec* doc);

// ---- Line layout ------------------------------------------------------------------------------

// The state of the lines of one text_block being built; handed to hooks 0 to 5.
struct gal_measure_state {
    int64_t line_flags;          // 0x4000: the line starts a paragraph
    int64_t shaped_page;         // the page area is not one plain rectangle
    int64_t repeating;           // document-info bits 0x3
    style_walk walk;
    text_block* block;
    const char16_t* text;        // the block's characters
    const float* positions;      // one per character of the block plus one
    const uint16_t* classes;     // character types of the measurer
    memory_ref segments;         // point_start records of the line being built
    int64_t segment_count;
    int64_t line_start;          // block-relative offset of the line's first character
    int64_t chars_consumed;
    int64_t char_limit;          // characters one line may take
    rectangle available;         // the page rectangle the line goes into
    rectangle line_bounds;
    int64_t rect_number;         // of the page rectangle in use (repetition included)
    int64_t rects_per_page;
    int64_t top;                 // where the line starts
    int64_t validation_mode;
    int64_t broken;              // hook 5 chose the end of the line
    memory_ref marks;            // gal_line_marks of the line being measured; null until a line has one
    memory_ref gaps;             // exclusion spans on the line (rectangles) and a sentinel
    rectangle page_insets;       // what hook 30 gave the page of the current rectangle
    int64_t page_number;         // the page those insets belong to, 0 = none asked yet
    int64_t moved;               // the validator moved the line into another rectangle
    int64_t fixed_height;        // the line height of attribute 0x40000000, 0 otherwise
    float row_x;                 // with gal_line_continues_row: where the row goes on
    rectangle side_remeasured;   // the bounds of a line sent back for sticking out at its side
    int64_t forced_break;        // a block offset where a line reaching it breaks, 0 for none
};

// Line flag of the measure state: the block's first line goes on in the row of the previous
// block's last line, whose text ran out at the block's end inside a paragraph.
inline constexpr int64_t gal_line_continues_row = 0x0400;

// A tab or break on the line being measured; the list is sorted by character index and ends with
// a record of index gal_no_mark.
struct gal_line_marks {
    int64_t index;               // block-relative character index
    int64_t tab_width;           // width given to the tab
    int64_t gap_right;
    int64_t gap_left;
    int64_t x_after;             // line-relative position after the character
    int64_t char_width;          // width of the character as measured
    int16_t alignment;           // tab kind, 0 for a default stop
    uint16_t type;               // character type
    int32_t pad0;
};
inline constexpr int64_t gal_no_mark = 0x7FFFFFF0;

inline constexpr uint16_t gal_seg_hidden = 0x0002;
inline constexpr uint16_t gal_seg_page_break = 0x0004;
inline constexpr uint16_t gal_seg_column_break = 0x0008;
inline constexpr uint16_t gal_seg_line_break = 0x2000;
inline constexpr uint16_t gal_seg_par_end = 0x4000;

void gal_build_lines(galley_rec* doc, text_block* block, gal_draw_info* info, bool force);
void gal_count_block_lines(galley_rec* doc, text_block* block);
// Numbers the blocks after those counted anew since the last numbering again, up to the first
// one whose numbers already follow from the block before it: every stored first line and first
// paragraph counts the lines and paragraphs of the blocks before it.
void gal_renumber_blocks(galley_rec* doc);
// Lays out every block that needs it.
void gal_build_all_lines(galley_rec* doc);
// Lays out, in order, every block up to the last one whose text or formats changed, then the
// blocks that only moved as long as they start at or above the vertical position bottom. The
// blocks after stay flagged as moved: the next full pass, or a lookup that lays out the block it
// finds, places them exactly as one pass over all would have. Answers whether any was left.
bool gal_build_lines_through(galley_rec* doc, int64_t bottom);
// Whether any block waits to be laid out.
bool gal_layout_pending(galley_rec* doc);
int64_t gal_line_count(memory_ref doc);
int64_t gal_paragraph_count(memory_ref doc);
int64_t gal_line_number(memory_ref doc, int64_t offset, bool end);
int64_t gal_paragraph_number(memory_ref doc, int64_t offset);
int64_t gal_is_visible_char(char32_t c);
int64_t gal_default_measure_line(galley_rec* doc, gal_measure_state* state);
int64_t gal_default_validate_line(galley_rec* doc, gal_measure_state* state);
void gal_apply_indents(const style_walk* walk, rectangle* rect, const point_start* segment, bool block_start);
// The default line adjuster (hook 2): paragraph spacing, line spacing and justification.
void gal_line_adjuster(galley_rec* doc, gal_measure_state* state, point_start* first, int64_t count,
    rectangle* line_rect, par_info* par);
// The justification amount stored in a segment.
int64_t gal_segment_extra(const point_start* segment);
// The default post-layout procedure (hook 26): keep-together paragraphs move whole to a new page.
void gal_post_layout(galley_rec* doc, text_block* block, gal_draw_info* info, int64_t first, int64_t last,
    int16_t draw_mode);
// Keeps the line breaks of a block and sets the lines' vertical places again from the line
// holding the block-relative offset.
void gal_reposition_lines(galley_rec* doc, text_block* block, int64_t offset, gal_draw_info* info);
// The block's bounds again from its segments (layout flag 0x0800).
void gal_refresh_offsets(galley_rec* doc, text_block* block);
// Document offsets of line (paragraph) n, 1-based; 0 unless attribute 0x20 is set.
int64_t gal_line_range(memory_ref doc, int64_t n, int64_t* start_out, int64_t* end_out);
int64_t gal_paragraph_range(memory_ref doc, int64_t n, int64_t* start_out, int64_t* end_out);
// Rebuilds the lines of the block holding the offset (and of the earlier blocks that need it).
void gal_rebuild_lines_at(galley_rec* doc, int64_t offset, bool force);
// The text block holding the offset, locked, with its lines brought up to date when rebuild is set.
text_block* gal_find_text_block(galley_rec* doc, int64_t offset, int64_t* index_out, bool rebuild, bool load);
// The start and end offsets of the display line holding the offset.
void gal_char_info_at(memory_ref doc, int64_t offset, int64_t* start_out, int64_t* end_out);
void gal_set_first_line_spacing_off(engine_globals* globals);
int64_t gal_first_line_spacing_off(const engine_globals* globals);

// Helpers of the default line measurer and validator.
void gal_add_run_height(galley_rec* doc, style_walk* walk, int64_t* max_ascent, int64_t* max_descent,
    int64_t* max_leading, point_start* segment, int64_t segments_so_far, rectangle* line_bounds);
point_start* gal_next_segment(gal_measure_state* state, point_start* segment);
gal_line_marks* gal_find_mark(memory_ref marks, int64_t index, int64_t* width_out);
void gal_rewind_line(gal_measure_state* state);
void gal_restart_line(galley_rec* doc, gal_measure_state* state);
void gal_enter_rect(galley_rec* doc, gal_measure_state* state, bool offset_flag);
void gal_page_margins(galley_rec* doc, int64_t rect_index, gal_measure_state* state, bool offset_flag);
int64_t gal_fit_line(galley_rec* doc, gal_measure_state* state, int64_t flag);
void gal_remove_space_before(galley_rec* doc, gal_measure_state* state, point_start* segment);

// Paragraph and line procedures.
// The default tab procedure: where a tab at `position` ends; *tab_out gets the tab's index | 0x8000,
// or 0 for a default or indent stop.
int64_t gal_tab_proc(galley_rec* doc, style_walk* walk, int64_t position, int64_t offset, int64_t base,
    const char16_t* text, int64_t count, const float* widths, int64_t* tab_out);
// The text of count units changed in case by slots 15-17, in a reference the document keeps; null
// when the style changes no case.
memory_ref gal_case_change(galley_rec* doc, const style_info* style, const char16_t* text, int64_t count);
int64_t gal_style_points(galley_rec* doc, const style_info* style);
int64_t gal_same_class_run(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t ignored, int64_t count,
    int64_t* class_out);
int64_t gal_count_char(const text_block* block, char16_t character);

// ---- Page areas and repeating pages --------------------------------------------------------
//
// A rectangle number n names page rectangle n mod (rectangles per page) on repetition
// n / (rectangles per page) when the page area repeats, else page rectangle n itself.

// A place in the run of page rectangles: a rectangle number and a vertical position.
struct gal_page_point {
    int64_t rect_number;
    int64_t v;
};

// Page-drawing verbs.
inline constexpr int64_t gal_page_draw_begin = 0;
inline constexpr int64_t gal_page_draw_end = 1;
inline constexpr int64_t gal_page_draw_rect = 2;

// Document-info flags of the page area.
inline constexpr int64_t gal_info_repeat_down = 0x1;
inline constexpr int64_t gal_info_repeat_right = 0x2;
inline constexpr int64_t gal_info_keep_last_page = 0x4;
inline constexpr int64_t gal_info_no_page_moves = 0x10;
inline constexpr int64_t gal_info_whole_pages = 0x20;
inline constexpr int64_t gal_info_visible_pages = 0x10000000;

void gal_get_areas(memory_ref doc, rectangle* page, rectangle* visible);
void gal_set_area_rects(memory_ref doc, const rectangle* page, const rectangle* visible);
void gal_mark_areas_changed(memory_ref doc, bool page, bool other);
// The document bottom from the laid-out text blocks.
void gal_update_doc_bounds(galley_rec* doc);
void gal_doc_bounds(galley_rec* doc, rectangle* out);
// The repetition that holds a point; never negative (a point above the first page is on page 0).
int64_t gal_page_index(memory_ref doc, const co_ordinate* point, co_ordinate* repeat_offset, int64_t* h_step,
    int64_t* v_step, int64_t* limit, bool scroll);
int64_t gal_page_index_of(const galley_rec* doc, const co_ordinate* point, co_ordinate* repeat_offset,
    int64_t* h_step, int64_t* v_step, int64_t* limit, bool scroll);
int64_t gal_page_of_offset(const galley_rec* doc, int64_t rect_number, co_ordinate* repeat_offset);
void gal_page_rect(galley_rec* doc, const rectangle* page_rects, int64_t rect_number, rectangle* out);
int64_t gal_rect_page(galley_rec* doc, const rectangle* rect, int64_t* repetition, co_ordinate* offset);
int64_t gal_last_text_page(memory_ref doc, rectangle* out);
void gal_draw_page_run(galley_rec* doc, int64_t parameter, void* data, const gal_page_point* start,
    const gal_page_point* end);
void gal_draw_page_rect(galley_rec* doc, int64_t rect_number, const co_ordinate* extra, int64_t verb,
    int64_t parameter, void* data);
void gal_draw_shape_pages(memory_ref doc, memory_ref shape, int64_t parameter, void* data, const rectangle* clip);
int64_t gal_fit_rect_in_column(memory_ref page_area, rectangle* rect, int64_t min_width, int64_t* index,
    const co_ordinate* offset);
// Fills `gaps` (rectangles) with the spans of the exclusion area on a line and a final sentinel.
int64_t gal_exclusion_gaps(galley_rec* doc, rectangle* line, int64_t min_gap, int64_t* lowest_bottom,
    int64_t offset, memory_ref gaps);

// ---- Character positions and the measuring cache --------------------------------------------
//
// Positions are floats, one per character of a text_block plus one; classes are 16-bit. An entry
// is in use from gal_cache_entry or gal_block_positions until gal_release_positions.

memory_ref gal_cache_entry(galley_rec* doc, const text_block* block, int64_t* entry_out, memory_ref* classes_out,
    bool lookup_only, bool free_only);
// Lowers the use count of the entry holding positions and unlocks what gal_block_positions locked;
// positions measured outside the cache (all entries were in use) are freed with their classes.
void gal_release_positions(galley_rec* doc, memory_ref positions, memory_ref classes);
// The positions of every character of the block, locked, from the cache or measured now; the
// classes come out locked as well. The caller hands both to gal_release_positions.
float* gal_block_positions(galley_rec* doc, text_block* block, memory_ref* positions_out, memory_ref* classes_out,
    uint16_t** classes_ptr);
memory_ref gal_measure_segment(galley_rec* doc, text_block* block, const point_start* segment, int64_t count,
    int64_t measure_type, int64_t scale_verb);
void gal_positions_inserted(galley_rec* doc, text_block* block, int64_t index, int64_t count);
void gal_positions_deleted(galley_rec* doc, text_block* block, int64_t index, int64_t count);
// The cached positions of the block's characters [index, index + count) measured again after a
// change of their character formats; the later ones move by the difference.
void gal_positions_restyled(galley_rec* doc, text_block* block, int64_t index, int64_t count);
int64_t gal_measure_chunk_limit(galley_rec* doc, style_walk* walk);
void gal_zero_widths(float* positions, uint16_t* classes, int64_t count);

// ---- Line breaking and direction runs -------------------------------------------------------

// Segment flags of line layout.
inline constexpr uint16_t gal_seg_line_start = 0x0400;
inline constexpr uint16_t gal_seg_line_end = 0x8000;
inline constexpr uint16_t gal_seg_par_start = 0x0200;
inline constexpr uint16_t gal_seg_unedited = 0x0800;
inline constexpr uint16_t gal_seg_rtl = 0x1000;
inline constexpr uint16_t gal_seg_end_marker = 0xFFFF;
inline constexpr uint16_t gal_seg_special_end = 0x0010;  // ends at a special character
inline constexpr uint16_t gal_seg_ends_at_tab = 0x0080;  // ends at a tab
inline constexpr uint16_t gal_seg_break_hook = 0x0100;   // the line-break hook broke it
inline constexpr uint16_t gal_seg_breaks = 0x600C;       // ends at a paragraph end, line, page or column break

// The default line-break hook: text, positions and every index are relative to range[0]; the
// walk is at the first character that does not fit, whose index comes in through break_index.
int64_t gal_find_line_break(galley_rec* doc, const int64_t* range, style_walk* walk, const char16_t* text,
    int64_t min_index, int64_t* break_index, const float* positions, int64_t unused, int64_t* trailing_width,
    int64_t force);
// Moves *index back to the start of its character (never below min_index) and answers the classes
// of the unit reached; text[0] lies at document offset start and the text is end units long.
int64_t gal_step_to_char_start(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start,
    int64_t min_index, int64_t end, int64_t* index);
int64_t gal_direction_run_length(const point_start* segment, int64_t limit, bool backward);
int64_t gal_line_has_rtl(const point_start* first, int64_t limit);
int64_t gal_run_extent(const point_start* first, int64_t count, int64_t* left, int64_t* right);
int16_t gal_par_direction(const galley_rec* doc, const par_info* par);
void gal_reverse_rtl_runs(point_start* segments, int64_t count);
void gal_mirror_runs(galley_rec* doc, const rectangle* line, int64_t direction, point_start* segments, int64_t count);
int64_t gal_mirror_shift(const rectangle* line, const point_start* segment, int64_t direction);
int64_t gal_mirror_value(const rectangle* line, int64_t x, int64_t direction);
void gal_mirror_rect(const rectangle* line, rectangle* rect, int64_t direction);
int64_t gal_check_direction(galley_rec* doc);
// ---- Drawing glue ---------------------------------------------------------------------------

// A context over a new bitmap of the size (h wide, v high); null when none can be made. The
// caller releases it with gal_release_context.
gal_context* gal_make_bitmap_context(const co_ordinate* size);
void gal_release_context(gal_context* context);
// Hook slot 29: verb 0 saves the port's context state and makes the port current, verb 1 makes
// the port current before it again and restores the state; an end without a begin does nothing.
void gal_port_proc(galley_rec* doc, int64_t verb, gal_port* port, const color_value* background);
memory_ref gal_get_port_clip_region(galley_rec* doc);
void gal_set_clip(galley_rec* doc, int64_t verb, memory_ref shape);
void gal_clip_shape_to_context(const rectangle* rect, memory_ref shape, gal_context* context);
void gal_erase_rect_with(galley_rec* doc, const rectangle* rect);
void gal_erase_rect(engine_globals* globals, const rectangle* rect, const scale_record* scale,
    const co_ordinate* origin);
void gal_save_offscreen_state(galley_rec* doc);
void gal_restore_offscreen_state(galley_rec* doc);
void gal_make_cgcolor(const color_value* color, gal_rgba* out);
void gal_make_inverse_cgcolor(const color_value* color, gal_rgba* out);
void gal_make_contrast_cgcolor(const color_value* color, gal_rgba* out);
void gal_cgcolor_to_color_value(const gal_rgba* color, color_value* out);
void gal_rect_to_cgrect(const rectangle* rect, const co_ordinate* offset, gal_rect* out);
void gal_cgrect_to_rect(const gal_rect* rect, rectangle* out);

// ---- Document drawing -----------------------------------------------------------------------
//
// Drawing does nothing unless a port set-up scope is open (state bit 31). Points handed to the
// style draw procedures are window co_ordinates: document co_ordinates plus the drawing origin
// (port origin minus scroll position), scaled about the scale origin when the document is scaled.

// Calls hook 29 (begin) for the port (the document's own when null) and sets the clip to the
// shape (the visible area when null) with the verb of gal_set_clip; answers the port used.
gal_port* gal_prepare_port(galley_rec* doc, gal_port* port, memory_ref clip, int64_t clip_verb);
// Hook 29 (end) for a port gal_prepare_port answered.
void gal_release_port(galley_rec* doc, gal_port* port);
// Draws the lines holding start to end (end -1: the text end) and answers the offset where drawing
// stopped. With show_caret, an insertion point is hidden before an erasing draw and shown after.
int64_t gal_draw_range(memory_ref doc, gal_port* port, int64_t start, int64_t end, memory_ref visible,
    const co_ordinate* origin, int16_t draw_mode, bool show_caret);
void gal_display(memory_ref doc, gal_port* port, memory_ref visible, memory_ref page, const co_ordinate* origin,
    int16_t draw_mode);
void gal_display_range(memory_ref doc, int64_t start, int64_t end, gal_port* port, memory_ref visible,
    memory_ref page, const co_ordinate* origin, int16_t draw_mode);
void gal_display_lines(memory_ref doc, int64_t first_line, int64_t last_line, gal_port* port, memory_ref visible,
    memory_ref page, const co_ordinate* origin, int16_t draw_mode);
// The page decorations of every page that meets the clip (the visible area when null), through
// the procedure (hook 18 when null); mode -32 erases the page areas instead.
void gal_draw_pages(memory_ref doc, gal_port* port, const co_ordinate* origin, memory_ref clip, int16_t mode,
    gal_page_hook proc);
inline constexpr int16_t gal_draw_pages_erase = -32;
// Hands the page area of one page to the page-drawing hook, which erases it by default.
void gal_erase_page_area(galley_rec* doc, int64_t page);
// Hands the space between two places of the run of page rectangles to the page-drawing hook.
void gal_draw_page_gaps(galley_rec* doc, const gal_page_point* from, const gal_page_point* to);
// The default page-drawing hook (slot 24): erases each non-empty rectangle of verb 2.
void gal_default_page_draw(galley_rec* doc, int64_t rect_number, const rectangle* rect, int64_t parameter,
    void* data, int64_t verb, void* state);
int64_t gal_page_count(memory_ref doc);
// Redraws the whole document after a setting changed (draw mode 1 becomes 5; 0 draws nothing).
void gal_redraw_all(memory_ref doc, int16_t draw_mode);
void gal_draw_typed(memory_ref doc, int64_t offset, int64_t count);
void gal_draw_with_port(memory_ref doc, memory_ref other, const rectangle* rect, const rectangle* page_rect,
    int16_t draw_mode);
// Draws the text of [start, end) into another document's port, the document point `page_origin`
// at the rectangle's top left and only the lines that meet the rectangle, with the document's own
// page area: nothing laid out already is laid out again (one page of a paginated text).
void gal_draw_range_with_port(memory_ref doc, memory_ref other, const rectangle* rect, const co_ordinate* page_origin,
    int64_t start, int64_t end, int16_t draw_mode);
int64_t gal_offset_at_point(memory_ref doc, const co_ordinate* point, const co_ordinate* origin);
int64_t gal_style_at_point(memory_ref doc, const co_ordinate* point, int16_t modifiers, style_info* style_out,
    int64_t* range_out);
int64_t gal_char_rect(memory_ref doc, int64_t offset, bool unscroll, bool scaled, rectangle* out);
// The bounds of the laid-out segment holding the character at the offset (the character's line
// from top to bottom, the segment from left to right), unscaled; no character is measured.
void gal_segment_rect(memory_ref doc, int64_t offset, bool unscroll, rectangle* out);
// The measures a style walk may carry beside its style (walk->measure_record points to one).
struct gal_walk_measures {
    int64_t values[3];
    int16_t shorts[4];
};
void gal_scale_walk_metrics(galley_rec* doc, style_walk* walk, int64_t numerator, int64_t denominator);
void gal_text_bounds(memory_ref doc, rectangle* out, bool lay_out);

// Page drawing from a text offset, for printing and page counting.
int64_t gal_line_page_top(memory_ref doc, int64_t offset);
int64_t gal_print_page(memory_ref doc, gal_port* port, int64_t offset, const rectangle* page_rect, int16_t draw_mode);
int64_t gal_draw_page_range(memory_ref doc, gal_port* port, int64_t offset, const rectangle* page_rect,
    int16_t draw_mode);
int64_t gal_count_pages(memory_ref doc, const rectangle* page_rect);
int64_t gal_page_start(memory_ref doc, int64_t page, const rectangle* page_rect);

// The machine's printing procedures over a port about to print: the first gives a port without
// a resolution the document's; the other two have nothing to do on this platform.
void gal_set_print_resolution(galley_rec* doc, gal_port* port);
void gal_begin_print(galley_rec* doc, gal_port* port);
void gal_end_print(galley_rec* doc, gal_port* port);

// ---- Font services --------------------------------------------------------------------------

// Ascent, descent, widest glyph and leading of a font, whole points.
struct gal_font_metrics {
    int16_t ascent;
    int16_t descent;
    int16_t widest;
    int16_t leading;
};

void gal_classify_font(font_rec* font);
void gal_current_font_name(const gal_font_state* state, font_rec* font);
int64_t gal_is_fixed_pitch_font(const gal_font_state* state);
void gal_set_font_state(galley_rec* doc, style_info* style, font_rec* font);
void gal_get_font_metrics(galley_rec* doc, gal_font_metrics* out, int64_t scaled);
void gal_clear_font_state();
void gal_flush_font_states();
void gal_release_font_cache();
// The one current font state of the process.
gal_font_state* gal_current_font_state();
int64_t gal_style_font_traits(const style_info* style);
void gal_style_init_proc(galley_rec* doc, style_info* style, font_rec* font);
void gal_style_install_proc(galley_rec* doc, style_info* style, font_rec* font, style_info* composite,
    int64_t modifier_index, int64_t include);
void gal_font_init_proc(galley_rec* doc, font_rec* font);

// ---- Glyph measuring ------------------------------------------------------------------------

uint64_t gal_text_hash(const char16_t* text, int64_t length);
// Fills length + 1 positions of the text in the current font; answers the line's width.
double gal_measure_glyphs(galley_rec* doc, const char16_t* text, int64_t length, double extra_width,
    float* positions, int64_t scaled);
double gal_measure_fixed_pitch(galley_rec* doc, const char16_t* text, int64_t length, double extra_width,
    float* positions, int64_t scaled, const gal_font_state* state);
int64_t gal_text_width(galley_rec* doc, const char16_t* text, int64_t length, int64_t scaled);
int64_t gal_count_blanks(const char16_t* text, int64_t length);
void gal_store_position(int64_t limit, int64_t index, float* first, float* second, float value);
// False starts the line cache's cleaning task (once), true ends it.
void getCacheQueue(bool stop);
int64_t gal_style_measure_proc(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t length,
    int64_t extra_width, float* positions, uint16_t* types, int64_t verb, int64_t offset, int64_t scale_verb,
    int64_t call_order);

// ---- Text run drawing -----------------------------------------------------------------------
//
// All of it draws into the context of the globals' current port; without one nothing is drawn.

// The default draw procedure of the styles: the run's background, its glyphs at the positions
// measuring gives them, underline, overline and strikeout. text[start, start + length) is drawn
// from the draw points' start (baseline, left edge) to their end; the walk stands at the run.
void gal_draw_text_run(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
    draw_points* points, int64_t extra_width, int16_t draw_mode);
// The lines of a style's line flags (gal_style_decorations; 0 is one plain underline) from a
// start point on the baseline over the length: width 1, without antialiasing, in the style's
// foreground colour, ascent / 3 - 1 below the baseline (an overline ascent + 1 above that), dotted
// 2 on 2 off with flag 2, a second line 3 lower with flag 1.
void gal_draw_style_lines(galley_rec* doc, const co_ordinate* start, int64_t length, const style_info* style,
    int64_t flags);
// The default par_tab_draw_proc: the walk's style's underlines across a tab gap. The area is the
// gap in window co-ordinates; its baseline lies the style's descent above its bottom.
void gal_par_draw_tab_proc(galley_rec* doc, style_walk* walk, const tab_rec* tab, const rectangle* area);
// The default marks hook (slot 14): the marks of the invisible characters of a drawn segment
// text[start, start + length) in the globals' mark colour. positions are the block's character
// positions (text[k] at positions[k]), or null to measure the segment.
void gal_draw_marks_proc(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
    draw_points* points, const float* positions);
// One mark character with its base line at the point (window co-ordinates), in the mark font.
// Marks that stand for invisible characters are drawn as visible stand-ins (a pilcrow for the
// paragraph mark); a null mark draws nothing.
void gal_draw_mark(galley_rec* doc, const gal_special_char* mark, const co_ordinate* point);
// The point's vertical position replaced by the current port's height minus it.
void gal_flip_y(galley_rec* doc, co_ordinate* point);

// ---- Character classification --------------------------------------------------------------

// The default char_info procedure of the formats: the class bits of text[index] AND mask. The
// text's document offset is that of text[0] (-1 when the text is not in the document); the
// piece [start, end) of the text bounds the look at neighbouring characters.
int64_t gal_style_char_info_proc(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t doc_offset,
    int64_t start, int64_t end, int64_t index, int64_t mask);
// The category class of text[index] (a surrogate pair is read as one character when it ends before end):
// 0x900 non-spacing mark, 0x800 spacing mark, 0x4001 upper-case letter, 0 punctuation and
// mathematical symbols, 1 everything else.
int64_t gal_char_category_class(const char16_t* text, int64_t index, int64_t end);
// 1 when offset + 1 starts the walk's next style run and that run's font has another script
// code (font_class_hint) than the walk's current font.
int64_t gal_ends_before_script_change(const style_walk* walk, int64_t offset);
char16_t gal_upper_char(char16_t c);
char16_t gal_lower_char(char16_t c);
// Writes the upper-case (upper set) or lower-case form of the length units into output, which
// holds as many; the form never changes the length.
void gal_change_case(const char16_t* text, int64_t length, char16_t* output, bool upper);
// The low 8 bits of the Windows locale code of the keyboard's language; 0 when none is known.
int64_t gal_get_keyboard_language();
// 1 when the counted string (unit 0 is the length) holds the characters of the zero-terminated one.
int64_t gal_equal_counted_string(const char16_t* counted, const char16_t* terminated);

// ---- File container and packing ----------------------------------------------------------------

// Packed runs: kind bytes followed by upper-case hex text or raw byte blocks, ended by byte 3.
// gal_unpack_init locks the buffer; gal_pack_end unlocks it again, a reader unlocks it itself
// when done. Every read is bounded by the bytes left: malformed or truncated data reads as
// zeros and ends the run (the cursor moves to the end of the buffer).
struct short_rect;

inline constexpr uint8_t gal_pack_block = 0x00;
inline constexpr uint8_t gal_pack_short = 0x01;
inline constexpr uint8_t gal_pack_long = 0x02;
inline constexpr uint8_t gal_pack_run_end = 0x03;
inline constexpr uint8_t gal_pack_same = 0x80;     // or-ed to a width: the previous value
inline constexpr uint8_t gal_pack_repeat = 0x40;   // or-ed to a same byte: a count byte follows
inline constexpr int64_t gal_pack_max_repeat = 127;

void gal_unpack_init(gal_pack_state* state, memory_ref buffer, int64_t start_offset);
void gal_pack_value(gal_pack_state* state, int64_t kind, int64_t value);
// A value of a kind (gal_pack_short or gal_pack_long) to pack among others.
struct gal_packed_value {
    int64_t kind;
    int64_t value;
};
// The values one after another, packed as gal_pack_value packs each.
void gal_pack_value_list(gal_pack_state* state, const gal_packed_value* values, int64_t count);
void gal_pack_long_pair(gal_pack_state* state, int64_t first, int64_t second);
void gal_pack_long_rect(gal_pack_state* state, const rectangle* rect);
void gal_pack_short_rect(gal_pack_state* state, const short_rect* rect);
// width 1: `values` holds int16_t items, otherwise int64_t items.
void gal_pack_values(gal_pack_state* state, const void* values, int64_t count, int64_t width);
void gal_pack_bytes(gal_pack_state* state, const void* bytes, int64_t length);
void gal_pack_text_bytes(gal_pack_state* state, const char16_t* text, int64_t byte_length);
void gal_pack_memory_bytes(gal_pack_state* state, memory_ref ref);
memory_ref gal_pack_end(gal_pack_state* state);

int64_t gal_unpack_value(gal_pack_state* state);
void gal_unpack_long_pair(gal_pack_state* state, int64_t* first, int64_t* second);
void gal_unpack_long_rect(gal_pack_state* state, rectangle* rect);
void gal_unpack_short_rect(gal_pack_state* state, short_rect* rect);
void gal_unpack_values(gal_pack_state* state, void* values, int64_t count, int64_t width);
// Copies at most `capacity` bytes of the next byte block and returns the block's length.
int64_t gal_unpack_bytes(gal_pack_state* state, void* buffer, int64_t capacity);
int64_t gal_unpack_memory(gal_pack_state* state, memory_ref ref);
int64_t gal_unpack_new_memory(gal_pack_state* state, memory_ref* out);
const uint8_t* gal_peek_bytes(const gal_pack_state* state, int64_t* length);
int64_t gal_unpacked_size(const gal_pack_state* state);

// width 0: one byte block; 1: 16-bit values; otherwise longs.
void gal_pack_memory_values(memory_ref source, memory_ref target, int64_t width);
void gal_unpack_memory_values(memory_ref packed, memory_ref target, int64_t* offset, int64_t width);

// Reads an optional '-' and upper-case hex digits from at most `length` bytes; returns how
// many characters it read.
int64_t gal_parse_hex(const uint8_t* text, int64_t length, int64_t* value);
int64_t gal_format_hex16(uint8_t* buffer, int64_t value, bool* started);

// The keyed file: a signature block, the document's keyed blocks and an end block, each a
// 20-character header (key, data length, extra value in upper-case hex) followed by its data.
inline constexpr int64_t gal_block_header_size = 20;
inline constexpr int64_t gal_signature_key = -1;
inline constexpr int64_t gal_end_key = -2;
inline constexpr int64_t gal_signature_value = 30634;   // 0x77AA, the value of both blocks
inline constexpr int64_t gal_signature_size = 6;        // its packed run: 01 37 37 41 41 03

// Keys the drivers give a meaning of their own.
inline constexpr int64_t gal_key_header = 0;
inline constexpr int64_t gal_key_text_blocks = 1;
inline constexpr int64_t gal_key_text = 2;
inline constexpr int64_t gal_key_lines = 3;
inline constexpr int64_t gal_key_user_slots = 13;
inline constexpr int64_t gal_key_sub_document = 18;
inline constexpr int64_t gal_key_globals = 19;
inline constexpr int64_t gal_key_embeds = 20;
inline constexpr int64_t gal_key_error_filter = 22;
inline constexpr int64_t gal_key_read_notify = 24;

// Flags of a gal_file_handler: which of its key procedures are still the standard ones.
inline constexpr uint16_t gal_handler_default_write = 0x0001;
inline constexpr uint16_t gal_handler_default_read = 0x0002;

// Attribute bit of a document while it is read (set by the key-0 reader, cleared by the driver).
inline constexpr int64_t gal_attr_reading = 0x20000000;
// Edit flag of a document while it is written without its line records (key 3 not in the
// handler list): the key-1 writer then marks every text block for a rebuild of all its lines.
inline constexpr int64_t gal_edit_lines_not_saved = 0x4;
// Edit flag of a document while an undo pastes its text back (format procedures keep identities).
inline constexpr int64_t gal_edit_undo_running = 0x2;

// Progress verbs of hook 21 from the drivers: (verb, done, total).
inline constexpr int64_t gal_progress_writing = 3;
inline constexpr int64_t gal_progress_reading = 4;

// The extra record the key-2 reader gets for a document whose text stays in its file: the file
// range of the block's text bytes, byte-order mark first.
struct gal_file_range {
    int64_t begin;
    int64_t end;
};

// Handler registry of the engine globals. The list is kept in ascending key order; negative keys
// are never stored, and keys with bit 0x8000 are ignored. gal_set_file_handler keeps a procedure
// given as null. The get and remove operations answer 0 or 768 (no handler for the key).
void gal_set_file_handler(engine_globals* globals, int64_t key, gal_key_read_proc key_read,
    gal_key_write_proc key_write, gal_file_proc file_read, gal_file_proc file_write);
int64_t gal_get_file_handler(engine_globals* globals, gal_file_handler* record);
int64_t gal_remove_file_handler(engine_globals* globals, int64_t key);
// The record of `key`, with the list left locked (the caller unlocks it); null, the list unlocked
// and the insertion index in `index` when the key has none.
gal_file_handler* gal_find_file_handler(memory_ref list, int64_t key, int64_t* index);
// A new list: the whole registry without a key list, else the records of the listed keys that
// have one, in the order given.
memory_ref gal_copy_file_handlers(engine_globals* globals, const int16_t* keys, int64_t count);
// Makes the standard registry when the globals have none.
void gal_init_file_handlers(engine_globals* globals);
// Passes a read or write error through key 22's procedure of the list (null: the list of the
// driver running on the document, else the globals'); answers the error it leaves (0: ignore).
// Without a key-22 handler the notifications (768 and 1027 reading, 1028 writing) read as 0 and
// every other error stands.
int64_t gal_filter_file_error(galley_rec* doc, memory_ref handlers, int64_t error, bool writing, memory_ref data);

// Key procedures that do nothing and report done with size 0; the second also empties the data.
int64_t gal_skip_key(galley_rec* doc, int64_t key, memory_ref data, int64_t* extra, void* extra_record,
    int64_t* length);
int64_t gal_skip_key_clear(galley_rec* doc, int64_t key, memory_ref data, int64_t* extra, void* extra_record,
    int64_t* length);

// Drivers: each answers 0 or an error code and never raises. A null procedure is the standard
// file procedure over a file reference (gal_file_read_proc, gal_file_write_proc). A null key list
// reads or writes every registered key.
int64_t gal_read_doc(memory_ref doc, int64_t* position, const int16_t* keys, int64_t key_count,
    gal_file_proc read_proc, void* file);
int64_t gal_write_doc(memory_ref doc, int64_t* position, const int16_t* keys, int64_t key_count,
    gal_file_proc write_proc, void* file, int64_t doc_value);
// Writes the end block; a save is gal_write_doc, gal_save_doc_parts, then this.
int64_t gal_write_doc_data(memory_ref doc, int64_t* position, gal_file_proc write_proc, void* file);
// 0 when the file at `position` starts with the signature block, 769 when not, or the file
// procedure's error; the file is set back to `position` afterwards.
int64_t gal_verify_file(void* file, gal_file_proc read_proc, int64_t position);
// The drivers for a document whose text stays in its file and is loaded block by block later.
int64_t gal_read_doc_attached(memory_ref doc, int64_t* position, const int16_t* keys, int64_t key_count,
    gal_file_proc read_proc, void* file);
int64_t gal_write_doc_attached(memory_ref doc, int64_t* position, const int16_t* keys, int64_t key_count,
    gal_file_proc write_proc, void* file, int64_t doc_value);

// Writes one block: the header through `header_write` (verb 0), then `length` bytes of `data`
// (verb 1) through `data_write`. A data procedure that reports success after writing another
// amount gets its header rewritten with the true length. Answers 0, 1028 when the key's handler
// in the document's current list has a non-standard write procedure, or a file error.
int64_t gal_write_block(galley_rec* doc, int64_t key, memory_ref data, int64_t length, int64_t extra,
    gal_file_proc data_write, gal_file_proc header_write, int64_t* position, void* file);
// Writes every block of one key: calls its key write procedure (until it answers non-zero) and
// writes each non-empty output as a block; errors pass through gal_filter_file_error. Answers the
// error that survived, or 0.
int64_t gal_write_blocks(galley_rec* doc, memory_ref handlers, const gal_file_handler* handler, memory_ref output,
    int64_t extra, gal_file_proc write_proc, int64_t* position, void* file, void* entry, int64_t* size);

// ---- Small engine services and default procedures -------------------------------------------

int64_t gal_insert_bytes(memory_ref doc, const uint8_t* bytes, int64_t byte_count, int64_t position,
    int64_t mode, int16_t modifiers, int16_t draw_mode);
int64_t gal_next_embed_id(memory_ref doc);
galley_rec* gal_root_document(memory_ref* doc);
int64_t gal_document_memory_id(memory_ref doc);
// The verb the delete procedures hear when a document's format lists are replaced by copies.
inline constexpr int64_t gal_format_lists_replaced = 4;
void gal_call_format_procs(galley_rec* doc, engine_globals* globals, int64_t verb, memory_ref styles,
    memory_ref pars);
int64_t gal_version_class(int64_t value);
int64_t gal_get_file_exclusions(memory_ref doc);
void gal_set_file_exclusions(memory_ref doc, int64_t value);
int64_t gal_line_max_descent(int64_t line_start, const point_start* first, style_walk* walk);

// Default procedures of the hook table and of the formats.
void gal_default_line_start(galley_rec* doc, gal_measure_state* state, int64_t verb, int64_t limit);
int64_t gal_default_segment_length(galley_rec* doc, gal_measure_state* state, const char16_t* text,
    point_start* segment, int64_t first, int64_t count);
void gal_default_scroll_notify(galley_rec* doc, int64_t h_amount, int64_t v_amount, int16_t draw_mode);
void gal_default_scroll_draw(galley_rec* doc, memory_ref area, const co_ordinate* origin, int64_t verb);
void gal_default_page_hook(galley_rec* doc, const rectangle* rects, int64_t count, int64_t page,
    const co_ordinate* origin, int16_t draw_mode, int64_t last_page);
void gal_default_draw_notify(galley_rec* doc, gal_port* port, int64_t verb, const rectangle* visible,
    const co_ordinate* origin, int64_t start);
void gal_default_progress(galley_rec* doc, int64_t verb, int64_t done, int64_t total);
void gal_default_undo_hook(galley_rec* doc, void* data, int64_t phase);
void gal_default_text_shift(galley_rec* doc, int64_t offset, int64_t amount, int64_t extra);
void gal_default_click_notify(galley_rec* doc, int64_t verb, int64_t modifiers, int64_t result,
    t_select* first, t_select* second);
void gal_default_page_rect(galley_rec* doc, int64_t page, rectangle* insets, int64_t flag);
int64_t gal_default_class_filter(galley_rec* doc, const char16_t* text, int64_t units, style_info* style,
    font_rec* font, int64_t answer);
int64_t gal_default_insert_text(galley_rec* doc, const char16_t* chars, int64_t length, int64_t position,
    int64_t mode, int16_t modifiers, int16_t draw_mode, int64_t writer);
int64_t gal_default_track_ctl(galley_rec* doc, style_info* style, const co_ordinate* point, int64_t verb);
void gal_default_duplicate_style(galley_rec* source, galley_rec* target, int64_t reason, memory_ref list,
    style_info* record);
void gal_default_delete_style(galley_rec* doc, engine_globals* globals, int64_t verb, memory_ref list,
    style_info* record);
void gal_default_save_style(galley_rec* doc, style_info* record);
void gal_default_alter_style(galley_rec* doc, style_info* old_record, style_info* new_record,
    const style_info* mask);
void gal_default_style_text(galley_rec* doc, style_info* style, int64_t start, int64_t end, int64_t verb);
void gal_default_activate(galley_rec* doc, style_info* style, int64_t activate);
void gal_default_par_line(galley_rec* doc, style_walk* walk, int64_t line, int64_t paragraph, text_block* block,
    point_start* first, point_start* last, point_start* previous_first, point_start* previous_last,
    const co_ordinate* origin, const rectangle* visible, int64_t verb);
void gal_default_par_duplicate(galley_rec* source, galley_rec* target, int64_t reason, memory_ref list,
    par_info* record);
void gal_default_par_delete(galley_rec* doc, int64_t verb, memory_ref list, par_info* record);
void gal_default_par_alter(galley_rec* doc, par_info* old_record, par_info* new_record, const par_info* mask);
void gal_default_doc_notify(engine_globals* globals, memory_ref doc, int64_t verb);

// ---- File keys ------------------------------------------------------------------------------

// The standard key procedures of the file format: each built-in key's values, written at the
// current version and read from every older one. Both return non-zero when done with the block.
int64_t gal_read_key(galley_rec* doc, int64_t key, memory_ref data, int64_t* extra, void* extra_record,
    int64_t* length);
int64_t gal_write_key(galley_rec* doc, int64_t key, memory_ref output, int64_t* extra, void* entry, int64_t* size);
// The repairs after the last block of a read.
void gal_finish_read(galley_rec* doc, memory_ref handlers);

// What the read notification (key 24) is told when a read finishes: verb 0 before the records
// and 4 after them, 2 for each font, 1 for each character format, 3 for each paragraph format,
// with the record's index, the record and its size. Its key read procedure is called once per
// notice as (document, 24, null, &verb, &notice, &size).
struct gal_read_notice {
    int64_t verb;
    int64_t index;
    void* record;
    int64_t size;
};

// Repairs a style or paragraph run list read from a file: it starts at 0, its offsets do not
// fall and stay within the text, every format index names a record, and the terminator sits at
// text size + 2.
void gal_fix_run_list(memory_ref runs, int64_t format_count, int64_t text_size);
// Keeps the links of a list within the text; its last record, the terminator (made when the list
// is empty), moves to text size + 2.
void gal_fix_link_list(memory_ref links, int64_t text_size);
// Turns a block's text as read (bytes) into 16-bit text: text that starts with a byte-order mark
// loses it (byte-swapped when the mark is reversed), other text is 8-bit and is converted run by
// run through each style's bytes-to-Unicode procedure. Text already 16-bit is left as it is.
void gal_convert_block_text(galley_rec* doc, text_block* block);

// ---- Selection --------------------------------------------------------------------------------
//
// The selection list holds two points per range, start point first; a range count of 0 is an
// insertion point, one pair whose points share an offset. The list always holds exactly
// 2 x max(count, 1) points.

// Flags of a selection point (the stale flag 0x0001 is gal_select_stale).
inline constexpr uint16_t gal_select_line_end = 0x0002;     // at a segment boundary the caret ends the previous line
inline constexpr uint16_t gal_select_vertical = 0x0004;     // column selection
inline constexpr uint16_t gal_select_vertical_alt = 0x0008; // column selection made with the 0x80 modifier
inline constexpr uint16_t gal_select_unit_end = 0x0010;     // the end was extended to a unit
inline constexpr uint16_t gal_select_tracking = 0x0020;     // in text whose style tracks clicks
inline constexpr uint16_t gal_select_past_end = 0x0040;     // the requested offset was clipped to the text end
inline constexpr uint16_t gal_select_backward = 0x0100;     // the last move went backward
inline constexpr uint16_t gal_select_forward = 0x0200;      // the last move went forward
inline constexpr uint16_t gal_select_direction = 0x0F00;

// Modifiers of gal_set_selection.
inline constexpr int16_t gal_mod_keep_caret_unit = 0x0001;
inline constexpr int16_t gal_mod_word = 0x0002;
inline constexpr int16_t gal_mod_paragraph = 0x0004;
inline constexpr int16_t gal_mod_line = 0x0008;
inline constexpr int16_t gal_mod_style_run = 0x0040;
inline constexpr int16_t gal_mod_wide_unit = 0x0080;
inline constexpr int16_t gal_mod_add_range = 0x0020;
inline constexpr int16_t gal_mod_keep_anchor = 0x4000;

// The state bit that keeps the default cursor hook from drawing.
inline constexpr int64_t gal_state_no_cursor = 0x2000000;

// One range of a pair list: two offsets.
struct gal_select_pair {
    int64_t start;
    int64_t end;
};
static_assert(sizeof(gal_select_pair) == 16);

// UTF-16 classes the selection keeps carets out of.
inline bool gal_is_high_surrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool gal_is_low_surrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }
inline bool gal_is_joiner(char16_t c) { return c == 0x200C || c == 0x200D; }
inline bool gal_is_symbol_block(char16_t c) { return c >= 0x2000 && c <= 0x2BFF; }
inline bool gal_is_variation_selector(char16_t c) { return c >= 0xFE00 && c <= 0xFE0F; }
inline char32_t gal_surrogate_code_point(char16_t high, char16_t low)
{
    return char32_t(high - 0xD800) * 1024 + char32_t(low - 0xDC00) + 0x10000;
}

void gal_set_selection(memory_ref doc, int64_t start, int64_t end, int16_t modifiers, int16_t draw_mode);
void gal_extend_selection(memory_ref doc, int64_t delta, int16_t modifiers, int16_t draw_mode);
void gal_get_selection(memory_ref doc, int64_t* start, int64_t* end, int64_t* past_end, int64_t* deferred);
void gal_get_selection_range(memory_ref doc, int64_t* start, int64_t* end);
int64_t gal_selection_count(memory_ref doc);
// Pairs are gal_select_pair records, each offset base + value; nothing happens for a null list.
void gal_set_selection_ranges(memory_ref doc, memory_ref pairs, int64_t base, int64_t draw);
// A new list of gal_select_pair records, smaller offset first: one per range, one for an
// insertion point. With flags bit 0x1 an insertion point gives an empty list.
memory_ref gal_selection_ranges(memory_ref doc, int64_t flags);
// Moves every selection end that lies in hidden text to the end of that text and merges the
// ranges that then meet (after hidden text has been turned off from view).
void gal_select_out_of_hidden(memory_ref doc);
// The highlight shape of a pair, of a pair list, or of the selection, less the scroll position;
// 1 when it is not empty.
int64_t gal_selection_shape(memory_ref doc, const gal_select_pair* pair, memory_ref pairs, memory_ref shape);
void gal_set_insertion_point(galley_rec* doc, int64_t offset);
void gal_invalidate_selection(galley_rec* doc, bool hide);
void gal_locate_select(galley_rec* doc, t_select* point);
// Moves *line_index to its line's first point_start; start and end are block-relative. Answers
// the line's point_start count, or 1 at the end of the text (start and end both the offset).
int64_t gal_line_segment_range(galley_rec* doc, text_block* block, int64_t* line_index, int64_t* start,
    int64_t* end);
// Moves the point's offset out of a cluster (and out of hidden text); answers whether it moved.
int64_t gal_adjust_to_cluster(galley_rec* doc, t_select* point);
// Steps over low surrogates, joiners with what they join, and variation selectors; answers
// whether the offset moved.
int64_t gal_skip_joiners(const char16_t* text, int64_t* offset, int64_t step, int64_t length);
void gal_unit_bounds(galley_rec* doc, int64_t modifiers, int64_t offset, int64_t* start, int64_t* end,
    bool leading);
// The last pair (the first for an insertion point), with the selection list locked.
t_select* gal_last_select_pair(galley_rec* doc);
// Selects line (paragraph) n from 1 as gal_line_range (gal_paragraph_range) gives it, its end
// moved by `extra` (1 takes in the line's last character).
void gal_select_line(memory_ref doc, int64_t line, int16_t modifiers, int16_t draw_mode, int64_t extra);
void gal_select_paragraph(memory_ref doc, int64_t paragraph, int16_t modifiers, int16_t draw_mode, int64_t extra);
// The default highlight-region hook (slot 6).
void gal_highlight_region(galley_rec* doc, t_select* list, int64_t pair_count, memory_ref shape);
void gal_highlight_shape(galley_rec* doc, t_select* list, int64_t count, memory_ref shape);
void gal_rebuild_highlight(galley_rec* doc);

// ---- Embedded objects -------------------------------------------------------------------------
//
// An object sits in the text as the two characters '[' ']' of a format whose embed_object is the
// object's record (a memory_ref of one gal_embed_rec). Only formats that carry the object
// procedures of this section are taken to hold an object: a number that a file left in
// embed_object or embed_entry is never followed or called.

// The low 16 bits of type_flags are the type; the bits above are these flags.
inline constexpr int64_t gal_embed_type_mask = 0xFFFF;
inline constexpr int64_t gal_embed_line_sized = 0x10000;
inline constexpr int64_t gal_embed_text_like = 0x20000;
inline constexpr int64_t gal_embed_keep = 0x40000;
inline constexpr int64_t gal_embed_copy_record = 0x80000;
inline constexpr int64_t gal_embed_like_picture = 0x100000;
inline constexpr int64_t gal_embed_activates = 0x2000000;
inline constexpr int64_t gal_embed_text_class = 0x4000000;
inline constexpr int64_t gal_embed_obj_label = 0x8000000;
inline constexpr int64_t gal_embed_share = 0x10000000;

inline constexpr int16_t gal_embed_record_version = 13;
// The type the application uses: a data block copied into the record.
inline constexpr int64_t gal_embed_data_block = 12;
// The descent the application gives its objects: 21 percent of the height (16.16).
inline constexpr int64_t gal_embed_app_descent = 0x150000;
inline constexpr int64_t gal_embed_file_key = 20;
// Units of the label area of text-like objects.
inline constexpr int gal_embed_label_units = 44;

// Callback verbs.
inline constexpr int64_t gal_embed_connected = 0;
inline constexpr int64_t gal_embed_draw_verb = 1;
inline constexpr int64_t gal_embed_measure_verb = 2;
inline constexpr int64_t gal_embed_inserted = 3;
inline constexpr int64_t gal_embed_text_length = 4;
inline constexpr int64_t gal_embed_clicked = 5;
inline constexpr int64_t gal_embed_deactivate = 6;
inline constexpr int64_t gal_embed_activate = 7;
inline constexpr int64_t gal_embed_mouse_down = 8;
inline constexpr int64_t gal_embed_mouse_still = 9;
inline constexpr int64_t gal_embed_mouse_up = 10;
inline constexpr int64_t gal_embed_double_click = 11;
inline constexpr int64_t gal_embed_dispose_data = 12;
inline constexpr int64_t gal_embed_copy_data = 13;
inline constexpr int64_t gal_embed_save = 14;
inline constexpr int64_t gal_embed_read = 15;

// Parameter 1 of verb 1: the object's rectangle in window co_ordinates (extras and scale applied)
// and its scaled width, height and descent. Parameter 2 is the draw_points of the run.
struct gal_embed_draw {
    rectangle rect;
    int64_t width;
    int64_t height;
    int64_t descent;
};

// Parameter 1 of verb 2: the run being measured.
struct gal_embed_measure {
    const char16_t* text;
    int64_t length;
    float* positions;
    uint16_t* types;
};

// The border descriptor in a record's border bytes.
struct gal_embed_border {
    int16_t kind;       // 0 none, 1 frame, 2 top, 3 bottom, 4 left, 5 right
    int16_t sub_kind;   // 1: the pen size is 4 times the given one; 4: a second frame inside
    int16_t pen_size;
    int16_t count;
    int64_t value;
};
static_assert(sizeof(gal_embed_border) == 16);

// The picture descriptor kept in the label area of picture types; saved and restored, never read.
struct gal_picture_descriptor {
    int16_t values1[2];
    int32_t pad0;
    int64_t values2[2];
    rectangle frame;
    int64_t value3;
    int16_t values4[5];
    int16_t value5;
};
static_assert(sizeof(gal_picture_descriptor) <= 88);

// The header of a polygon (type 6 data, shape kind 4): width, height, a value and the point count,
// then that many co_ordinates. The header of a shape list (type 10 data) is its width and height,
// two values and the shape count, then the shapes, each a gal_shape_header and its extra bytes.
struct gal_polygon_header {
    int16_t width;
    int16_t height;
    int16_t value;
    int16_t count;
};
struct gal_shape_list_header {
    int16_t width;
    int16_t height;
    int16_t values[2];
    int16_t count;
    int16_t pad0[3];
};
struct gal_shape_header {
    int16_t kind;
    int16_t flags;
    int32_t pad0;
    int64_t value;
    int64_t length;     // 56 plus the extra bytes that follow
    rectangle rect;
};
static_assert(sizeof(gal_shape_header) == 56);
// The header of a pixel map (type 5 data): 86 bytes before the pixels.
inline constexpr int64_t gal_pixel_map_header_bytes = 86;

// Records and borders.
memory_ref gal_new_embed_ref(memory_manager* manager, int64_t type, const void* data, int64_t data_value,
    int64_t flags, int64_t descent_spec, int64_t refcon, bool keep);
void gal_dispose_embed_ref(memory_ref object);
void gal_set_embed_border(memory_ref object, int64_t kind, int64_t sub_kind, const int64_t* value, int64_t pen_size);
// The round(height x spec / 100) descent of a non-negative 16.16 percentage, or round(-spec / 65536).
int64_t gal_embed_descent(int64_t height, int64_t spec);
// "Obj", "Meta", "bmp", "ddbmp" or "Unkn" for the types drawn with a frame and a label; null for
// the others.
const char16_t* gal_embed_type_label(int64_t type_flags);

// The default callback: draws, selects and frees the built-in types.
int64_t gal_default_embed_callback(galley_rec* doc, gal_embed_rec* object, int64_t type, int64_t verb,
    int64_t style_refcon, int64_t param1, int64_t param2);
// Draws the record's border descriptor around the rectangle into the current port.
void gal_draw_embed_border(galley_rec* doc, const gal_embed_rec* object, const rectangle* rect);

// Inserting and applying.
int64_t gal_insert_embed_ref(memory_ref doc, memory_ref object, int64_t position, int64_t slot21,
    gal_embed_callback callback, int64_t style_refcon, int16_t draw_mode);
int64_t gal_set_embed_style(memory_ref doc, const gal_select_pair* range, memory_ref object, int64_t slot21,
    gal_embed_callback callback, int64_t style_refcon, int16_t draw_mode);

// Queries. Ranges as in the format operations: null is the document's selection.
int64_t gal_count_embeds(memory_ref doc, const gal_select_pair* range);
memory_ref gal_get_embed_ref(memory_ref doc, const gal_select_pair* range, int64_t n, int64_t* offset_out,
    style_info* format_out);
// The first object of the range that starts at or after `from` (not one that starts before and
// reaches in), in one walk that stops there; null when there is none.
memory_ref gal_first_embed_ref(memory_ref doc, const gal_select_pair* range, int64_t from, int64_t* offset_out,
    style_info* format_out);
memory_ref gal_find_embed_ref(memory_ref doc, int64_t* offset, int64_t refcon, int64_t refcon_mask);
memory_ref gal_embed_at_point(memory_ref doc, const co_ordinate* point, int64_t* offset_out, style_info* format_out,
    bool notify);
int64_t gal_embed_index(memory_ref doc, const style_info* format);
memory_ref gal_embed_by_id(memory_ref doc, int64_t embed_id);
memory_ref gal_embed_by_refcon(memory_ref doc, int64_t embed_refcon);
int64_t gal_embed_info(memory_ref doc, int64_t n, const gal_select_pair* range, rectangle* rect_out,
    int16_t* descent_out, co_ordinate* drawing_offset_out);
void gal_set_embed_bounds(memory_ref doc, memory_ref object, int64_t offset, const rectangle* size,
    const int64_t* descent, int16_t draw_mode);
void gal_set_nth_embed_bounds(memory_ref doc, int64_t n, const gal_select_pair* range, const rectangle* size,
    const int64_t* descent, int16_t draw_mode);
// Answers 0 when the offset holds no object.
int64_t gal_get_char_rect(memory_ref doc, memory_ref object, int64_t offset, rectangle* out);
// The object record a format stands for, or null when the format carries no object procedures.
memory_ref gal_format_embed(const style_info* format);

// The procedures of object formats.
void gal_embed_init_proc(galley_rec* doc, style_info* style, font_rec* font);
int64_t gal_embed_measure_proc(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t length,
    int64_t extra_width, float* positions, uint16_t* types, int64_t verb, int64_t offset, int64_t scale_verb,
    int64_t call_order);
void gal_embed_draw_proc(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t start, int64_t length,
    draw_points* points, int64_t extra_width, int16_t draw_mode);
void gal_embed_duplicate_proc(galley_rec* source, galley_rec* target, int64_t reason, memory_ref list,
    style_info* record);
void gal_embed_delete_proc(galley_rec* doc, engine_globals* globals, int64_t verb, memory_ref list,
    style_info* record);
int64_t gal_embed_track_proc(galley_rec* doc, style_info* style, const co_ordinate* point, int64_t verb);
int64_t gal_embed_first_insert_proc(galley_rec* doc, style_info* style);
int64_t gal_embed_clear_insert_proc(galley_rec* doc, style_info* style);
int64_t gal_embed_char_info_proc(galley_rec* doc, style_walk* walk, const char16_t* text, int64_t doc_offset,
    int64_t start, int64_t end, int64_t index, int64_t mask);
void gal_embed_activate_proc(galley_rec* doc, style_info* style, int64_t activate);

// Shape and region recording of a port: a list whose first 32-bit value packs the width (high 16
// bits) and height, whose fourth 16-bit unit counts the co_ordinates after the 8-byte header.
void gal_begin_shape_recording(memory_manager* manager, const rectangle* rect, gal_port* port);
memory_ref gal_end_shape_recording(gal_port* port);
void gal_recording_size(memory_ref list, int64_t* width, int64_t* height);
void gal_begin_region_recording(memory_manager* manager, const rectangle* rect, gal_port* port);
memory_ref gal_end_region_recording(gal_port* port);
void gal_region_size(memory_ref list, int64_t* width, int64_t* height);
// Frames a rectangle, or draws a segment, in the current port (recorded when the port records).
void gal_port_frame_rect(galley_rec* doc, const rectangle* rect);
void gal_port_segment(galley_rec* doc, const co_ordinate* from, const co_ordinate* to);

// Pixel maps.
void gal_new_pixel_map(gal_port* port, const rectangle* rect, int64_t depth, const void* colors, int64_t value,
    int64_t fill, memory_ref out);
int64_t gal_pixel_map_row_bytes(int64_t depth, int64_t width);
void gal_unpack_pixel_map(gal_pack_state* state, memory_ref map, memory_ref colors);

// The file's key 20: registering, reading and writing.
void gal_init_embeds(engine_globals* globals, gal_embed_callback callback, gal_embed_read_notify notify);
int64_t gal_read_embed(galley_rec* doc, int64_t key, memory_ref data, int64_t* extra, void* extra_record,
    int64_t* length);
int64_t gal_save_doc_parts(memory_ref doc, gal_file_proc write_proc, gal_file_proc header_proc, int64_t* position,
    void* file);
int64_t gal_save_embed_chain(memory_ref doc, memory_ref object, int64_t extra, gal_file_proc write_proc,
    gal_file_proc header_proc, int64_t* position, void* file);
// The number that stands for an object in a file of the document, in its key-20 block and in the
// embed_object of its formats: its place among the objects the document's formats hold, each
// counted once in the order of the formats, plus one; 0 for an object no format holds. Neither
// an address nor anything else the process's memory decides, so a document writes the same
// bytes whatever was allocated or read before.
int64_t gal_embed_file_number(galley_rec* doc, memory_ref object);
// After the last block of a read: every format that still names an object no key-20 block
// reconnected becomes plain text. Runs before class bit 0x200000 is cleared.
void gal_finish_embeds(galley_rec* doc);

// ---- Caret, highlight and idle ---------------------------------------------------------------

// Attribute bits of activation and the caret.
inline constexpr int64_t gal_attr_no_caret = 0x8;
inline constexpr int64_t gal_attr_inactive1 = 0x10000;
inline constexpr int64_t gal_attr_inactive2 = 0x20000;
inline constexpr int64_t gal_attr_guest_port = 0x80000;

// Cursor-hook verbs.
inline constexpr int16_t gal_cursor_toggle = 1;
inline constexpr int16_t gal_cursor_tick = 2;
inline constexpr int16_t gal_cursor_show = 3;
inline constexpr int16_t gal_cursor_hide = 4;
inline constexpr int16_t gal_cursor_deactivate = 5;
inline constexpr int16_t gal_cursor_activate = 6;
inline constexpr int16_t gal_cursor_redraw = 7;
inline constexpr int16_t gal_cursor_place = 8;
inline constexpr int16_t gal_cursor_compute = 9;

// The tick count of 1/60 s that the caret blinks by; the default source reads the core's
// monotonic clock. Answers the previous source (null for the default); null restores it.
using gal_tick_source = uint64_t (*)();
gal_tick_source gal_set_tick_source(gal_tick_source source);
uint64_t gal_tick_count();

int64_t gal_idle(memory_ref doc);
void gal_draw_cursor(memory_ref doc, int16_t verb);
int64_t gal_is_blink_on(memory_ref doc);
void gal_set_hilite_state(memory_ref doc, int64_t first_verb, int64_t second_verb, bool draw);
void gal_get_hilite_state(memory_ref doc, int64_t* first, int64_t* second);
int64_t gal_caret_rect(memory_ref doc, int64_t offset, rectangle* out);
void gal_hide_selection(galley_rec* doc, bool port);
void gal_hide_if_shown(galley_rec* doc, bool flag);
int64_t gal_selection_shown(galley_rec* doc);
void gal_show_selection(galley_rec* doc, int16_t verb);
void gal_call_style_procs(galley_rec* doc, void* data, int64_t value, int64_t start, int64_t length, int64_t verb,
    int64_t first_hilite_verb, int64_t second_hilite_verb, int64_t draw);

// ---- Highlight and caret drawing -------------------------------------------------------------

// The process-wide highlight colours: null leaves a colour unset.
void gal_set_hilite_colors(const gal_rgba* fill, const gal_rgba* stroke, double width);
void gal_set_hilite_fill(const gal_rgba* fill);
void gal_set_hilite_stroke(const gal_rgba* stroke);
void gal_set_hilite_width(double width);
// Null while unset.
const gal_rgba* gal_get_hilite_fill();
const gal_rgba* gal_get_hilite_stroke();
double gal_get_hilite_width();
// The default highlight drawer (slot 7), cursor hook (slot 10) and idle hook (slot 11).
void gal_draw_selection_hilite(galley_rec* doc, memory_ref shape);
void gal_cursor_proc(galley_rec* doc, t_select* selection, int16_t verb);
void gal_draw_caret(galley_rec* doc, t_select* selection, int16_t verb);
void gal_idle_proc(galley_rec* doc, int64_t verb);
int64_t gal_blink_due(galley_rec* doc);
// The process-wide blink phase (toggled whenever a blink falls due).
int64_t gal_blink_phase();

// ---- Scrolling, clip regions and port accessors ----------------------------------------------
//
// The scroll origin moves over the laid-out text while the visible area stays put. Verbs (one
// per direction): 0 none, 1 unit, 2 page, 3 home, 4 end; a positive verb moves toward the start
// (the origin decreases), a negative one toward the end; amounts follow the same sign rule (new
// origin = origin - amount). Scroll-bar copies are kept in 64 bits, so that a tall document
// reports a change only when a value changed.
//
// Regions are shapes (record 0 the bounds) whose rectangles do not overlap.

// Document-info flag: the caret stays at its place in the view while the text scrolls.
inline constexpr int64_t gal_info_caret_follows = 0x400;
// The state bits gal_state_no_h_autoscroll and gal_state_no_v_autoscroll also keep scrolling to
// the selection from moving in their direction.
// The port's change bit of a scroll being drawn.
inline constexpr int64_t gal_port_scrolled = 0x10;

inline constexpr int64_t gal_scroll_unit = 1;
inline constexpr int64_t gal_scroll_page = 2;
inline constexpr int64_t gal_scroll_home = 3;
inline constexpr int64_t gal_scroll_end = 4;

// The 16-bit form of a rectangle.
struct short_rect {
    int16_t top;
    int16_t left;
    int16_t bottom;
    int16_t right;
};
static_assert(sizeof(short_rect) == 8);

void gal_set_scroll_values(memory_ref doc, int16_t h_unit, int16_t v_unit, int16_t h_extra, int16_t v_extra);
void gal_get_scroll_values(memory_ref doc, int16_t* h_unit, int16_t* v_unit, int16_t* h_extra, int16_t* v_extra);
// n of 2 or more aligns positions to multiples of 2 to the n - 1; smaller n leave a direction alone.
void gal_set_scroll_granularity(memory_ref doc, int64_t h, int64_t v);
void gal_get_scroll_granularity(memory_ref doc, int64_t* h, int64_t* v);
void gal_max_scroll(galley_rec* doc, int64_t* h, int64_t* v);
// Answers 1 when any value given out differs from the one reported before.
int64_t gal_get_scroll_bars(memory_ref doc, int64_t* h_value, int64_t* v_value, int64_t* h_max, int64_t* v_max);
void gal_set_scroll_bars(memory_ref doc, int64_t h_value, int64_t v_value, bool align, int16_t draw_mode);
void gal_scroll(memory_ref doc, int64_t h_verb, int64_t v_verb, int16_t draw_mode);
void gal_scroll_pixels(memory_ref doc, int64_t h, int64_t v, int16_t draw_mode);
// The amounts gal_scroll would apply (previous minus new origin), without drawing; the origin
// stays moved only with keep.
void gal_scroll_amount(memory_ref doc, int64_t h_verb, int64_t v_verb, bool keep, bool move_visible, int64_t* h_out,
    int64_t* v_out);
// Scrolls until the caret rectangle of the offset is visible; non-zero when it scrolled.
int64_t gal_scroll_to_view(memory_ref doc, int64_t offset, int64_t h_margin, int64_t v_margin, bool align,
    int16_t draw_mode);
int64_t gal_clamp_scroll(memory_ref doc, int16_t draw_mode);
void gal_get_scroll_origin(memory_ref doc, co_ordinate* out);
void gal_last_scroll_delta(memory_ref doc, int64_t* h, int64_t* v);
void gal_draw_scrolled_strips(memory_ref doc, int64_t h, int64_t v, const co_ordinate* offset, const co_ordinate* origin,
    int16_t draw_mode);
void gal_track_visible_area(memory_ref doc, const co_ordinate* offset, const co_ordinate* origin);
// The port's answer for a scroll of the amounts; the caller disposes of it (null for no amount).
memory_ref gal_scroll_region(memory_ref doc, int64_t h, int64_t v);
// The default auto-scroll hook (slot 15).
void gal_auto_scroll(galley_rec* doc, int64_t h_verb, int64_t v_verb, int16_t draw_mode, co_ordinate* point);

// Adds the shape's rectangles, cut to the clip (none: no cut), moved by (h, v) or scaled and moved
// when a scale is given, and inset, to the region.
void gal_shape_region(memory_ref shape, int64_t h, int64_t v, const scale_record* scale, int64_t inset,
    const rectangle* clip, memory_ref region);
void gal_page_region(galley_rec* doc, const scale_record* scale, memory_ref region);
// Cuts the region to the page rectangle (moved by the offset) less the insets hook 30 gives for
// the rectangle number.
void gal_page_insets_region(galley_rec* doc, const rectangle* rect, const scale_record* scale,
    const co_ordinate* offset, int64_t rect_number, memory_ref region);
// 1 when the region is empty.
int64_t gal_exclusion_region(galley_rec* doc, const scale_record* scale, memory_ref region);
int64_t gal_areas_changed(galley_rec* doc, bool remember);

void gal_long_rect_to_short(const rectangle* rect, const co_ordinate* offset, short_rect* out);
void gal_short_rect_to_long(const short_rect* rect, rectangle* out);
void gal_scale_short_rect(const scale_record* scale, short_rect* rect);

color_value gal_set_page_color(memory_ref doc, const color_value* color);
color_value gal_get_page_color(memory_ref doc);
int64_t gal_port_resolution(const gal_port* port);
gal_context* gal_set_port_context(memory_ref doc, gal_context* context);
void gal_put_port_context(memory_ref doc, gal_context* context);
int64_t gal_with_context(memory_ref doc, gal_context* context, const rectangle* rect);
int64_t gal_set_port_proc(memory_ref doc, int64_t value);
int64_t gal_get_port_proc(memory_ref doc);
double gal_selection_point_h(galley_rec* doc, text_block* block, t_select* point, rectangle* line_out,
    int64_t* descent_out);

// ---- Keyboard navigation -------------------------------------------------------------------------

inline constexpr int64_t gal_arrow_extend = 0x8000;
inline constexpr int64_t gal_arrow_doc_start = 0;
inline constexpr int64_t gal_arrow_doc_end = 1;
inline constexpr int64_t gal_arrow_line_start = 2;
inline constexpr int64_t gal_arrow_line_end = 3;
inline constexpr int64_t gal_arrow_next_word = 4;
inline constexpr int64_t gal_arrow_prev_word = 5;

void gal_do_arrow_key(memory_ref doc, int64_t verb, int16_t draw_mode);
// The caret (or the moving end) to the line above (direction bit 0x8000) or below.
void gal_arrow_line(memory_ref doc, int16_t modifiers, int64_t direction);

// ---- Mouse selection and hit-testing ----------------------------------------------------------

// Mouse verbs of gal_mouse_select.
inline constexpr int64_t gal_mouse_down = 0;
inline constexpr int64_t gal_mouse_drag = 1;
inline constexpr int64_t gal_mouse_up = 2;

// Mouse modifiers beside those of gal_set_selection: 0x0001 extends (the end nearer the point
// moves), 0x0010 selects a column, 0x0100 hit-tests the character under the point.
inline constexpr int16_t gal_mouse_extend = 0x0001;
inline constexpr int16_t gal_mouse_vertical = 0x0010;
inline constexpr int16_t gal_mouse_char_under = 0x0100;

// Flags of the point-to-selection hook: 0x1 takes the character under the point instead of the
// nearest edge, 0x2 leaves the offset inside a cluster.
inline constexpr int64_t gal_hit_char_under = 0x1;
inline constexpr int64_t gal_hit_keep_cluster = 0x2;

// State bits of mouse tracking: a press is being tracked (typed keys wait), and no horizontal or
// vertical auto-scroll.
inline constexpr int64_t gal_state_mouse_tracking = 0x40000;
inline constexpr int64_t gal_state_no_h_autoscroll = 0x80000;
inline constexpr int64_t gal_state_no_v_autoscroll = 0x100000;

// Bits of gal_point_location.
inline constexpr int64_t gal_loc_visible = 0x0001;
inline constexpr int64_t gal_loc_page = 0x0002;
inline constexpr int64_t gal_loc_exclusion = 0x0004;
inline constexpr int64_t gal_loc_above_text_bottom = 0x0008;
inline constexpr int64_t gal_loc_page_gap = 0x0010;
inline constexpr int64_t gal_loc_left = 0x0020;
inline constexpr int64_t gal_loc_right = 0x0040;
inline constexpr int64_t gal_loc_above = 0x0080;
inline constexpr int64_t gal_loc_below = 0x0100;
inline constexpr int64_t gal_loc_source_link = 0x0200;
inline constexpr int64_t gal_loc_target_link = 0x0400;

// Down, drag (button still down) and up at a window point; answers what a click-tracking style or
// a link procedure answered when one handled the click, else 0. Drags outside the visible area
// scroll through hook 15 when auto_scroll is set. A click-tracking style's track_ctl procedure
// gets a copy of the style whose user_var.refcon carries track_data.
int64_t gal_mouse_select(memory_ref doc, const co_ordinate* point, int64_t verb, int16_t modifiers, void* track_data,
    bool auto_scroll);
// The default point-to-selection hook (slot 12): the selection point nearest a document point.
void gal_point_to_select(galley_rec* doc, const co_ordinate* point, int64_t flags, t_select* out);
// A window point as a document point: unscaled by the port's scale, the scroll position and the
// extra offset (when given) added, the port origin taken off.
void gal_window_to_doc(memory_ref doc, const co_ordinate* point, const co_ordinate* extra, co_ordinate* out);
// The 1-based page rectangle that holds a window point, 0 for none; *flags gains
// gal_loc_page_gap for a point between two repeated pages.
int64_t gal_page_rect_at_point(memory_ref doc, const co_ordinate* point, const co_ordinate* extra, int64_t* flags);
int64_t gal_point_location(memory_ref doc, const co_ordinate* point, const co_ordinate* extra);
// The bounds of the lines a range covers (a pair, or every pair of a list when pair is null) from
// the caret place of its start to that of its end; answers the descent of the line segment
// holding the first start, 0 when there is no range.
int64_t gal_range_rect(memory_ref doc, const gal_select_pair* pair, memory_ref pairs, bool scroll, bool scale,
    rectangle* out);
// Fills pairs (gal_select_pair records) with the text ranges of the lines a shape meets.
void gal_shape_to_ranges(memory_ref doc, memory_ref shape, memory_ref pairs);

// ---- Fonts of the selection ------------------------------------------------------------------

int64_t gal_get_font_info(memory_ref doc, memory_ref ranges, int64_t accumulate, font_rec* font, font_rec* mask);
void gal_set_font_info(memory_ref doc, memory_ref ranges, const font_rec* font, const font_rec* mask,
    int16_t draw_mode);
void gal_set_font_and_style(memory_ref doc, memory_ref ranges, const style_info* style, const style_info* style_mask,
    const font_rec* font, const font_rec* font_mask, int16_t draw_mode);
memory_ref gal_get_font_list(memory_ref doc);
void gal_get_font_record(memory_ref doc, int64_t index, font_rec* buffer);
int64_t gal_find_font_in(memory_ref source, memory_ref target, int64_t index);
int64_t gal_copy_font_to(memory_ref source, memory_ref target, int64_t index);

// ---- Applying formats and style sheets ----------------------------------------------------
//
// A selection argument is an explicit range (its ends in either order) or null for the document's
// current selection. Draw modes as in document drawing, 1 drawn as 5 and 0 drawing nothing. The
// writers answer the number of runs that changed (0 when nothing did).

// State bit of the document while a style sheet is applied by number.
inline constexpr int64_t gal_state_applying_sheet = 0x100;
// Attribute bit of the document set once a format change changed runs.
inline constexpr int64_t gal_attr_formats_changed = 0x400;

// Find-or-add reasons of the formats made here.
inline constexpr int64_t gal_reason_typing = 7;
inline constexpr int64_t gal_reason_sheet = 8;
inline constexpr int64_t gal_reason_change = 9;

// The largest style-sheet id: ids are kept as 16-bit values.
inline constexpr int64_t gal_max_sheet_id = 32767;

// Flags of gal_format_ranges.
inline constexpr int64_t gal_ranges_whole_pars = 0x1;
inline constexpr int64_t gal_ranges_trim = 0x2;

// The ranges a format operation works on, as a new list of gal_select_pair records sorted by
// start that neither overlap nor run backwards; null (no list) when whole paragraphs are not
// asked for, the selection is an insertion point and no non-empty explicit range is given.
memory_ref gal_format_ranges(galley_rec* doc, const gal_select_pair* range, int64_t flags);

// Calls per_run(change, run, i) for every run meeting [start, end), i from 0; an empty range
// meets the run holding start.
using gal_collect_proc = void (*)(gal_format_change* change, style_run* run, int64_t i);
void gal_collect_runs(memory_ref run_list, gal_format_change* change, gal_collect_proc per_run, int64_t start,
    int64_t end);
// Disposes of the ranges, tidies the runs, invalidates (when asked) and draws the changed text;
// answers the number of changed runs.
int64_t gal_finish_change(galley_rec* doc, gal_format_change* change, memory_ref ranges, bool invalidate,
    int16_t draw_mode);
// The per-run procedures of the writers: a character format, a paragraph format, class bits, and
// the tab list of the change (its tab_list of tab_rec, tab_flags of longs or null, tab_count).
int64_t gal_style_change_proc(gal_format_change* change, style_run* run);
int64_t gal_par_change_proc(gal_format_change* change, style_run* run);
int64_t gal_class_change_proc(gal_format_change* change, style_run* run);
int64_t gal_apply_tabs(gal_format_change* change, style_run* run);

// The three indents of a paragraph format, or the mask of them (non-zero = applies / common).
struct gal_indents {
    int64_t left_indent;
    int64_t right_indent;
    int64_t first_indent;
};

// Reading. Mode 0 answers the format common to the selection with a mask of the common units;
// another mode compares the caller's value and masks the units found anywhere in it. Both answer
// the offset of the first range start.
int64_t gal_get_style_info(memory_ref doc, const gal_select_pair* range, int64_t mode, style_info* value,
    style_info* mask);
int64_t gal_get_par_info(memory_ref doc, const gal_select_pair* range, int64_t mode, par_info* value, par_info* mask);
// left_out and right_out (either may be null) get the edges of the page rectangle at the selection.
void gal_get_indents(memory_ref doc, const gal_select_pair* range, gal_indents* indents_out, gal_indents* mask_out,
    int64_t* left_out, int64_t* right_out);
// The page area's rectangle of the page holding the display line of offset (shift -1: the first
// page), moved right by a non-negative shift.
void gal_page_rect_at(galley_rec* doc, int64_t offset, int64_t shift, rectangle* out);
int64_t gal_par_text_width(memory_ref doc, int64_t offset);
// The tab stops of the selection's paragraphs, one per position in order of first appearance, into
// tabs_out (tab_rec, resized); common_out (longs, resized, or null) -1 for a tab every paragraph
// with tabs has exactly, else 0; tab_base_out (or null) where tab positions count from.
void gal_get_selection_runs(memory_ref doc, const gal_select_pair* range, memory_ref tabs_out, memory_ref common_out,
    int64_t* tab_base_out);
// The selection's font name, length-prefixed into 65 units; answers whether it is common.
int64_t gal_get_font_name(memory_ref doc, char16_t* name_out);
// The selection's text or background colour; answers whether red, green and blue are common.
int64_t gal_get_text_color(memory_ref doc, gal_rgba* out);
int64_t gal_get_back_color(memory_ref doc, gal_rgba* out);
void gal_get_style_bits(memory_ref doc, int64_t* bits_out, int64_t* common_out);
// The selection's point size in whole points; answers whether it is common.
int64_t gal_get_point_size(memory_ref doc, int64_t* size_out);
int64_t gal_get_tab_base(memory_ref doc);
void gal_set_tab_base(memory_ref doc, int64_t base);

// Writing.
int64_t gal_set_style_info(memory_ref doc, const gal_select_pair* range, const style_info* value,
    const style_info* mask, int16_t draw_mode);
int64_t gal_set_par_info(memory_ref doc, const gal_select_pair* range, const par_info* value, const par_info* mask,
    int16_t draw_mode);
// Building a document paragraph by paragraph: appends text (a paragraph with its paragraph end,
// or the last one without) at the end of the text with a paragraph format and, when given, a
// character format, in a time that does not grow with the text. Nothing is drawn; the lines are
// laid out when next needed. Answers the offset where the text went. Without text, the paragraph
// format goes to the empty paragraph at the end (of an empty text, or one that ends with a
// paragraph end), whose former record is then left as gal_set_par_info there leaves it; any
// other paragraph is left as it is.
int64_t gal_append_paragraph(memory_ref doc, const char16_t* text, int64_t length, const par_info* par,
    const style_info* style);
// The same for text that holds paragraph ends (a paragraph end, then the text of the paragraph
// after it): the text goes in at the end in one insertion, its characters formatted as an
// insertion at the end formats them, and the paragraph format goes to the paragraph that holds
// the new end, the last one, as gal_append_paragraph without text would have given it to that
// paragraph while it was empty. Answers the offset where the text went.
int64_t gal_append_new_paragraph(memory_ref doc, const char16_t* text, int64_t length, const par_info* par);
int64_t gal_set_indents(memory_ref doc, const gal_select_pair* range, const gal_indents* indents,
    const gal_indents* mask, int16_t draw_mode);
int64_t gal_set_class_bits(memory_ref doc, const gal_select_pair* range, int64_t and_mask, int64_t or_bits,
    int16_t draw_mode);
// The name is zero-terminated; at most 63 characters are kept.
void gal_set_font_name(memory_ref doc, const char16_t* name, const gal_select_pair* range, int16_t draw_mode);
int64_t gal_set_text_color(memory_ref doc, const gal_rgba* color, const gal_select_pair* range, int16_t draw_mode);
int64_t gal_set_back_color(memory_ref doc, const gal_rgba* color, const gal_select_pair* range, int16_t draw_mode);
int64_t gal_set_point_size(memory_ref doc, int64_t points, const gal_select_pair* range, int16_t draw_mode);
// Slot k follows bit k: set_bits toggles the slots it names over the selection, mask_bits says
// which slots are written; set_bits 0 with mask_bits -1 makes the text plain.
int64_t gal_set_style_bits(memory_ref doc, int64_t set_bits, int64_t mask_bits, const gal_select_pair* range,
    int16_t draw_mode);
int64_t gal_set_tab(memory_ref doc, const gal_select_pair* range, const tab_rec* tab, int16_t draw_mode);
// tabs: tab_rec records (at most 32 used); flags: one long per tab, 0 skips it (null: all).
int64_t gal_set_tabs(memory_ref doc, const gal_select_pair* range, memory_ref tabs, memory_ref flags,
    int16_t draw_mode);
// ORs the first long of the n-th state record (four longs each) into the kind of the n-th tab of
// the paragraphs of the first range; the clear form keeps only the low 12 bits of every kind.
int64_t gal_set_tab_state(memory_ref doc, const gal_select_pair* range, memory_ref states, bool invalidate,
    int16_t draw_mode);
int64_t gal_clear_tab_state(memory_ref doc, const gal_select_pair* range, bool invalidate, int16_t draw_mode);
// Every format matching key through the masks gets the procedures and the two user values;
// answers the number of formats that matched.
int64_t gal_set_style_procs(memory_ref doc, const gal_style_hooks* procs, const style_info* key,
    const style_info* mask, const style_info* mask2, uint64_t user_data, int64_t user_id, bool invalidate,
    int16_t draw_mode);
int64_t gal_set_par_procs(memory_ref doc, const gal_par_hooks* procs, const par_info* key, const par_info* mask,
    const par_info* mask2, int64_t user_data, int64_t user_id, bool invalidate, int16_t draw_mode);

// Character style sheets: a definition has a positive id, formats based on sheet n carry -n.
// gal_add_style answers the new id, 0 when every id up to gal_max_sheet_id is taken.
int64_t gal_add_style(memory_ref doc, const style_info* style, const font_rec* font);
// The sheet's definition becomes a plain format and the formats based on it plain ones.
void gal_remove_style(memory_ref doc, int64_t id);
int64_t gal_count_styles(memory_ref doc);
int64_t gal_max_style_id(memory_ref doc);
int64_t gal_find_style_info(memory_ref doc, int64_t id, style_info* buffer);
int64_t gal_get_nth_style(memory_ref doc, int64_t n, style_info* buffer);
void gal_change_style(memory_ref doc, int64_t id, const style_info* style, const font_rec* font, int16_t draw_mode);
int64_t gal_apply_style_number(memory_ref doc, const gal_select_pair* range, int64_t id, int16_t draw_mode);
int64_t gal_get_style_number(memory_ref doc, const gal_select_pair* range, int64_t* id_out);
int64_t gal_find_style_in_list(memory_ref doc, const style_info* key, const style_info* mask_template);

// Paragraph style sheets.
int64_t gal_add_par_style(memory_ref doc, const par_info* par);
void gal_remove_par_style(memory_ref doc, int64_t id);
int64_t gal_count_par_styles(memory_ref doc);
int64_t gal_max_par_style_id(memory_ref doc);
int64_t gal_find_par_info(memory_ref doc, int64_t id, par_info* buffer);
int64_t gal_get_nth_par_style(memory_ref doc, int64_t n, par_info* buffer);
void gal_change_par_style(memory_ref doc, int64_t id, const par_info* par, int16_t draw_mode);
int64_t gal_apply_par_style_number(memory_ref doc, const gal_select_pair* range, int64_t id, int16_t draw_mode);
int64_t gal_get_par_style_number(memory_ref doc, const gal_select_pair* range, int64_t* id_out);
int64_t gal_find_par_style_in_list(memory_ref doc, const par_info* key, const par_info* mask_template);

// Named styles, 1-based, names zero-terminated (at most 63 characters kept).
inline constexpr int64_t gal_named_style_chars = 63;
int64_t gal_add_named_style(memory_ref doc, const char16_t* name, const style_info* style, const font_rec* font,
    const par_info* par);
int64_t gal_set_named_style(memory_ref doc, const char16_t* name, int64_t style_id, int64_t par_id);
int64_t gal_find_named_style(memory_ref doc, const char16_t* name);
void gal_apply_named_style(memory_ref doc, const gal_select_pair* range, int64_t index, int16_t draw_mode);
void gal_apply_named_style_by_name(memory_ref doc, const gal_select_pair* range, const char16_t* name,
    int16_t draw_mode);
int64_t gal_get_named_style(memory_ref doc, int64_t index, named_style_rec* out);
int64_t gal_get_named_style_info(memory_ref doc, int64_t index, style_info* style_out, font_rec* font_out,
    par_info* par_out);
void gal_rename_named_style(memory_ref doc, int64_t index, const char16_t* name);
void gal_delete_named_style(memory_ref doc, int64_t index);
int64_t gal_count_named_styles(memory_ref doc);
void gal_set_current_named_style(memory_ref doc, int64_t index);
int64_t gal_get_current_named_style(memory_ref doc);
// name_out: 64 units, zero-terminated.
int64_t gal_named_style_of_selection(memory_ref doc, const gal_select_pair* range, char16_t* name_out);

// ---- Insertion, deletion and typing ---------------------------------------------------------

// Insertion modes of gal_insert: 0 typed keys (buffered while hook 33 reports more waiting), 1
// typed keys always buffered until the next flush, 2 and above data (no key processing), 3 keys
// taken from the key buffer (never buffered again).
inline constexpr int64_t gal_insert_key = 0;
inline constexpr int64_t gal_insert_key_buffered = 1;
inline constexpr int64_t gal_insert_data = 2;
inline constexpr int64_t gal_insert_flushed_keys = 3;

// Modifiers of typed keys: an arrow with 0x1 extends the selection, with 0x200 it moves by words;
// 0x1 also keeps the caret shown while the keys are processed.
inline constexpr int16_t gal_key_extend = 0x0001;
inline constexpr int16_t gal_key_word = 0x0200;

// Flag of gal_draw_info: the change stayed on one row and ended its drawn text, so typed
// characters can be drawn in place.
inline constexpr int64_t gal_info_in_place = 0x2;

// Inserts text at a position (-1: at the selection); answers 1 when the text or the display
// changed and the caller must show it, 0 otherwise (nothing inserted, or keys buffered).
int64_t gal_insert(memory_ref doc, const char16_t* text, int64_t length, int64_t position, int64_t mode,
    int16_t modifiers, int16_t draw_mode);
// Deletes a range (its ends in either order), or every selected range when range is null.
void gal_delete(memory_ref doc, const gal_select_pair* range, int16_t draw_mode);
// Inserts the buffered keys with mode 3 and their draw mode and empties the buffer; answers
// gal_insert's result (0 when nothing was buffered).
int64_t gal_flush_keys(memory_ref doc);
// Inserts keys[first, first + count) at the caret, replacing a selected range, and draws them.
int64_t gal_insert_keys(galley_rec* doc, const char16_t* keys, int64_t first, int64_t count, int16_t draw_mode);
// Moves the caret by one character cluster in the direction (negative: backward) and answers the
// new caret offset; without draw the selection stays and only the offset is answered.
int64_t gal_move_by_char(galley_rec* doc, int64_t direction, int64_t flags, bool draw);
// 1 for backspace, the four arrows and delete.
int64_t gal_is_edit_key(const engine_globals* globals, char16_t c);
// The default quote hook (slot 25): a straight quote becomes the opening or closing mark.
void gal_choose_quote(galley_rec* doc, int64_t offset, int64_t char_class, char16_t* chars, int64_t* count);

// ---- Copy, paste and undo -------------------------------------------------------------------

// Copies the ranges (gal_select_pair records; null = the selection) into the target, or into a
// new document when the target is null, and answers it; null when nothing is selected and no
// ranges are given, or when the copy fails (a target made here is disposed of again, a given one
// stays the caller's; the document itself as target copies nothing). The copy keeps the copied
// ranges, the first moved to start at 0.
memory_ref gal_copy(memory_ref doc, memory_ref target, memory_ref ranges);
// Copies the ranges, then deletes them with the draw mode; null for an insertion point and no
// ranges. A copy that cannot be made raises out of memory.
memory_ref gal_cut_selection(memory_ref doc, memory_ref ranges, int16_t draw_mode);
// The 16-bit characters of the ranges whose style pieces the filter mode keeps: 1 single-unit
// formats, 2 no character of class 0x3000000, 3 no hidden text, 4 and 5 as 1 and 2 without hidden
// text, any other everything; null when nothing is selected and no ranges are given.
memory_ref gal_copy_text(memory_ref doc, memory_ref ranges, int64_t mode);
// Inserts the source document at the position (-1 = the selection start), replacing a selected
// range, with its formats merged into the document's lists unless text_only is set. A document
// pasted into itself inserts a copy of its whole text.
void gal_paste_doc(memory_ref doc, memory_ref source, int64_t position, int64_t text_only, int16_t draw_mode);
// As gal_paste_doc; undo set marks the paste as made by an undo (edit flag 0x2 while it runs).
void gal_paste_doc_ex(memory_ref doc, memory_ref source, int64_t position, int64_t text_only, int16_t draw_mode,
    int64_t undo);

// Undo records (memory references of one gal_undo_rec, the caller's). Verbs: 1 typing, 2
// backspace, 3 deleting ranges (data: a pair list or null for the selection), 4 forward delete, 5
// pasting (data: the document to be pasted), 6 a change of formats, 7 inserting a count of
// characters (data: int64_t count), 8 the page area, 9 the visible area, 10 the exclusion area,
// 11 the document info, 12 two characters at an offset (data: int64_t offset), 13 inserting at an
// offset (data: int64_t {offset, count}); -1 makes the redo record of a typing record (data).
// For 1, 2 and 4 the data is the previous typing record, extended while it fits, else cleared
// and reused; backspace at 0 and forward delete at the end answer it unchanged. Null when the
// record cannot be made: what was built is freed (a reused record is left empty, still the
// caller's).
memory_ref gal_prepare_undo(memory_ref doc, int64_t verb, void* data);
// Performs the record and answers its redo record when make_redo is set (null otherwise). A
// failure while performing is raised to the caller's error frame (SVGalleyFatalException when
// there is none) and never answered as null: the record stays the caller's to keep or dispose of.
memory_ref gal_undo(memory_ref doc, memory_ref record, int64_t make_redo, int16_t draw_mode);
void gal_dispose_undo(memory_ref record);
// The record's kind: its verb, negative for a redo record; 0 for null.
int64_t gal_get_undo_verb(memory_ref record);
void gal_set_undo_refcon(memory_ref record, int64_t refcon);
int64_t gal_get_undo_refcon(memory_ref record);

// ---- Hyperlinks and styled text streams -----------------------------------------------------
//
// A document keeps two link lists (link_rec records in order of their ends, closed by a
// terminator record whose start and end lie past the text end): source links, text that points
// somewhere, and target links, text that is pointed at. A link's current style is a style-sheet
// id that the style walk overlays on its text.

// Which list an operation works on.
inline constexpr int64_t gal_source_list = 0;
inline constexpr int64_t gal_target_list = 1;
// Verbs of a link procedure: a button down, the button down of a word click, the button up, and
// the link's removal by a deletion.
inline constexpr int64_t gal_link_down = 0;
inline constexpr int64_t gal_link_word_down = 1;
inline constexpr int64_t gal_link_up = 2;
inline constexpr int64_t gal_link_removed = 3;
// Names of this many units or more live in the link's own long-name reference.
inline constexpr int64_t gal_link_name_units = 64;

// The link's name, zero-terminated (in its long-name reference when it has one); valid until the
// reference is next resized.
const char16_t* gal_link_name(const link_rec* link);
// The default procedures: a source link's button down sets every source link to state 0 and the
// clicked one to state 1, drawing both; the target links' default does nothing.
void gal_default_source_link_proc(galley_rec* doc, link_rec* link, int64_t verb, int64_t start, const char16_t* name);
void gal_default_target_link_proc(galley_rec* doc, link_rec* link, int64_t verb, int64_t start, const char16_t* name);

// Links over a range (its ends in either order; null: the selection). Given text is first
// inserted at the range start (as data, not drawn) and becomes the link's range; states of 0 get
// the default sheets (made once per document). A range over no text makes no link. With draw the
// whole text is drawn (draw mode 5).
void gal_new_source_link(memory_ref doc, const gal_select_pair* range, const char16_t* name, const char16_t* text,
    gal_link_proc procedure, int64_t state0, int64_t state1, int64_t state2, bool draw);
void gal_new_target_link(memory_ref doc, const gal_select_pair* range, const char16_t* name,
    gal_link_proc procedure, int64_t state0, bool draw);
// Takes the link holding offset out of its list and inserts it again with what is given: new text
// replaces its text (the range, when given too, is read after that deletion), a range, a name, a
// procedure and non-zero states replace the old ones (a new state 0 is also the current style).
void gal_change_source_link(memory_ref doc, int64_t offset, const gal_select_pair* range, const char16_t* name,
    const char16_t* text, gal_link_proc procedure, int64_t state0, int64_t state1, int64_t state2, bool draw);
void gal_change_target_link(memory_ref doc, int64_t offset, const gal_select_pair* range, const char16_t* name,
    gal_link_proc procedure, int64_t state0, bool draw);
// The link insertion both of them share: the record gets the range and the name and goes before the
// first link that ends after it.
void gal_insert_link(galley_rec* doc, memory_ref list, const gal_select_pair* range, link_rec* record,
    const char16_t* name, const char16_t* text, bool draw);
// Makes state 0, 1 or 2 the current style of the link holding offset (offset -1: of every link of
// the list) and draws what changed from the start of its display line.
void gal_set_link_state(memory_ref doc, int64_t which, int64_t offset, int64_t state, bool draw);
// Removes the link holding offset; its text stays.
void gal_delete_link(memory_ref doc, int64_t which, int64_t offset, bool draw);
// Copies the first link that ends after offset and holds it (with any, the first that ends after it
// when none holds it) and answers 1; 0 when there is none.
int64_t gal_get_link(memory_ref doc, int64_t which, int64_t offset, int64_t any, link_rec* record_out);
// The start of the link holding the text under a window point, -1 for none.
int64_t gal_link_at_point(memory_ref doc, int64_t which, const co_ordinate* point);
int64_t gal_in_source_link(memory_ref doc, int64_t offset);
int64_t gal_in_target_link(memory_ref doc, int64_t offset);
// Copies at most max_units - 1 units of the name of the link holding offset, terminated; answers
// 1 when there is such a link.
int64_t gal_get_link_name(memory_ref doc, int64_t which, int64_t offset, char16_t* name_out, int64_t max_units);
// The start of the first link (by start) at or after from whose name equals the name (a-z taken as
// A-Z with ignore_case; with prefix the name need only begin the link's), its end in end_out; -1
// for none. With scroll the link's first character is scrolled into the visible area.
int64_t gal_find_link(memory_ref doc, int64_t which, int64_t from, int64_t* end_out, const char16_t* name,
    bool ignore_case, bool prefix, bool scroll);
// Every link of both lists gets the procedure (null: the list's default).
void gal_set_link_procs(memory_ref doc, gal_link_proc source_procedure, gal_link_proc target_procedure);
// Where the display line holding offset begins.
int64_t gal_line_start_at(memory_ref doc, int64_t offset);

// The file form of a list: per link (terminator left out) its start and end, the current and the
// three state styles, the name's length in units and, when not 0, its units as a byte block.
// Answers the number of links packed; size_out (or null) gets their in-memory size.
int64_t gal_pack_links(gal_pack_state* packer, memory_ref list, int64_t* size_out);
// Replaces the list by count links read from the run: records cleared, the procedure given, names of gal_link_name_units or more in a new reference with the
// list's memory id, sorted by their ends; the terminator follows at the larger of its former
// offset and the largest end read + 2. Data that holds fewer than count links, a negative count
// or name length, a name block that is not exactly the name, or a link that starts below 0 or
// ends before its start raises gal_err_end_of_file and leaves the list as it was.
void gal_unpack_links(gal_pack_state* unpacker, gal_link_proc procedure, int64_t count, memory_ref list);

// A styled text stream, open at a text offset: appended pieces of text with their formats are
// collected here and merged into the document in one step when the stream closes. Streams nest;
// the document's stream list names the newest.
struct gal_stream_rec {
    int64_t offset;                 // where the collected text goes
    int64_t inserted;               // characters appended so far
    int64_t file_position;          // bytes of text taken in (the text is always kept in memory)
    uint16_t style_index;           // the current formats: at opening, those at the offset
    uint16_t par_index;
    uint16_t font_index;
    uint16_t pad0;
    memory_ref text_blocks;         // text_block records, offsets relative to the stream
    memory_ref style_runs;          // style_run records, offsets relative to the stream
    memory_ref par_runs;
    memory_ref source_links;        // link_rec records, offsets relative to the stream
    memory_ref target_links;
    memory_ref next;                // the stream that was open before this one
    int64_t kept_state;             // the document's bulk-insertion bit before the first stream
    memory_ref objects;             // gal_stream_object records: embedded objects in the text
};

// An embedded object appended to a stream: its two characters at the offset (relative to the
// stream) get the object's format when the stream closes.
struct gal_stream_object {
    int64_t offset;
    memory_ref object;
    gal_embed_callback callback;
};

// What an importer fills: a text buffer of 4096 units, copies of the engine's default formats and
// an empty run list.
inline constexpr int64_t gal_import_text_units = 4096;
struct gal_import_rec {
    memory_ref text;
    style_info style;
    par_info par;
    font_rec font;
    memory_ref runs;
};
static_assert(gal_plain_records<gal_stream_rec, gal_stream_object, gal_import_rec>);

void gal_begin_stream(memory_ref doc, int64_t offset);
// Appends count characters in the format given (a font alone goes with the current format, a
// format alone with the current font; none keeps the current ones) and answers 0; without an open
// stream the text is inserted at the selection as data with the draw mode, the format set there
// first and the paragraph format applied to its paragraphs afterwards, and gal_insert's result is
// answered. A count of 0 does nothing.
int64_t gal_stream_text(memory_ref doc, const char16_t* text, int64_t count, const font_rec* font,
    const style_info* style, const par_info* par, int16_t draw_mode);
// Closes the newest stream and merges what it collected at its offset: text, style and paragraph
// runs, links; the caret goes to the offset or after the text, and the text is drawn with the draw
// mode (0: not drawn).
void gal_end_stream(memory_ref doc, bool caret_at_start, int16_t draw_mode);
// Makes an object of the type from the data (handed out in object_out) and puts it in the text:
// with an open stream its characters '[' ']' are appended in the format given (the document's
// default one when none is) and become the object when the stream closes; without one it is
// inserted at the selection (the range given first selected) the ordinary way. Answers 0 with a
// stream, else the insertion's result.
int64_t gal_stream_embed(memory_ref doc, const gal_select_pair* selection, int64_t type, gal_embed_callback callback,
    const void* data, memory_ref* object_out, const style_info* style, int16_t draw_mode);

// Every character from 128 to 255 becomes table[character - 128]; an entry of 0 gives the
// globals' null character instead.
void gal_translate_upper_half(const engine_globals* globals, char16_t* text, int64_t count, const char16_t* table);
// 0 when the file at the position starts with "{\rtf", else 769 (or the read procedure's error);
// the read procedure (the standard file one when null) is then given verb 3.
int64_t gal_verify_rtf(void* file, gal_file_proc read_proc, int64_t position);
// Where a text matches the start of a pattern with '[' and '*' in it: 0 when they differ, else
// the position after the '[' that ends the match.
int64_t gal_pattern_prefix(const char16_t* text, const char16_t* pattern);
// A block whose text starts with a byte-order unit gets its text as bytes, run by run through each
// format's unicode_to_bytes procedure: its text reference then holds one byte a record. Answers
// the byte count, or -1 for a block left as it was.
int64_t gal_text_to_bytes(galley_rec* doc, text_block* block);
void gal_new_import_record(const engine_globals* globals, gal_import_rec* record);
void gal_dispose_import_record(gal_import_rec* record);
int64_t gal_get_document_file(memory_ref doc);
int64_t gal_scale_to_device(const galley_rec* doc, int64_t value);
int64_t gal_scale_from_device(const galley_rec* doc, int64_t value);
int64_t gal_count_text_blocks(memory_ref doc);
// Copies the block holding the (fixed) offset, its text loaded when asked, and answers its index.
int64_t gal_get_text_block(memory_ref doc, int64_t offset, text_block* block_out, bool load);
