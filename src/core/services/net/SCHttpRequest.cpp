#include "core/services/net/SCHttpRequest.h"

#include "core/strings/SVCase.h"
#include "core/strings/SVEncodings.h"

#include <string_view>
#include <utility>

namespace {

std::string AsText(const std::string& bytes) { return sv::IsValidUTF8(bytes) ? bytes : std::string(); }

} // namespace

SCHttpRequest::SCHttpRequest() : SCHttpRequest(cURLEasy::Settings{kTimeout, std::string()}) {}

SCHttpRequest::SCHttpRequest(cURLEasy::Settings settings) : mSettings(std::move(settings)) {}

std::string SCHttpRequest::CompleteURL(const std::string& url) {
    // Only a URL that starts with the scheme keeps it: "https://" found further in (a query
    // naming another address) must not let a plain-http URL through. Plain http stays plain
    // (and is then refused unless it reaches this machine).
    if (sv::StartsWithLowerASCII(url, "https://") || sv::StartsWithLowerASCII(url, "http://"))
        return url;
    return "https://" + url;
}

sv::IORequest::Response SCHttpRequest::Send(const char* method, const sv::IORequest::dictionary& request) {
    std::string url;
    if (const auto status = sv::IORequest::GetText(request, "url", url))
        return {status, std::string()};
    std::string data;
    if (const auto status = sv::IORequest::GetText(request, "data", data))
        return {status, std::string()};
    sv::IORequest::GetLines(request, "headers"); // read, as the entry must be a list, but not sent

    cURLEasy easy(mSettings);
    easy.SetURL(CompleteURL(url));
    const int result = easy.Send(method, data.substr(0, data.find('\0')));
    return sv::IORequest::MakeResponse(result, easy.GetResponseCode(), easy.GetErrorText(),
                                       AsText(easy.GetResponse()));
}

sv::IORequest::Response SCHttpRequest::Get(const sv::IORequest::dictionary& request) { return Send("GET", request); }

sv::IORequest::Response SCHttpRequest::Put(const sv::IORequest::dictionary& request) { return Send("PUT", request); }

sv::IORequest::Response SCHttpRequest::Post(const sv::IORequest::dictionary& request) {
    return Send("POST", request);
}
