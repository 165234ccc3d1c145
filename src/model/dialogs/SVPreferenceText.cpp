/*
 * Checks and normalises what is typed into the Preferences window, and words its alerts. Host
 * validates one entry and returns it without blanks and scheme; IsHostName and AreHostNames ask
 * only whether that succeeded, while HostOf and HostsOf hand out the result. Both list functions
 * split through ForEachHost, so blank entries are passed over alike in checking and in collecting.
 */
#include "model/dialogs/SVPreferenceText.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>

namespace sv::prefs::text {
namespace {

constexpr char kHttps[] = "https://";

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The prefix must be lower-case already, since only the text's characters are folded. The cast to
// unsigned char keeps bytes above 0x7f within what tolower accepts.
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    return true;
}

// The bare host of the text, or nothing when it is no host name reached over https.
std::optional<std::string> Host(const std::string& raw) {
    std::string text = Trimmed(raw);
    if (StartsWithNoCase(text, kHttps)) {
        text.erase(0, sizeof(kHttps) - 1);
        // One closing slash is dropped, and only after the scheme; a slash left anywhere else
        // fails the character tests below.
        if (!text.empty() && text.back() == '/')
            text.pop_back();
    }
    const auto colon = text.find(':');
    // Without a colon the position is npos, and the name is the whole text.
    const std::string name = text.substr(0, colon);
    if (name.empty() || name.size() > 253 || name.front() == '-' || name.front() == '.' || name.back() == '-')
        return std::nullopt;
    for (const char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.')
            return std::nullopt;
    if (colon != std::string::npos) {
        const std::string port = text.substr(colon + 1);
        if (port.empty() || port.size() > 5)
            return std::nullopt;
        for (const char c : port)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                return std::nullopt;
        // At most five characters, all digits, get this far, so stoi can neither throw nor
        // overflow.
        if (std::stoi(port) < 1 || std::stoi(port) > 65535)
            return std::nullopt;
    }
    return text;
}

template <class Each>
bool ForEachHost(const std::string& text, Each&& each) {
    std::size_t start = 0;
    // The start may equal the size, as after a final comma; substr then gives an empty part, which
    // is skipped.
    while (start <= text.size()) {
        const auto comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!Trimmed(part).empty() && !each(part))
            return false;
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return true;
}

} // namespace

std::int32_t LeadingInteger(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '-' || text[at] == '+'))
        negative = text[at++] == '-';
    std::int64_t value = 0;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at) {
        value = value * 10 + (text[at] - '0');
        // Testing after each digit stops the loop long before the 64-bit value could overflow.
        // "-2147483648" also leaves here, since its digits exceed the positive maximum, and the
        // clamped minimum is exactly its value.
        if (value > std::numeric_limits<std::int32_t>::max())
            return negative ? std::numeric_limits<std::int32_t>::min() : std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

std::string BackupCountMessage(std::int32_t minimum, std::int32_t maximum) {
    return "Enter a number of backups between " + std::to_string(minimum) + " and " + std::to_string(maximum) + ".";
}

std::string BackupFolderMissing(const std::string& path) { return "The folder \"" + path + "\" does not exist."; }

std::string BackupFolderNotWritable(const std::string& path) {
    return "Backups cannot be written into the folder \"" + path + "\". Choose a folder you can write to.";
}

std::string NotATemplate(const std::string& path) { return "\"" + path + "\" is no template file (.svxt)."; }

std::string TimeOutMessage() { return "Enter a productivity time-out of at least one second."; }

std::string GatewayMessage() {
    return "Enter the speech gateway as a host name; it is reached over https only.";
}

std::string SampleHostsMessage() {
    return "Enter the voice sample hosts as host names separated by commas; they are reached over https only.";
}

bool IsHostName(const std::string& text, bool allowEmpty) {
    if (Trimmed(text).empty())
        return allowEmpty;
    return Host(text).has_value();
}

// A list of nothing but commas and blanks is accepted, because the check never runs for it.
bool AreHostNames(const std::string& text) {
    return ForEachHost(text, [](const std::string& part) { return Host(part).has_value(); });
}

// A refused text and an empty one both give an empty string; IsHostName tells them apart.
std::string HostOf(const std::string& text) { return Host(text).value_or(std::string()); }

std::string HostsOf(const std::string& text) {
    std::string hosts;
    // Refused entries are left out and the walk goes on: "one, bad name, two" gives "one,two".
    ForEachHost(text, [&hosts](const std::string& part) {
        if (const auto host = Host(part)) {
            if (!hosts.empty())
                hosts += ",";
            hosts += *host;
        }
        return true;
    });
    return hosts;
}

} // namespace sv::prefs::text
