/*
 * Makes a fontconfig file the current configuration and asks fontconfig for the file of a
 * requested font. Matches go through the font match cache, keyed by a text of the whole request,
 * and failed matches are kept as well. Load the configuration first, since matching uses whichever
 * one is current.
 */
#include "platform/fonts/SCFontConfiguration.h"

#include "galley/glue/gal_font_match_cache.h"
#include "platform/app/SCCBundle.h"

#include <fontconfig/fontconfig.h>

#include <sstream>

namespace sv::platform {

bool LoadFontConfiguration(const std::string& path) {
    FcConfig* config = FcConfigCreate();
    if (!config)
        return false;
    // The steps stop at the first failure and SetCurrent comes last, so a file that fails to load
    // never replaces the configuration in use.
    const bool loaded = FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) &&
                        FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
    return loaded;
}

bool LoadFontConfiguration() {
    const SCCBundle bundle;
    return bundle.IsValid() &&
           LoadFontConfiguration((bundle.GetBundlePath() + '/' + kFontConfigurationFile).toStdString());
}

std::string MatchFontFile(const std::string& family, double size, bool bold, bool italic) {
    // The request as the kept answers know it (galley/glue/gal_font_match_cache.h): its kind and
    // what the pattern is made of.
    std::ostringstream request;
    // Seventeen significant digits tell any two doubles apart, so two nearly equal sizes do not
    // share a kept answer.
    request.precision(17);
    request << "file\t" << family << '\t' << size << '\t' << bold << '\t' << italic;
    // Two levels of optional: an empty outer one means the request is not kept, an empty inner one
    // that it is known to have no file.
    if (const auto kept = gal_font_match_cache::find(request.str()))
        return *kept ? (*kept)->file : std::string();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddDouble(pattern, FC_SIZE, size);
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // FcFontMatch expects a pattern already put through the configuration's rules and then the
    // defaults, in this order.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* value = nullptr;
    // The string belongs to the match, so it is copied before the match is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
        file = reinterpret_cast<const char*>(value);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    std::optional<gal_font_match_cache::answer> answer;
    if (!file.empty())
        answer.emplace().file = file;
    gal_font_match_cache::keep(request.str(), answer);
    return file;
}

} // namespace sv::platform
