#include "core/services/net/SVCURLRequest.h"

#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using sv::IORequest::Response;

void Prepare(cURLEasy& easy, const std::string& url, const std::vector<std::string>& headers) {
    easy.SetURL(url);
    for (const std::string& line : headers)
        easy.AddHeader(line);
}

// The request's own limits, when it gives them ("timeout" and "connectTimeout", milliseconds as
// decimal text), in place of the request object's.
cURLEasy::Settings SettingsFor(const sv::IORequest::dictionary& request, cURLEasy::Settings settings) {
    const auto limit = [&](const char* key, std::chrono::milliseconds& value) {
        std::string text;
        if (request.count(key) == 0 || sv::IORequest::GetText(request, key, text) != sv::IORequest::kStatusDone)
            return;
        try {
            const long long milliseconds = std::stoll(text);
            if (milliseconds > 0)
                value = std::chrono::milliseconds(milliseconds);
        } catch (const std::exception&) {
            // Not a number: the object's limit stands.
        }
    };
    limit("timeout", settings.timeout);
    limit("connectTimeout", settings.connectTimeout);
    return settings;
}

Response Finish(const cURLEasy& easy, int result) {
    return sv::IORequest::MakeResponse(result, easy.GetResponseCode(), easy.GetErrorText(), easy.GetResponse());
}

} // namespace

SVCURLRequest::SVCURLRequest() = default;

SVCURLRequest::SVCURLRequest(cURLEasy::Settings settings) : mSettings(std::move(settings)) {}

Response SVCURLRequest::Get(const sv::IORequest::dictionary& request) {
    std::string url;
    if (const auto status = sv::IORequest::GetText(request, "url", url))
        return {status, std::string()};
    const std::vector<std::string> headers = sv::IORequest::GetLines(request, "headers");
    cURLEasy easy(SettingsFor(request, mSettings));
    Prepare(easy, url, headers);
    std::string body;
    return Finish(easy, easy.Get(body));
}

Response SVCURLRequest::Put(const sv::IORequest::dictionary& request) {
    std::string url;
    if (const auto status = sv::IORequest::GetText(request, "url", url))
        return {status, std::string()};
    // An upload is asked for by its own entry: the body text never decides what file leaves.
    const bool upload = request.count("file") != 0;
    std::string content;
    if (const auto status = sv::IORequest::GetText(request, upload ? "file" : "data", content))
        return {status, std::string()};
    const std::vector<std::string> headers = sv::IORequest::GetLines(request, "headers");
    cURLEasy easy(SettingsFor(request, mSettings));
    Prepare(easy, url, headers);
    return Finish(easy, upload ? easy.PutFile(content) : easy.Put(content));
}

Response SVCURLRequest::Post(const sv::IORequest::dictionary& request) {
    std::string url;
    if (const auto status = sv::IORequest::GetText(request, "url", url))
        return {status, std::string()};
    std::string data;
    if (const auto status = sv::IORequest::GetText(request, "data", data))
        return {status, std::string()};
    const std::vector<std::string> headers = sv::IORequest::GetLines(request, "headers");
    cURLEasy easy(SettingsFor(request, mSettings));
    Prepare(easy, url, headers);
    return Finish(easy, easy.Post(data));
}
