#pragma once

#include <string>
#include <vector>

class SVGalleyText;

// Finds the web and mail addresses of a field's text and makes them links of its text. An address
// begins with "http://", "https://", "mailto:" or "www." in any case and runs to the first white
// space. Its address to open has a lower-case scheme; one that begins with "www." gets "http://"
// in front.
class SVLinkDetector {
public:
    struct Link {
        // UTF-16 offsets of the address in the text searched, the end exclusive.
        int start = 0;
        int end = 0;
        std::string url;

        bool operator==(const Link&) const = default;
    };

    // The addresses of the text, in their order.
    static std::vector<Link> Find(const std::string& text);
};
