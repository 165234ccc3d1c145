#pragma once

#include <cstdint>
#include <optional>
#include <string>

// The program's "scrivora://" links: the prefix (any letter case), then commands separated by
// ";", each a name, "=" and a value. The raw text is split at ";" and "=" first and each part is
// percent-decoded afterwards, so an encoded "%3B" or "%3D" stays inside its value while a raw "="
// in a value makes the command malformed. The first command must be "script" with the path of a
// document; the second, when present, runs in that document's window; further ones are ignored.
namespace sv::url {

inline constexpr char kPrefix[] = "scrivora://";
// Links and channel messages longer than this are refused unread.
inline constexpr std::size_t kMaxLength = 64 * 1024;
// A script a link opens is a regular file below this size.
inline constexpr std::int64_t kMaxScriptSize = std::int64_t(256) * 1024 * 1024;

// A command of a link, decoded.
struct SVURLCommand {
    std::string name;
    std::string value;
};

// What a link asks for.
struct SVURLRequest {
    enum class Kind {
        kActivate,  // the prefix alone: bring the program to the front
        kOpen,      // open the path, then run the second command when there is one
        kMalformed, // show the message and do nothing
    };
    Kind kind = Kind::kMalformed;
    std::string path;
    // The message of a malformed link, or of a malformed second command (shown once the document
    // has opened).
    std::string message;
    std::optional<SVURLCommand> second;
};

// Whether the text starts with "scrivora://" in any letter case.
bool HasPrefix(const std::string& text);
// The text with each "%" and two hexadecimal digits replaced by the byte they name; any other
// "%" stays as it is.
std::string PercentDecode(const std::string& text);
// The template with each "%@" replaced by the text, textually (never a printf format).
std::string Substitute(const std::string& pattern, const std::string& text);
// The text for a log line: control characters as "\xNN".
std::string EscapeForLog(const std::string& text);

// "Command malformed: %@" with the command.
std::string MalformedMessage(const std::string& command);
// "document failed to open: %@" with the description.
std::string FailedToOpenMessage(const std::string& description);
// `The command "%@" is not recognized` with the name.
std::string NotRecognizedMessage(const std::string& name);

SVURLRequest ParseURL(const std::string& url);

// The canonical path of a document a link may open: a regular file (never a FIFO or a device,
// which are not even waited on) ending in ".svx", ".svxt" or ".svr", below kMaxScriptSize. Else
// nothing, with the reason in the error.
std::optional<std::string> CheckScriptPath(const std::string& path, std::string& error);

} // namespace sv::url
