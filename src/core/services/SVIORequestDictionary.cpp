#include "core/services/SVIORequestDictionary.h"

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
