#pragma once

#include <optional>
#include <string>
#include <vector>

// The best fonts fontconfig answered for font requests (a family with its weight and slant, say),
// and the lists of names it answered, kept in a file
// between processes: each answer runs the configuration's substitution rules and compares every
// installed font, which for the few requests of a short conversion costs as much as its layout.
//
// The file holds the answers under the state of fontconfig they were found in: the library's
// version, every configuration file it read (path, size, time of change, inode), the folder of
// each and the one above, the user's configuration files where the system's rules look for them,
// the font folders with their times of change, the font caches, the installed fonts (file and
// face), the default languages and the program's name. A process reads the answers only when its
// own state, taken when the first request is made, is the same text; otherwise it starts with none
// and writes the file anew. A change of the configuration, of the fonts or of the language thus
// never serves an answer found under other rules.
//
// Nothing is kept unless a file is named (gal_font_match_cache::use_file); the process must have
// made its configuration current before the first request. Safe from any thread.
class gal_font_match_cache {
public:
    // fontconfig's answer for a request: the file and face, the family names (the font's own and
    // those the configuration gives it), the weight, slant and spacing in fontconfig's values.
    struct answer {
        std::string file;
        int index = 0;
        std::vector<std::string> families;
        int weight = 0;
        int slant = 0;
        int spacing = 0;
    };

    // Keeps the answers in the file at the path from now on (an empty path keeps none); the
    // answers kept since the last write are written to the file named before, the answers known
    // so far are forgotten, and the state is taken anew at the next request.
    static void use_file(const std::string& path);
    // Whether a file is named.
    static bool in_use();

    // The answer kept for the request (a text that names the request and everything it asks
    // for, unique to its kind: see gal_font_request): empty when none is kept; an empty answer
    // inside when fontconfig knew no font for it.
    static std::optional<std::optional<answer>> find(const std::string& request);
    // Keeps the answer for the request (nothing without a file); write_kept writes it.
    static void keep(const std::string& request, const std::optional<answer>& found);

    // The same for a list of names that a request answered (the families fontconfig lists, say).
    static std::optional<std::vector<std::string>> find_list(const std::string& request);
    static void keep_list(const std::string& request, const std::vector<std::string>& names);

    // Writes the answers kept since the last write to the file, once, when the process has made
    // its requests (a file that cannot be written leaves the answers in memory only).
    static void write_kept();
};
