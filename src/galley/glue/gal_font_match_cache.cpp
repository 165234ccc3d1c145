#include "galley/glue/gal_font_match_cache.h"

#include <fontconfig/fontconfig.h>

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string_view>

namespace {

constexpr char kHeading[] = "scrivora font matches 1";

// Text fields are written on one line between tabs: backslash, tab, line feed and carriage
// return escaped.
bool is_escaped(char c) { return c == '\\' || c == '\t' || c == '\n' || c == '\r'; }

std::string escaped(std::string_view text)
{
    if (std::none_of(text.begin(), text.end(), is_escaped))
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\': result += "\\\\"; break;
        case '\t': result += "\\t"; break;
        case '\n': result += "\\n"; break;
        case '\r': result += "\\r"; break;
        default: result.push_back(c);
        }
    }
    return result;
}

std::string unescaped(std::string_view text)
{
    if (text.find('\\') == std::string_view::npos)
        return std::string(text);
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            result.push_back(text[i]);
            continue;
        }
        const char next = text[++i];
        result.push_back(next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next);
    }
    return result;
}

std::vector<std::string> fields_of(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(unescaped(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start)));
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

// The next line of the text from the position, which moves past it; empty at the end.
std::optional<std::string_view> next_line(std::string_view text, std::size_t& at)
{
    if (at >= text.size())
        return std::nullopt;
    const std::size_t end = text.find('\n', at);
    const std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    at = end == std::string_view::npos ? text.size() : end + 1;
    return line;
}

std::optional<int> number_of(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

// One line of the state: the kind, the path and what stat tells of it ("none" when nothing is
// there); with contents, the size and inode besides the time of change.
void add_path(std::string& state, const char* kind, const std::string& path, bool contents)
{
    state += kind;
    state += '\t';
    state += escaped(path);
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        state += "\tnone\n";
        return;
    }
    state += '\t' + std::to_string(status.st_mtim.tv_sec) + '.' + std::to_string(status.st_mtim.tv_nsec);
    if (contents)
        state += '\t' + std::to_string(status.st_size) + '\t' + std::to_string(status.st_ino) + '\t' +
                 std::to_string(status.st_dev);
    state += '\n';
}

// The strings of a list fontconfig made, which is destroyed.
std::vector<std::string> strings_of(FcStrList* list)
{
    std::vector<std::string> strings;
    if (!list)
        return strings;
    while (FcChar8* text = FcStrListNext(list))
        strings.emplace_back(reinterpret_cast<const char*>(text));
    FcStrListDone(list);
    return strings;
}

std::string program_name()
{
    std::string name = escaped(program_invocation_short_name ? program_invocation_short_name : "");
    char buffer[4096];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    if (length > 0) {
        const std::string path(buffer, static_cast<std::size_t>(length));
        name += '\t' + escaped(path.substr(path.rfind('/') + 1));
    }
    return name;
}

// Where the system's rules look for the user's own (the XDG configuration folder's fontconfig
// files and the older ones in the home folder).
std::vector<std::string> user_configuration_paths()
{
    std::vector<std::string> paths;
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string configFolder = config && *config ? config : home && *home ? std::string(home) + "/.config" : "";
    if (!configFolder.empty()) {
        paths.push_back(configFolder + "/fontconfig");
        paths.push_back(configFolder + "/fontconfig/fonts.conf");
        paths.push_back(configFolder + "/fontconfig/conf.d");
    }
    if (home && *home) {
        paths.push_back(std::string(home) + "/.fonts.conf");
        paths.push_back(std::string(home) + "/.fonts.conf.d");
    }
    return paths;
}

struct cache_state {
    std::mutex mutex;
    std::string path;
    bool read = false; // the file was read (or found unusable) under the state below
    std::string state;
    std::map<std::string, std::optional<gal_font_match_cache::answer>> answers;
    std::map<std::string, std::vector<std::string>> lists;
    bool changed = false; // answers kept since the file was last written
};

cache_state& cache()
{
    static cache_state* const instance = new cache_state; // lives to the end of the process
    return *instance;
}

std::optional<std::optional<gal_font_match_cache::answer>> parse_answer(const std::vector<std::string>& fields)
{
    // match, the request, then "none", or "font", file, index, weight, slant, spacing and the
    // family names.
    if (fields.size() == 3 && fields[2] == "none")
        return std::optional<gal_font_match_cache::answer>();
    if (fields.size() < 8 || fields[2] != "font")
        return std::nullopt;
    gal_font_match_cache::answer found;
    found.file = fields[3];
    const auto index = number_of(fields[4]);
    const auto weight = number_of(fields[5]);
    const auto slant = number_of(fields[6]);
    const auto spacing = number_of(fields[7]);
    if (found.file.empty() || !index || !weight || !slant || !spacing)
        return std::nullopt;
    found.index = *index;
    found.weight = *weight;
    found.slant = *slant;
    found.spacing = *spacing;
    found.families.assign(fields.begin() + 8, fields.end());
    return std::optional<gal_font_match_cache::answer>(std::move(found));
}

// The text of fontconfig's current state that the answers are kept under (see the header).
std::string current_state()
{
    std::string state = "fontconfig\t" + std::to_string(FcGetVersion()) + '\n';
    if (FcStrSet* languages = FcGetDefaultLangs()) {
        state += "languages";
        for (const std::string& language : strings_of(FcStrListCreate(languages)))
            state += '\t' + escaped(language);
        state += '\n';
        FcStrSetDestroy(languages);
    }
    state += "program\t" + program_name() + '\n';
    // The configuration files read, and the folders that hold them: a file added beside them
    // (a rule linked into conf.d, a local or user file that an include waited for) changes its
    // folder's time.
    std::set<std::string> folders;
    for (const std::string& file : strings_of(FcConfigGetConfigFiles(nullptr))) {
        add_path(state, "configuration", file, true);
        const std::filesystem::path folder = std::filesystem::path(file).parent_path();
        folders.insert(folder.string());
        // The folder above too: the system's rules (conf.d) wait there for its local file.
        folders.insert(folder.parent_path().string());
    }
    for (const std::string& folder : folders)
        add_path(state, "folder", folder, false);
    // The user's files that the system's rules read when they are there.
    for (const std::string& file : user_configuration_paths())
        add_path(state, "user", file, true);
    for (const std::string& folder : strings_of(FcConfigGetFontDirs(nullptr)))
        add_path(state, "fonts", folder, false);
    // fontconfig's cache folders by name alone: their times move whenever any process writes a
    // cache there, which changes no answer (fontconfig checks its caches against the font
    // folders, whose times are above).
    for (const std::string& folder : strings_of(FcConfigGetCacheDirs(nullptr)))
        state += "cache\t" + escaped(folder) + '\n';
    for (FcSetName set : {FcSetSystem, FcSetApplication}) {
        FcFontSet* fonts = FcConfigGetFonts(nullptr, set);
        for (int n = 0; fonts && n < fonts->nfont; ++n) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(fonts->fonts[n], FC_FILE, 0, &file) != FcResultMatch)
                file = nullptr;
            FcPatternGetInteger(fonts->fonts[n], FC_INDEX, 0, &index);
            state += "font\t" + escaped(file ? reinterpret_cast<const char*>(file) : "") + '\t' +
                     std::to_string(index) + '\n';
        }
    }
    return state;
}

// Reads the file's answers when they were kept under the process's state; a file of another
// state, another form or a damaged line gives none.
void read_file(cache_state& kept)
{
    kept.read = true;
    kept.state = current_state();
    std::ifstream in(kept.path, std::ios::binary | std::ios::ate);
    if (!in)
        return;
    std::string text(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
        return;
    std::size_t at = 0;
    if (next_line(text, at) != std::string_view(kHeading))
        return;
    // The state's length in bytes, then the state itself (its lines end in line feeds).
    const auto length = next_line(text, at);
    if (!length || *length != "state " + std::to_string(kept.state.size()) ||
        std::string_view(text).substr(at, kept.state.size()) != kept.state)
        return;
    at += kept.state.size();
    std::map<std::string, std::optional<gal_font_match_cache::answer>> answers;
    std::map<std::string, std::vector<std::string>> lists;
    while (const auto line = next_line(text, at)) {
        std::vector<std::string> fields = fields_of(*line);
        if (fields.size() >= 2 && fields[0] == "list") {
            lists.emplace(fields[1], std::vector<std::string>(fields.begin() + 2, fields.end()));
            continue;
        }
        if (fields.size() < 3 || fields[0] != "match")
            return;
        auto found = parse_answer(fields);
        if (!found)
            return;
        answers.emplace(fields[1], std::move(*found));
    }
    kept.answers = std::move(answers);
    kept.lists = std::move(lists);
}

// Writes every answer under the state, through a file beside it that replaces it whole.
void write_file(const cache_state& kept)
{
    std::string text = std::string(kHeading) + "\nstate " + std::to_string(kept.state.size()) + '\n' + kept.state;
    for (const auto& [request, found] : kept.answers) {
        text += "match\t" + escaped(request);
        if (!found) {
            text += "\tnone\n";
            continue;
        }
        text += "\tfont\t" + escaped(found->file) + '\t' + std::to_string(found->index) + '\t' +
                std::to_string(found->weight) + '\t' + std::to_string(found->slant) + '\t' +
                std::to_string(found->spacing);
        for (const std::string& family : found->families)
            text += '\t' + escaped(family);
        text += '\n';
    }
    for (const auto& [request, names] : kept.lists) {
        text += "list\t" + escaped(request);
        for (const std::string& name : names)
            text += '\t' + escaped(name);
        text += '\n';
    }
    std::error_code ignored;
    const std::filesystem::path target(kept.path);
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ignored);
    std::string temporary = kept.path + ".XXXXXX";
    const int descriptor = ::mkstemp(temporary.data());
    if (descriptor < 0)
        return;
    bool written = true;
    for (std::size_t at = 0; at < text.size() && written;) {
        const ssize_t count = ::write(descriptor, text.data() + at, text.size() - at);
        if (count < 0 && errno == EINTR)
            continue;
        written = count > 0;
        at += written ? static_cast<std::size_t>(count) : 0;
    }
    written = ::close(descriptor) == 0 && written;
    if (!written || std::rename(temporary.c_str(), kept.path.c_str()) != 0)
        ::unlink(temporary.c_str());
}

// Whether a file is named, its answers read once it is (the caller holds the lock).
bool opened(cache_state& kept)
{
    if (kept.path.empty())
        return false;
    if (!kept.read)
        read_file(kept);
    return true;
}

// Writes the file when answers were kept since it was last written (the caller holds the lock).
void write_changes(cache_state& kept)
{
    if (kept.changed && !kept.path.empty())
        write_file(kept);
    kept.changed = false;
}

} // namespace

void gal_font_match_cache::use_file(const std::string& path)
{
    cache_state& kept = cache();
    std::lock_guard<std::mutex> lock(kept.mutex);
    write_changes(kept);
    kept.path = path;
    kept.read = false;
    kept.state.clear();
    kept.answers.clear();
    kept.lists.clear();
}

bool gal_font_match_cache::in_use()
{
    cache_state& kept = cache();
    std::lock_guard<std::mutex> lock(kept.mutex);
    return !kept.path.empty();
}

std::optional<std::optional<gal_font_match_cache::answer>> gal_font_match_cache::find(const std::string& request)
{
    cache_state& kept = cache();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (!opened(kept))
        return std::nullopt;
    const auto known = kept.answers.find(request);
    if (known == kept.answers.end())
        return std::nullopt;
    return known->second;
}

void gal_font_match_cache::keep(const std::string& request, const std::optional<answer>& found)
{
    cache_state& kept = cache();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (!opened(kept))
        return;
    kept.answers[request] = found;
    kept.changed = true;
}

std::optional<std::vector<std::string>> gal_font_match_cache::find_list(const std::string& request)
{
    cache_state& kept = cache();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (!opened(kept))
        return std::nullopt;
    const auto known = kept.lists.find(request);
    if (known == kept.lists.end())
        return std::nullopt;
    return known->second;
}

void gal_font_match_cache::keep_list(const std::string& request, const std::vector<std::string>& names)
{
    cache_state& kept = cache();
    std::lock_guard<std::mutex> lock(kept.mutex);
    if (!opened(kept))
        return;
    kept.lists[request] = names;
    kept.changed = true;
}

void gal_font_match_cache::write_kept()
{
    cache_state& kept = cache();
    std::lock_guard<std::mutex> lock(kept.mutex);
    write_changes(kept);
}
