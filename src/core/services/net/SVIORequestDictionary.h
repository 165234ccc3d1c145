#pragma once

#include <boost/variant.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace sv::IORequest {

// Statuses of a request's response.
constexpr std::int32_t kStatusDone = 0;           // the server answered with a 2xx status
constexpr std::int32_t kStatusMissingEntry = 1;   // a required entry is absent; nothing was sent
constexpr std::int32_t kStatusFailed = 2;         // a required entry is empty (empty value; nothing
                                                  // was sent), or the transfer failed (the value
                                                  // describes the failure)
constexpr std::int32_t kStatusNoImplementation = 3;
constexpr std::int32_t kStatusOffline = 4;        // "Offline Mode" is on; nothing was sent
constexpr std::int32_t kStatusHTTPError = 5;      // the server answered outside 2xx (the value is
                                                  // its body, the code its status)

// What a request sends: "url" (text), "headers" (complete header lines, in order), "data" (the
// body, text), for an upload "file" (the path of the file to send as the body), and the
// request's own time limits "timeout" and "connectTimeout" (milliseconds, decimal text). Other
// entries are ignored.
class dictionary : public std::unordered_map<std::string, boost::variant<std::string, std::vector<std::string>>> {
public:
    using unordered_map::unordered_map;

    template <class T>
    struct response {
        std::int32_t status = kStatusDone;
        T value{};
        long code = 0; // the server's HTTP status; 0 when none was received
    };
};

using Response = dictionary::response<std::string>;

// Reads a text entry into text: kStatusDone, kStatusMissingEntry when absent, kStatusFailed when
// empty. Throws boost::bad_get when the entry holds a list.
std::int32_t GetText(const dictionary& request, const std::string& key, std::string& text);

// Reads a list entry; absent means none. Throws boost::bad_get when the entry holds a text.
std::vector<std::string> GetLines(const dictionary& request, const std::string& key);

// The answer of an exchange: a failed transfer (a non-zero transport result) is kStatusFailed
// with the transport's error text, an HTTP status outside 2xx kStatusHTTPError with the body, and
// anything else kStatusDone with the body.
Response MakeResponse(int transferResult, long httpCode, std::string errorText, std::string body);

} // namespace sv::IORequest
