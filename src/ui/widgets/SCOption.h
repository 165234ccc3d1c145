#pragma once

#include <QImage>

#include <string>

// One choice of an options list: an icon (may be null) and a line of text (UTF-8). Copied by value.
struct SCOption {
    QImage image;
    std::string text;
};

// Told of the option the writer chose. The list does not own its handler.
class SCOptionHandler {
public:
    SCOptionHandler() = default;
    virtual ~SCOptionHandler() = default;
    SCOptionHandler(const SCOptionHandler&) = delete;
    SCOptionHandler& operator=(const SCOptionHandler&) = delete;

    virtual void OnOptionSelected(const SCOption& option) = 0;
};
