#include "core/services/app/SVTweetShare.h"

#include "core/services/app/SVApplicationLauncher.h"

namespace {

constexpr const char* kPostIntentAddress = "https://twitter.com/intent/tweet";

// Percent-encodes every byte but the unreserved characters of an address.
std::string EncodeQueryValue(const std::string& value) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(value.size());
    for (const char c : value) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0F];
        }
    }
    return encoded;
}

} // namespace

std::string sv::MakeTweetIntentAddress(const std::string& text, const std::string& link) {
    std::string address = kPostIntentAddress;
    if (!text.empty())
        address += "?text=" + EncodeQueryValue(link.empty() ? text : text + " " + link);
    else if (!link.empty())
        address += "?url=" + EncodeQueryValue(link);
    return address;
}

void OpenTweetIntent(const std::string& text, const std::string& link) {
    if (SVApplicationLauncher* launcher = SVApplicationLauncher::GetInstance().get())
        launcher->OpenURL(sv::MakeTweetIntentAddress(text, link));
}

void SVTweetShare::Share() {
    if (mText.empty())
        return;
    OpenTweetIntent(mText, mLink);
}
