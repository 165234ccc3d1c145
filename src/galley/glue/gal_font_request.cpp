/*
 * Answers a font request through fontconfig: the best font for it, and a substitute for a
 * character that font cannot show. Both questions use one pattern, built on first need and kept
 * for the life of the object. The best match is looked up in the file-backed cache first, so a hit
 * needs no pattern at all. Substitutes come from a list sorted once per object, and the answer for
 * each character is remembered under the object's mutex.
 */
#include "galley/glue/gal_font_request.h"

#include "galley/glue/gal_font_face.h"
#include "galley/glue/gal_font_match_cache.h"

#include <fontconfig/fontconfig.h>

namespace {

gal_font_request::match read_match(FcPattern* pattern)
{
    gal_font_request::match found;
    FcChar8* text = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &text) == FcResultMatch)
        found.file = reinterpret_cast<const char*>(text);
    FcPatternGetInteger(pattern, FC_INDEX, 0, &found.index);
    for (int n = 0; FcPatternGetString(pattern, FC_FAMILY, n, &text) == FcResultMatch; ++n)
        found.families.emplace_back(reinterpret_cast<const char*>(text));
    // The defaults go in first because a failed get leaves the variable as it was.
    found.weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(pattern, FC_WEIGHT, 0, &found.weight);
    found.slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(pattern, FC_SLANT, 0, &found.slant);
    found.spacing = FC_PROPORTIONAL;
    FcPatternGetInteger(pattern, FC_SPACING, 0, &found.spacing);
    return found;
}

} // namespace

std::shared_ptr<const gal_font_request> gal_font_request::make(const std::string& family, int weight, int slant)
{
    std::shared_ptr<const gal_font_request> request(new gal_font_request(family, weight, slant));
    // While a cache file is named, a pattern that cannot be made shows up later, as an empty
    // answer from best().
    if (!gal_font_match_cache::in_use() && !request->pattern())
        return nullptr;
    return request;
}

_FcPattern* gal_font_request::pattern() const
{
    // A failed creation also uses up the flag, so the pattern then stays null and is not tried
    // again.
    std::call_once(mPatternOnce, [this] {
        FcPattern* pattern = FcPatternCreate();
        if (!pattern)
            return;
        if (!mFamily.empty())
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(mFamily.c_str()));
        if (mWeight >= 0)
            FcPatternAddInteger(pattern, FC_WEIGHT, mWeight);
        if (mSlant >= 0)
            FcPatternAddInteger(pattern, FC_SLANT, mSlant);
        // Measuring scales outlines; bitmap-only fonts cannot serve.
        FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
        // The configuration's rules run before the defaults, so that they see only what was asked
        // for.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        mPattern = pattern;
    });
    return mPattern;
}

gal_font_request::~gal_font_request()
{
    if (mSorted)
        FcFontSetDestroy(mSorted);
    if (mPattern)
        FcPatternDestroy(mPattern);
}

std::optional<gal_font_request::match> gal_font_request::best() const
{
    // The request as the cache knows it: its kind and what the pattern is made of.
    const std::string key = "request\t" + mFamily + '\t' + std::to_string(mWeight) + '\t' + std::to_string(mSlant);
    // The outer optional tells whether an answer is kept; the inner one may be empty, which means
    // no font was found and saves asking again.
    if (const auto kept = gal_font_match_cache::find(key))
        return *kept;
    FcPattern* const request = pattern();
    if (!request)
        return std::nullopt;
    FcResult result = FcResultNoMatch;
    FcPattern* matched = FcFontMatch(nullptr, request, &result);
    std::optional<match> found;
    if (matched) {
        found = read_match(matched);
        FcPatternDestroy(matched);
        // A match without a file cannot be opened, so it counts as no font and is kept as such.
        if (found->file.empty())
            found.reset();
    }
    gal_font_match_cache::keep(key, found);
    return found;
}

std::optional<gal_font_request::match> gal_font_request::covering(char32_t character, const std::string& file,
    int index) const
{
    std::lock_guard<std::mutex> lock(mMutex);
    if (auto known = mCovering.find(character); known != mCovering.end())
        return known->second;
    if (!mSortDone) {
        // Set before sorting, so a sort that fails is not repeated; every character not yet known
        // then gets an empty answer.
        mSortDone = true;
        FcResult result = FcResultNoMatch;
        // Trimmed: fonts that cover nothing the earlier ones do not are left out.
        if (FcPattern* const request = pattern())
            mSorted = FcFontSort(nullptr, request, FcTrue, nullptr, &result);
    }
    std::optional<match> answer;
    for (int n = 0; mSorted && n < mSorted->nfont && !answer; ++n) {
        FcPattern* font = mSorted->fonts[n];
        FcCharSet* characters = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch ||
            !FcCharSetHasChar(characters, character))
            continue;
        match candidate = read_match(font);
        // Another face of the same file may still serve: with face 0 excluded, face 1 passes.
        if (candidate.file.empty() || (candidate.file == file && candidate.index == index))
            continue;
        // The character set fontconfig keeps may claim more than the face maps.
        const auto face = gal_font_face::open(candidate.file, candidate.index);
        if (face && face->glyph_for(character) != 0)
            answer = std::move(candidate);
    }
    // Empty answers are stored too, so a character without a font costs one scan.
    mCovering.emplace(character, answer);
    return answer;
}
