/*
 * Records what the engine asks of an embedded object. The callback appends each call to one log
 * shared by the whole process, then answers from values the test has put in that log or passes the
 * verb to the default callback. EmbedDocument inserts objects with this callback, so a test builds
 * the document first, which clears the log, then sets any answers, inserts, and reads the calls
 * back by verb.
 */
#include "galley/embeds/GalEmbedFixture.h"

#include <cstring>

gal_embed_recording& gal_embed_log()
{
    static gal_embed_recording log;
    return log;
}

std::vector<int64_t> gal_embed_recording::verbs() const
{
    std::vector<int64_t> out;
    for (const gal_embed_call& call : calls)
        out.push_back(call.verb);
    return out;
}

std::vector<gal_embed_call> gal_embed_recording::of(int64_t verb) const
{
    std::vector<gal_embed_call> out;
    for (const gal_embed_call& call : calls)
        if (call.verb == verb)
            out.push_back(call);
    return out;
}

int64_t gal_recording_embed_callback(galley_rec* doc, gal_embed_rec* object, int64_t type, int64_t verb,
    int64_t style_refcon, int64_t param1, int64_t param2)
{
    gal_embed_recording& log = gal_embed_log();
    gal_embed_call call{doc, type, verb, style_refcon, param1, param2, {}, {}, {}};
    // What param1 points to depends on the verb, so the data is copied while the call is still
    // running. A zero param1 leaves the copy empty.
    if (verb == gal_embed_draw_verb && param1)
        call.drawn = *reinterpret_cast<const gal_embed_draw*>(param1);
    if (verb == gal_embed_read && param1)
        call.own_data.assign(reinterpret_cast<const char*>(param1), size_t(param2));
    if (verb >= gal_embed_mouse_down && verb <= gal_embed_double_click && param1)
        call.click = *reinterpret_cast<const gal_embed_click*>(param1);
    log.calls.push_back(call);
    switch (verb) {
    case gal_embed_save: {
        // With nothing saved, the reference stays untouched and the answer is 0.
        if (log.saved_data.empty())
            return 0;
        memory_ref out = reinterpret_cast<memory_ref>(param1);
        // Resized before locking, because the bytes go through the pointer that the lock returns.
        gal_set_memory_size(out, int64_t(log.saved_data.size()));
        std::memcpy(gal_lock_memory(out), log.saved_data.data(), log.saved_data.size());
        gal_unlock_memory(out);
        return 1;
    }
    case gal_embed_mouse_down:
    case gal_embed_mouse_still:
    case gal_embed_mouse_up:
    case gal_embed_double_click:
        return log.mouse_answer;
    default:
        return gal_default_embed_callback(doc, object, type, verb, style_refcon, param1, param2);
    }
}

memory_ref EmbedDocument::data_object(int64_t width, int64_t height, int64_t descent, const std::string& bytes,
    int64_t flags, int64_t refcon)
{
    memory_ref ref = gal_new_embed_ref(engine().get(), gal_embed_data_block, bytes.data(), int64_t(bytes.size()), flags,
        0, refcon, false);
    // A data block is created with width 0, so its size has to be written into the record before
    // layout.
    gal_embed_rec* record = galley_record<gal_embed_rec>(ref);
    record->width = width;
    record->height = height;
    record->descent = descent;
    return ref;
}

int64_t EmbedDocument::insert_object(memory_ref object, int64_t position, int64_t style_refcon)
{
    const int64_t result = gal_insert_embed_ref(ref(), object, position, 0, gal_recording_embed_callback, style_refcon,
        gal_draw_none);
    // Runs even when the insert fails, so callers must check the returned result.
    lay_out();
    return result;
}

const style_info* EmbedDocument::format_at(int64_t offset) const
{
    return galley_record<style_info>(rec()->styles, gal_find_run(rec()->style_runs, offset, nullptr)->index);
}

void EmbedDocument::lay_out()
{
    gal_invalidate_range(ref(), 0, rec()->text_size);
    gal_build_all_lines(rec());
}
