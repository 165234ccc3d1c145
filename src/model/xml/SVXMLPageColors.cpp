#include "model/xml/SVXMLPageColors.h"

#include <mutex>

namespace {

struct PageColorPair {
    std::mutex mutex;
    SVColor foreground;
    SVColor background;
};

// Saves run on one thread at a time, but a worker tree may read the pair while it is built.
PageColorPair& ThePageColors() {
    static PageColorPair pair;
    return pair;
}

} // namespace

SVColor SVXMLPageColors::GetForeground() {
    PageColorPair& pair = ThePageColors();
    std::lock_guard<std::mutex> lock(pair.mutex);
    return pair.foreground;
}

SVColor SVXMLPageColors::GetBackground() {
    PageColorPair& pair = ThePageColors();
    std::lock_guard<std::mutex> lock(pair.mutex);
    return pair.background;
}

void SVXMLPageColors::Set(const SVColor& foreground, const SVColor& background) {
    PageColorPair& pair = ThePageColors();
    std::lock_guard<std::mutex> lock(pair.mutex);
    pair.foreground = foreground;
    pair.background = background;
}

void SVXMLPageColors::Reset() { Set(SVColor::Black(), SVColor::Black()); }
