#pragma once

#include "galley/selection/GalSelectionFixture.h"

#include <string>
#include <vector>

// One call of the recording embed callback.
struct gal_embed_call {
    galley_rec* doc;
    int64_t type;
    int64_t verb;
    int64_t style_refcon;
    int64_t param1;
    int64_t param2;
    gal_embed_draw drawn;       // verb 1
    std::string own_data;       // verb 15
    gal_embed_click click;      // verbs 8 to 11 (its pointers only valid during the call)
};

// An embed callback that records every call, puts `saved_data` into verb 14's reference and
// answers `mouse_answer` to verbs 8 to 11; every other verb goes on to the default callback.
int64_t gal_recording_embed_callback(galley_rec* doc, gal_embed_rec* object, int64_t type, int64_t verb,
    int64_t style_refcon, int64_t param1, int64_t param2);
struct gal_embed_recording {
    std::vector<gal_embed_call> calls;
    std::string saved_data;
    int64_t mouse_answer = 0;
    std::vector<int64_t> verbs() const;
    // The calls of one verb.
    std::vector<gal_embed_call> of(int64_t verb) const;
};
// The recording the callback writes to; cleared by each fixture.
gal_embed_recording& gal_embed_log();

// A laid-out measured document wide enough for one line of text and objects, with the recording
// callback's log cleared.
class EmbedDocument : public SelectionDocument {
public:
    explicit EmbedDocument(const std::u16string& text, int64_t width = 400) : SelectionDocument(text, width)
    {
        gal_embed_log() = gal_embed_recording{};
    }

    // A type-12 object holding the bytes, of the size and descent.
    memory_ref data_object(int64_t width, int64_t height, int64_t descent, const std::string& bytes = "data",
        int64_t flags = 0, int64_t refcon = 0);
    // Inserts the object at the position with the recording callback and lays the text out again.
    int64_t insert_object(memory_ref object, int64_t position, int64_t style_refcon = 0);
    const gal_embed_rec* object(memory_ref ref) const { return galley_record<gal_embed_rec>(ref); }
    // The format of the style run at the offset.
    const style_info* format_at(int64_t offset) const;
    void lay_out();
};
