// The process-wide cache of laid-out lines and its cleaning task.

#include "galley/fonts/gal_line_cache.h"

#include "galley/fonts/gal_font_state.h"
#include "galley/glue/gal_font.h"
#include "galley/glue/gal_serial_queue.h"
#include "galley/glue/gal_text_line.h"
#include "galley/records/gal_engine.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace {

constexpr int64_t pause_before_cleaning_ns = 3'000'000'000;
// One nanosecond over 30 minutes: the age is tested with >=, so a line last used exactly 30
// minutes ago is still kept.
constexpr int64_t unused_life_ns = 1'800'000'000'001;
constexpr std::chrono::nanoseconds pass_interval{10'000'000'000};

// The line holds the text it was laid out from.
struct cache_entry {
    std::shared_ptr<const gal_font> font;
    std::shared_ptr<const gal_text_line> line;
    int64_t last_use = 0;
};

// The mutex guards the map and last_lookup, which lookups and the cleaning task both touch. The
// pass counter is atomic, so it is read and raised without the lock.
struct line_cache {
    std::mutex mutex;
    std::unordered_map<uint64_t, cache_entry> lines;
    int64_t last_lookup = 0;
    std::atomic<int64_t> passes{0};
};

line_cache& line_cache_instance()
{
    static line_cache lines;
    return lines;
}

// Mixes both hashes into one key: font hash 2 and text hash 5 give 0x200000007. Without a font the
// key is the text hash alone. Different strings can share a key, so a hit counts only once holds()
// has compared text and font.
uint64_t key_of(const gal_attributed_text& string, uint64_t text_hash)
{
    const uint64_t font_hash = string.font ? string.font->hash() : 0;
    return (font_hash << 32) ^ text_hash ^ font_hash;
}

bool same_font(const std::shared_ptr<const gal_font>& a, const std::shared_ptr<const gal_font>& b)
{
    // With a null on either side only two nulls match, and the call through a below never meets a
    // null.
    if (!a || !b)
        return a == b;
    return a == b || a->same_font(*b);
}

std::unique_ptr<gal_serial_queue>& queue_slot()
{
    static std::unique_ptr<gal_serial_queue> queue;
    return queue;
}

std::shared_ptr<const gal_text_line> laid_out(const gal_attributed_text& string)
{
    // One run spans the whole text; without a font the line is built with no runs at all.
    std::vector<gal_text_font_run> runs;
    if (string.font)
        runs.push_back(gal_text_font_run{0, int64_t(string.text.size()), string.font});
    return std::make_shared<const gal_text_line>(string.text, runs);
}

bool holds(const cache_entry& entry, const gal_attributed_text& string)
{
    // An entry just created by operator[] has no line yet, so the null test makes it a miss.
    return entry.line && entry.line->text() == string.text && same_font(entry.font, string.font);
}

void cleaning_pass(gal_serial_queue* queue)
{
    gal_clean_line_cache(gal_line_cache_now());
    if (!queue->pause(pass_interval))
        return;
    // Each pass posts the next one instead of looping, so the chain ends as soon as pause returns
    // false.
    queue->async([queue] { cleaning_pass(queue); });
}

} // namespace

int64_t gal_line_cache_now()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The text is only viewed, so the caller's buffer must outlive the returned value.
gal_attributed_text gal_make_cf_attributed_string(galley_rec* doc, const char16_t* text, int64_t length, bool scaled)
{
    return gal_attributed_text{std::u16string_view(text, size_t(length)), gal_get_scaled_ctfont(doc, scaled)};
}

std::shared_ptr<const gal_text_line> gal_get_ctline(const gal_attributed_text& string, uint64_t text_hash)
{
    line_cache& lines = line_cache_instance();
    const uint64_t key = key_of(string, text_hash);
    const int64_t now = gal_line_cache_now();
    std::lock_guard lock(lines.mutex);
    lines.last_lookup = now;
    // Finds the entry or creates an empty one. If another string already holds this key, its line
    // is replaced below, so a key keeps one line at most.
    cache_entry& entry = lines.lines[key];
    if (!holds(entry, string)) {
        entry.font = string.font;
        entry.line = laid_out(string);
    }
    entry.last_use = now;
    return entry.line;
}

std::shared_ptr<const gal_text_line> gal_find_ctline(const gal_attributed_text& string, uint64_t text_hash)
{
    line_cache& lines = line_cache_instance();
    const uint64_t key = key_of(string, text_hash);
    const int64_t now = gal_line_cache_now();
    {
        std::lock_guard lock(lines.mutex);
        lines.last_lookup = now;
        if (auto found = lines.lines.find(key); found != lines.lines.end() && holds(found->second, string)) {
            found->second.last_use = now;
            return found->second.line;
        }
    }
    // Laid out after the lock is released, so other lookups need not wait for it.
    return laid_out(string);
}

std::shared_ptr<const gal_text_line> gal_ctline_for_string(galley_rec* doc, const gal_attributed_text& string,
    uint64_t text_hash)
{
    // A page being printed draws each of its lines once: keeping them would only fill the cache
    // with lines no one asks for again.
    if (doc && (doc->attributes & gal_attr_printing))
        return gal_find_ctline(string, text_hash);
    return gal_get_ctline(string, text_hash);
}

void gal_clean_line_cache(int64_t now_ns)
{
    line_cache& lines = line_cache_instance();
    // Counted before the pause test, so a pass that removes nothing still counts.
    lines.passes.fetch_add(1);
    std::lock_guard lock(lines.mutex);
    // With the last lookup at 10 s, a pass at 12 s leaves the cache alone and one at 13 s goes on
    // to the ages.
    if (now_ns - lines.last_lookup < pause_before_cleaning_ns)
        return;
    for (auto it = lines.lines.begin(); it != lines.lines.end();) {
        if (now_ns - it->second.last_use >= unused_life_ns)
            it = lines.lines.erase(it);
        else
            ++it;
    }
}

size_t gal_line_cache_size()
{
    line_cache& lines = line_cache_instance();
    std::lock_guard lock(lines.mutex);
    return lines.lines.size();
}

void gal_flush_line_cache()
{
    line_cache& lines = line_cache_instance();
    std::lock_guard lock(lines.mutex);
    lines.lines.clear();
}

int64_t gal_line_cache_passes() { return line_cache_instance().passes.load(); }

// Starts the cleaning task, or ends it when stop is true. Starting twice keeps the first queue,
// and a start after a stop makes a new one. Cached lines are left in place either way.
void getCacheQueue(bool stop)
{
    std::unique_ptr<gal_serial_queue>& queue = queue_slot();
    if (stop) {
        queue.reset();
        return;
    }
    if (queue)
        return;
    queue = std::make_unique<gal_serial_queue>("example.scrivora.ctline.cache");
    // The task takes the plain pointer, as the slot remains the queue's only owner.
    gal_serial_queue* running = queue.get();
    running->async([running] { cleaning_pass(running); });
}
