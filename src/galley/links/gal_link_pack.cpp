// The file form of a link list. Reading checks every count and length against the data: a list
// read from outside input is built aside and replaces the document's only when it is whole.

#include "galley/links/gal_links_internal.h"
#include "galley/memory/gal_frame.h"

#include <algorithm>
#include <cstring>

using namespace gal_links_internal;

namespace {

constexpr int64_t short_width = 1;
constexpr int64_t long_width = 2;

// Whether the run holds another number at the cursor (a value, a same-as-previous or a repeat).
bool value_follows(const gal_pack_state* state)
{
    if (state->repeat_count > 0)
        return true;
    if (state->bytes_left <= 0)
        return false;
    const int width = state->cursor[0] & 0x0F;
    return (state->cursor[0] & ~(gal_pack_same | gal_pack_repeat | 0x0F)) == 0
        && (width == short_width || width == long_width);
}

[[noreturn]] void corrupt(memory_ref list) { gal_raise_error(gal_get_memory_manager(list), gal_err_end_of_file, list); }

int64_t take_value(gal_pack_state* state, memory_ref list)
{
    if (!value_follows(state))
        corrupt(list);
    return gal_unpack_value(state);
}

// Reads one link into `link` (cleared first); a long name goes into a new reference of the id.
void read_link(gal_pack_state* state, memory_ref list, link_rec* link, gal_link_proc procedure)
{
    *link = link_rec{};
    link->start = take_value(state, list);
    link->end = take_value(state, list);
    link->current_style = int16_t(take_value(state, list));
    link->state0_style = int16_t(take_value(state, list));
    link->state1_style = int16_t(take_value(state, list));
    link->state2_style = int16_t(take_value(state, list));
    const int64_t units = take_value(state, list);
    link->procedure = procedure;
    if (link->start < 0 || link->end < link->start || units < 0)
        corrupt(list);
    if (units == 0)
        return;
    int64_t length = 0;
    const uint8_t* bytes = gal_peek_bytes(state, &length);
    if (!bytes || length != units * int64_t(sizeof(char16_t)))
        corrupt(list);
    if (units < gal_link_name_units) {
        std::memcpy(link->name, bytes, size_t(length));
    } else {
        link->long_name = gal_alloc_zero_memory_id(gal_get_memory_manager(list), sizeof(char16_t), units + 1, 0,
            gal_get_memory_id(list));
        std::memcpy(gal_get_memory_record(link->long_name, 0, false), bytes, size_t(length));
    }
    gal_unpack_bytes(state, nullptr, 0);
}

// Links read so far, their long names freed unless they were handed to the list.
class read_links {
public:
    explicit read_links(memory_ref list) : mScratch(gal_alloc_memory_id(gal_get_memory_manager(list), sizeof(link_rec), 0, 8,
        gal_get_memory_id(list))) {}
    ~read_links()
    {
        if (!mScratch.get())
            return;
        for (int64_t i = 0; i < gal_get_memory_size(mScratch.get()); ++i)
            gal_dispose_if(link_at(mScratch.get(), i)->long_name);
    }
    read_links(const read_links&) = delete;
    read_links& operator=(const read_links&) = delete;

    memory_ref get() const { return mScratch.get(); }
    memory_ref release() { return mScratch.release(); }

private:
    gal_owned_ref mScratch;
};

} // namespace

int64_t gal_pack_links(gal_pack_state* packer, memory_ref list, int64_t* size_out)
{
    const int64_t count = list ? std::max<int64_t>(gal_get_memory_size(list) - 1, 0) : 0;
    for (int64_t i = 0; i < count; ++i) {
        const link_rec link = *link_at(list, i);
        gal_pack_long_pair(packer, link.start, link.end);
        const int16_t styles[] = {link.current_style, link.state0_style, link.state1_style, link.state2_style};
        gal_pack_values(packer, styles, 4, short_width);
        const char16_t* name = gal_link_name(&link);
        const int64_t units = gal_text_length(name);
        gal_pack_value(packer, long_width, units);
        if (units > 0)
            gal_pack_bytes(packer, name, units * int64_t(sizeof(char16_t)));
    }
    if (size_out)
        *size_out = count * int64_t(sizeof(link_rec));
    return count;
}

void gal_unpack_links(gal_pack_state* unpacker, gal_link_proc procedure, int64_t count, memory_ref list)
{
    if (count < 0)
        corrupt(list);
    read_links links(list);
    int64_t largest_end = 0;
    for (int64_t i = 0; i < count; ++i) {
        // Counts come from the file: a record is made only once its values are there.
        link_rec link;
        read_link(unpacker, list, &link, procedure);
        *static_cast<link_rec*>(gal_append_memory(links.get(), 1, false)) = link;
        gal_unlock_memory(links.get());
        largest_end = std::max(largest_end, link.end);
    }
    // Lists written before links were kept in order of their ends are put in that order.
    if (count > 1) {
        gal_locked<link_rec> read(links.get());
        std::stable_sort(read.get(), read.get() + count, [](const link_rec& a, const link_rec& b) { return a.end < b.end; });
    }
    int64_t past = largest_end + 2;
    if (gal_get_memory_size(list) > 0) {
        const link_rec* old = link_at(list, gal_get_memory_size(list) - 1);
        past = std::max({past, old->start, old->end});
    }
    link_rec terminator{};
    terminator.start = past;
    terminator.end = past;
    *static_cast<link_rec*>(gal_append_memory(links.get(), 1, false)) = terminator;
    gal_unlock_memory(links.get());

    // The old links go; the list takes the new records (and their long names).
    free_long_names(list);
    gal_copy_memory(links.get(), list);
    gal_set_memory_size(links.get(), 0);
}
