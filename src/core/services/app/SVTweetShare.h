#pragma once

#include "core/services/app/SVCloudShare.h"

#include <string>

// Shares a text and a link by opening the social network's page for a new post, in the
// browser, with the text (and the link after a blank) filled in. An empty text shares nothing.
class SVTweetShare : public SVCloudShare {
public:
    SVTweetShare(const std::string& text, const std::string& link) : SVCloudShare(text, link) {}

    void Share() override;
};

namespace sv {
// The address of the post page: "?text=" and the text, then a blank and the link when there is
// one; with no text, "?url=" and the link. The values are percent-encoded, so that "&", "#",
// "+" or "?" in them stay part of the post.
std::string MakeTweetIntentAddress(const std::string& text, const std::string& link);
// The same address over another share page.
std::string MakeShareIntentAddress(const std::string& page, const std::string& text, const std::string& link);
} // namespace sv

// Opens the post page for the text and the link with the application launcher.
void OpenTweetIntent(const std::string& text, const std::string& link);
