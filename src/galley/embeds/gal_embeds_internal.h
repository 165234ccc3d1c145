#pragma once

#include "galley/records/gal_engine.h"

#include <cstdint>
#include <vector>

// Helpers shared by the embedded-object files.
namespace gal_embeds_internal {

inline constexpr int64_t class_tracks_clicks = 0x4;
inline constexpr int64_t class_activates = 0x800;
inline constexpr int64_t class_sized = 0x100000;
inline constexpr int64_t class_connected = 0x200000;
inline constexpr int64_t class_applied = 0x400000;
inline constexpr int64_t class_picture = 0x2004;
inline constexpr int64_t class_text = 0x200A;
// Every class bit an object format gets beyond those of the text it was made from.
inline constexpr int64_t class_object_bits = class_picture | class_text | class_sized | class_applied | class_activates;

inline int64_t type_of(const gal_embed_rec* object) { return object->type_flags & gal_embed_type_mask; }
inline bool text_like_type(int64_t type) { return type == 11 || type == 13; }
// Types whose data field holds a plain value, never a reference.
inline bool plain_value_type(int64_t type) { return type == 7 || (type >= 23 && type <= 26); }
// Types whose data reference is shared as it is, never freed or duplicated.
inline bool shared_data_type(int64_t type)
{
    return type == 4 || type == 7 || (type >= 21 && type <= 26) || type == 28 || type == 29;
}
// Types whose data block is their text or bytes (11-13, 28, 29, 36).
inline bool data_block_type(int64_t type) { return (type >= 11 && type <= 13) || type == 28 || type == 29 || type == 36; }
// Types with a second data block.
inline bool second_data_type(int64_t type)
{
    return (type >= 11 && type <= 13) || (type >= 15 && type <= 20) || type == 28 || type == 29 || type == 36;
}
// Types whose label area holds a picture descriptor.
inline bool descriptor_type(int64_t type) { return type == 5 || type == 8 || type == 10 || (type >= 15 && type <= 22); }

// A locked object record for the extent of a scope.
class object_lock {
public:
    explicit object_lock(memory_ref ref) : mRef(ref), mPtr(static_cast<gal_embed_rec*>(gal_lock_memory(ref))) {}
    ~object_lock() { gal_unlock_memory(mRef); }
    object_lock(const object_lock&) = delete;
    object_lock& operator=(const object_lock&) = delete;
    gal_embed_rec* operator->() const { return mPtr; }
    gal_embed_rec* get() const { return mPtr; }

private:
    memory_ref mRef;
    gal_embed_rec* mPtr;
};

// Keeps the manager's current memory id for the extent of a scope: what the scope makes current
// (a new id, or a record's while it is read) is dropped again at its end.
class id_scope {
public:
    explicit id_scope(memory_manager* manager) : mManager(manager), mPrevious(manager->current_id) {}
    ~id_scope() { mManager->current_id = mPrevious; }
    id_scope(const id_scope&) = delete;
    id_scope& operator=(const id_scope&) = delete;
    void use(int64_t id) { mManager->current_id = id; }

private:
    memory_manager* mManager;
    int64_t mPrevious;
};

inline memory_ref as_ref(uint64_t value) { return reinterpret_cast<memory_ref>(static_cast<uintptr_t>(value)); }
inline uint64_t as_number(memory_ref ref) { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(ref)); }

// The callback of an object format: its embed_entry, or the default one.
gal_embed_callback callback_of(const style_info* format);
// Calls a callback with the record locked, the format and its refcon held in the record while it
// runs.
int64_t call(galley_rec* doc, memory_ref object, gal_embed_callback callback, const style_info* format,
    int64_t verb, int64_t param1, int64_t param2);

// The objects of a chain in order, the first one included; a chain that meets an object again
// is cut there.
std::vector<memory_ref> chain_of(memory_ref object);

// Frees a record's data, second data and chained objects by type (verb 12 of the default
// callback), and the duplicates of verb 13.
void free_object_data(gal_embed_rec* object);
void copy_object_data(gal_embed_rec* object);
// Frees a record: its data through the callback's verb 12, then the record itself.
void dispose_object(galley_rec* doc, memory_ref object, gal_embed_callback callback, const style_info* format);

// Fills the embed fields and procedures of a format for an object, as insertion does.
void make_object_format(galley_rec* doc, style_info* format, memory_ref object, int64_t slot21,
    gal_embed_callback callback, int64_t style_refcon);
// The object procedures installed into a format that holds an object.
void install_object_procs(galley_rec* doc, style_info* format, const gal_embed_rec* object, bool classify);
// Turns an object format back into plain text: the embed fields cleared, the default procedures.
void clear_object_format(const engine_globals* globals, style_info* format);

// The offset of the first character of the object whose characters hold the offset.
int64_t object_start(galley_rec* doc, int64_t offset);

// The object rectangle at an offset of the text (window co_ordinates); false when none.
bool object_rect(galley_rec* doc, const gal_embed_rec* object, int64_t offset, rectangle* out);

// Draws a frame (or records its edges) and a centred label through the port's label routines.
void frame_rect(galley_rec* doc, const rectangle& rect);
void draw_label(galley_rec* doc, const char16_t* label, const rectangle& rect);
// The default drawing of verb 1 by type, then the border.
void draw_default(galley_rec* doc, const gal_embed_rec* object, const rectangle& rect);

} // namespace gal_embeds_internal
