#pragma once

#include "galley/glue/gal_font_match_cache.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

struct _FcPattern;
struct _FcFontSet;

// A font request to fontconfig (family, weight, slant) with the current configuration's rules
// applied, the font it matches, and the fonts that stand in for it where it has no glyph.
class gal_font_request {
public:
    // What fontconfig answered, as the kept answers hold it.
    using match = gal_font_match_cache::answer;

    // Weight and slant in fontconfig's values; -1 leaves them to the configuration's defaults.
    // The rules are applied at once, or, while answers are kept in a file
    // (gal_font_match_cache), when an answer is not kept or a fallback is looked for. Null when
    // fontconfig cannot make the pattern.
    static std::shared_ptr<const gal_font_request> make(const std::string& family, int weight, int slant);

    ~gal_font_request();
    gal_font_request(const gal_font_request&) = delete;
    gal_font_request& operator=(const gal_font_request&) = delete;

    // The best font for the request, empty when fontconfig knows no font at all; the answer kept
    // in the file when there is one.
    std::optional<match> best() const;
    // The first font, in fontconfig's order of preference for this request, that has a glyph
    // for the character, other than the face named; empty when none has. Answers are kept.
    std::optional<match> covering(char32_t character, const std::string& file, int index) const;

private:
    gal_font_request(std::string family, int weight, int slant)
        : mFamily(std::move(family)), mWeight(weight), mSlant(slant) {}
    // The pattern with the configuration's rules applied, made on the first call; null when
    // fontconfig cannot make it.
    _FcPattern* pattern() const;

    std::string mFamily;
    int mWeight;
    int mSlant;
    mutable std::once_flag mPatternOnce;
    mutable _FcPattern* mPattern = nullptr;
    mutable std::mutex mMutex;
    mutable _FcFontSet* mSorted = nullptr;
    mutable bool mSortDone = false;
    mutable std::unordered_map<char32_t, std::optional<match>> mCovering;
};
