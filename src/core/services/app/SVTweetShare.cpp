/*
 * Builds the address of a share page with the text and the link as one query value and hands it to
 * the application launcher; without a launcher nothing opens.
 */
#include "core/services/app/SVTweetShare.h"

#include "core/services/app/SVApplicationLauncher.h"
#include "core/strings/SVTextUtilities.h"

namespace {

constexpr const char* kPostIntentAddress = "https://twitter.com/intent/tweet";

} // namespace

std::string sv::MakeTweetIntentAddress(const std::string& text, const std::string& link) {
    return MakeShareIntentAddress(kPostIntentAddress, text, link);
}

std::string sv::MakeShareIntentAddress(const std::string& page, const std::string& text, const std::string& link) {
    std::string address = page;
    // Text and link are joined before encoding, so "Hi" and "x" become the single value "Hi x";
    // with both empty the page address comes back unchanged.
    if (!text.empty())
        address += "?text=" + sv::PercentEncode(link.empty() ? text : text + " " + link);
    else if (!link.empty())
        address += "?url=" + sv::PercentEncode(link);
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
