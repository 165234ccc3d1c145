#pragma once

#include <string>

// Base of the objects that share a text and a link with an outside service.
class SVCloudShare {
public:
    SVCloudShare(std::string text, std::string link) : mText(std::move(text)), mLink(std::move(link)) {}
    virtual ~SVCloudShare() = default;

    virtual void Share() = 0;

    const std::string& GetText() const { return mText; }
    const std::string& GetLink() const { return mLink; }

protected:
    std::string mText;
    std::string mLink;
};
