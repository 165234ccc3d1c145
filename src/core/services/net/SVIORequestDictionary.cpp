#include "core/services/net/SVIORequestDictionary.h"

#include <utility>

std::int32_t sv::IORequest::GetText(const dictionary& request, const std::string& key, std::string& text) {
    const auto entry = request.find(key);
    if (entry == request.end())
        return kStatusMissingEntry;
    text = boost::get<std::string>(entry->second);
    return text.empty() ? kStatusFailed : kStatusDone;
}

std::vector<std::string> sv::IORequest::GetLines(const dictionary& request, const std::string& key) {
    const auto entry = request.find(key);
    if (entry == request.end())
        return {};
    return boost::get<std::vector<std::string>>(entry->second);
}

sv::IORequest::Response sv::IORequest::MakeResponse(int transferResult, long httpCode, std::string errorText,
                                                    std::string body) {
    if (transferResult != 0)
        return {kStatusFailed, std::move(errorText), httpCode};
    if (httpCode < 200 || httpCode > 299)
        return {kStatusHTTPError, std::move(body), httpCode};
    return {kStatusDone, std::move(body), httpCode};
}
