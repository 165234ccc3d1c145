#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

class gal_font;
class gal_text_line;
struct galley_rec;

// A run's text in one font: what a line is laid out from.
struct gal_attributed_text {
    std::u16string_view text;
    std::shared_ptr<const gal_font> font;
};

// The text in the current font (scaled by the document's scale when asked), without ligatures.
gal_attributed_text gal_make_cf_attributed_string(galley_rec* doc, const char16_t* text, int64_t length,
    bool scaled);
// The cached line of the text in its font, laid out on a miss. An entry is used only when its
// text and font equal the ones asked for, whatever the key; a line handed out stays valid
// after the cache lets it go.
std::shared_ptr<const gal_text_line> gal_get_ctline(const gal_attributed_text& string, uint64_t text_hash);
// The cached line of the text in its font; on a miss a line laid out for the caller alone, which
// the cache does not keep.
std::shared_ptr<const gal_text_line> gal_find_ctline(const gal_attributed_text& string, uint64_t text_hash);
// The line of a string the document draws: gal_find_ctline's while the document prints a page,
// gal_get_ctline's otherwise.
std::shared_ptr<const gal_text_line> gal_ctline_for_string(galley_rec* doc, const gal_attributed_text& string,
    uint64_t text_hash);

// One cleaning pass at the monotonic time (nanoseconds): once lookups have paused for 3 s, lines
// not used for more than 30 minutes go.
void gal_clean_line_cache(int64_t now_ns);
size_t gal_line_cache_size();
// Drops every line (lines handed out stay valid), for a host that frees the text services.
void gal_flush_line_cache();
// Now on the monotonic clock the cache uses, in nanoseconds.
int64_t gal_line_cache_now();
// The number of cleaning passes run since the process started.
int64_t gal_line_cache_passes();
