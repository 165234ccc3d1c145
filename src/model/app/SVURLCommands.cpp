/*
 * Turns a link into a request and checks the path it names, but opens no document itself. ParseURL
 * tests length and prefix, cuts the rest into commands and has SplitCommand decode the first two;
 * CheckScriptPath is a separate step for whoever acts on the request. The functions share no state
 * and report refusals as text, which the message builders compose through Substitute.
 */
#include "model/app/SVURLCommands.h"

#include "core/kernel/SVHexDigit.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sv::url {
namespace {

// The result has at least one part, even for empty text, so ParseURL may read commands[0] unasked.
// A trailing separator yields an empty last part: "a;" gives "a" and "".
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

// The raw command split at "=" into exactly a name and a value, both decoded.
std::optional<SVURLCommand> SplitCommand(const std::string& raw) {
    const std::vector<std::string> parts = Split(raw, '=');
    // An empty value passes: "script=" gives "script" and "", and CheckScriptPath then refuses the
    // empty path.
    if (parts.size() != 2)
        return std::nullopt;
    return SVURLCommand{PercentDecode(parts[0]), PercentDecode(parts[1])};
}

// Only the last extension counts, in any letter case: "a.SVX" passes, "a.svx.txt" does not.
bool HasScriptExtension(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".svx" || extension == ".svxt" || extension == ".svr";
}

} // namespace

bool HasPrefix(const std::string& text) {
    const std::size_t length = std::strlen(kPrefix);
    if (text.size() < length)
        return false;
    // Only the text's side is lowered, so kPrefix itself must stay in lower case.
    return std::equal(kPrefix, kPrefix + length, text.begin(), [](char a, char b) {
        return a == std::tolower(static_cast<unsigned char>(b));
    });
}

std::string PercentDecode(const std::string& text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text, so a final "%4" is copied as it stands. "%41"
        // gives 4 * 16 + 1 = 65, "A". Decoded bytes are not read again: "%2541" becomes "%41".
        const int high = text[i] == '%' && i + 2 < text.size() ? sv::HexDigitValue(text[i + 1]) : -1;
        const int low = high >= 0 ? sv::HexDigitValue(text[i + 2]) : -1;
        if (low >= 0) {
            decoded.push_back(static_cast<char>(high * 16 + low));
            i += 2;
        } else
            decoded.push_back(text[i]);
    }
    return decoded;
}

std::string Substitute(const std::string& pattern, const std::string& text) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t at = pattern.find("%@"); at != std::string::npos; at = pattern.find("%@", start)) {
        // The search goes on in the pattern alone, so a "%@" inside the inserted text is left as
        // it is.
        result.append(pattern, start, at - start).append(text);
        start = at + 2;
    }
    return result.append(pattern, start, std::string::npos);
}

std::string EscapeForLog(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // A line feed becomes "\x0a", four characters and the terminator in code[5]. Bytes from
        // 0x80 up pass unchanged, which keeps UTF-8 readable.
        if (byte < 0x20 || byte == 0x7f) {
            char code[5];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            escaped += code;
        } else
            escaped.push_back(c);
    }
    return escaped;
}

std::string MalformedMessage(const std::string& command) { return Substitute("Command malformed: %@", command); }

std::string FailedToOpenMessage(const std::string& description) {
    return Substitute("document failed to open: %@", description);
}

std::string NotRecognizedMessage(const std::string& name) {
    return Substitute("The command \"%@\" is not recognized", name);
}

SVURLRequest ParseURL(const std::string& url) {
    SVURLRequest request;
    // Tested before any splitting or decoding, and only the first 64 bytes are quoted. The kind
    // starts as kMalformed, so the early returns need set only the message.
    if (url.size() > kMaxLength) {
        request.message = MalformedMessage(url.substr(0, 64) + "…");
        return request;
    }
    if (!HasPrefix(url)) {
        request.message = MalformedMessage(PercentDecode(url));
        return request;
    }
    const std::string rest = url.substr(std::strlen(kPrefix));
    if (rest.empty()) {
        request.kind = SVURLRequest::Kind::kActivate;
        return request;
    }
    const std::vector<std::string> commands = Split(rest, ';');
    const std::optional<SVURLCommand> first = SplitCommand(commands[0]);
    // The name is compared after decoding and with its letter case: "Script=..." is malformed
    // although the prefix may be in capitals.
    if (!first || first->name != "script") {
        request.message = MalformedMessage(PercentDecode(commands[0]));
        return request;
    }
    request.kind = SVURLRequest::Kind::kOpen;
    request.path = first->value;
    // A bad second command leaves the kind at kOpen, with a message and no second. A trailing ";"
    // counts as one, because its empty part has no "=".
    if (commands.size() >= 2) {
        request.second = SplitCommand(commands[1]);
        if (!request.second)
            request.message = MalformedMessage(PercentDecode(commands[1]));
    }
    return request;
}

std::optional<std::string> CheckScriptPath(const std::string& path, std::string& error) {
    std::error_code failure;
    // Resolves symbolic links, so the checks below judge the target: a link "a.svx" to "notes.txt"
    // is refused for its extension.
    const std::filesystem::path canonical = path.empty() ? std::filesystem::path()
                                                         : std::filesystem::canonical(path, failure);
    if (path.empty() || failure) {
        error = "The file “" + path + "” does not exist.";
        return std::nullopt;
    }
    if (!HasScriptExtension(canonical)) {
        error = "The file “" + canonical.string() + "” is not a script.";
        return std::nullopt;
    }
    // Opened without waiting, so that a FIFO never blocks, and examined through the open file.
    const int descriptor = ::open(canonical.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        error = "The file “" + canonical.string() + "” could not be read: " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat status {};
    // The result is kept before the close, so the returns below leave no descriptor open.
    const bool examined = ::fstat(descriptor, &status) == 0;
    ::close(descriptor);
    if (!examined || !S_ISREG(status.st_mode)) {
        error = "The file “" + canonical.string() + "” is not a regular file.";
        return std::nullopt;
    }
    // A file of exactly 268435456 bytes is already refused.
    if (status.st_size >= kMaxScriptSize) {
        error = "The file “" + canonical.string() + "” is too large to be a script.";
        return std::nullopt;
    }
    return canonical.string();
}

} // namespace sv::url
