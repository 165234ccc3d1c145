#include "galley/GalleyTestFonts.h"
#include "galley/glue/gal_font.h"
#include "galley/glue/gal_font_match_cache.h"

#include "support/scoped/SVScopedEnvironment.h"
#include "support/scoped/SVTempFolder.h"
#include "support/SVBuildTreePaths.h"

#include <fontconfig/fontconfig.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What a font request answered: the file, the family name the font reports and its traits; an
// empty file when no font was found.
using Answer = std::tuple<std::string, std::u16string, uint32_t>;

Answer answer_of(const std::shared_ptr<const gal_font>& font)
{
    return font ? Answer{font->file(), font->family_name(), font->symbolic_traits()} : Answer{};
}

// The requests a conversion makes, and a family no font carries.
std::vector<Answer> answers()
{
    return {
        answer_of(gal_font::with_family(u"Courier Scrivora", 0, 5, 12)),
        answer_of(gal_font::with_family(u"Courier Scrivora", gal_font::trait_bold, 5, 12)),
        answer_of(gal_font::with_family(u"Courier Scrivora", gal_font::trait_italic, 5, 12)),
        answer_of(gal_font::with_family(u"Courier Scrivora", gal_font::trait_bold | gal_font::trait_italic, 5, 12)),
        answer_of(gal_font::with_name(u"Arial", 12)),
        answer_of(gal_font::with_traits(u"Arial", gal_font::trait_bold, 12)),
        answer_of(gal_font::with_family(u"No Such Family Here", 0, 5, 12)),
        answer_of(gal_font::with_name(u"No Such Family Here", 12)),
        answer_of(gal_font::user_font(12)),
    };
}

std::string read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void write_file(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Makes the configuration file at the path fontconfig's current one, its caches in the build's
// test cache as the project's fonts have them.
bool make_current(const std::string& path)
{
    SVScopedEnvironment environment;
    environment.Set("XDG_CACHE_HOME", sv::buildtree::TestCache());
    FcConfig* config = FcConfigCreate();
    const bool loaded = config && FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(path.c_str()), FcTrue) &&
                        FcConfigBuildFonts(config) && FcConfigSetCurrent(config);
    if (config)
        FcConfigDestroy(config);
    return loaded;
}

// fontconfig's cache folders that are there (made by the fonts' load).
std::vector<std::string> cache_folders()
{
    std::vector<std::string> folders;
    FcStrList* list = FcConfigGetCacheDirs(nullptr);
    while (FcChar8* folder = list ? FcStrListNext(list) : nullptr) {
        struct stat status {};
        if (::stat(reinterpret_cast<const char*>(folder), &status) == 0)
            folders.emplace_back(reinterpret_cast<const char*>(folder));
    }
    if (list)
        FcStrListDone(list);
    return folders;
}

std::string project_configuration() { return sv::buildtree::SourceResources() + "/fonts/scrivora-fonts.conf"; }

// A configuration of the project's rules and one more: the script font is DejaVu Sans Mono.
std::string configuration_with_other_script_font()
{
    return "<?xml version=\"1.0\"?>\n<fontconfig>\n  <include>" + project_configuration() +
           "</include>\n  <match target=\"pattern\">\n    <test name=\"family\"><string>Courier Scrivora</string></test>\n"
           "    <edit name=\"family\" mode=\"prepend_first\" binding=\"strong\"><string>DejaVu Sans Mono</string></edit>\n"
           "  </match>\n</fontconfig>\n";
}

class GalFontMatchCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(GalleyTestFonts::Load());
        gal_font_match_cache::use_file("");
        mUncached = answers();
        ASSERT_EQ(std::get<0>(mUncached[0]).substr(std::get<0>(mUncached[0]).rfind('/') + 1), "Courier Prime.otf");
    }
    void TearDown() override
    {
        gal_font_match_cache::use_file("");
        // The process's other tests find the project's configuration current.
        if (mConfigurationChanged) {
            EXPECT_TRUE(make_current(project_configuration()));
        }
    }

    SVTempFolder mFolder;
    std::vector<Answer> mUncached;
    bool mConfigurationChanged = false;
};

// Answers found, then read back by a process of the same state, are fontconfig's own; and they
// are read from the file: an answer changed in it is what the next process gets.
TEST_F(GalFontMatchCacheTest, KeptAnswersAreFontconfigsAndComeFromTheFile)
{
    const std::string file = mFolder.File("cache/scrivora/font-matches");
    gal_font_match_cache::use_file(file);
    EXPECT_EQ(answers(), mUncached);
    const std::vector<std::string> names = {"Courier Prime", "Odd\tname\\with\nbreaks", ""};
    gal_font_match_cache::keep_list("names", names);
    gal_font_match_cache::write_kept();
    const std::string kept = read_file(file);
    ASSERT_NE(kept.find("Courier Prime.otf"), std::string::npos);

    // Another process writing fontconfig's caches moves their folders' times: nothing kept is lost.
    for (const std::string& folder : cache_folders())
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.c_str(), nullptr, 0), 0) << folder;
    gal_font_match_cache::use_file(file);
    EXPECT_EQ(answers(), mUncached);
    EXPECT_EQ(gal_font_match_cache::find_list("names"), names);
    EXPECT_EQ(gal_font_match_cache::find_list("other names"), std::nullopt);
    gal_font_match_cache::write_kept();
    EXPECT_EQ(read_file(file), kept);

    // The answers follow the state (whose font list names the file too).
    std::string changed = kept;
    const std::size_t answersStart = changed.find("\nmatch\t");
    ASSERT_NE(answersStart, std::string::npos);
    for (std::size_t at = answersStart; (at = changed.find("/Courier Prime.otf\t", at)) != std::string::npos; at += 1)
        changed.replace(at, 19, "/Courier Prime Bold.otf\t");
    write_file(file, changed);
    gal_font_match_cache::use_file(file);
    const std::string regular = std::get<0>(answer_of(gal_font::with_family(u"Courier Scrivora", 0, 5, 12)));
    EXPECT_EQ(regular.substr(regular.rfind('/') + 1), "Courier Prime Bold.otf");
}

// A configuration edited in place (same file, other rules) and a damaged file: the answers are
// what fontconfig now gives, never those kept before, and the file is written anew.
TEST_F(GalFontMatchCacheTest, AnEditedConfigurationOrADamagedFileServesNoKeptAnswer)
{
    const std::string configuration = mFolder.File("fonts.conf");
    write_file(configuration, "<?xml version=\"1.0\"?>\n<fontconfig>\n  <include>" + project_configuration() +
                                  "</include>\n</fontconfig>\n");
    mConfigurationChanged = true;
    ASSERT_TRUE(make_current(configuration));
    const std::string file = mFolder.File("font-matches");
    gal_font_match_cache::use_file(file);
    ASSERT_EQ(answers(), mUncached);
    gal_font_match_cache::keep_list("names", {"Courier Prime"});

    write_file(configuration, configuration_with_other_script_font());
    ASSERT_TRUE(make_current(configuration));
    gal_font_match_cache::use_file("");
    const std::vector<Answer> edited = answers();
    ASSERT_NE(edited[0], mUncached[0]);
    gal_font_match_cache::use_file(file);
    EXPECT_EQ(gal_font_match_cache::find_list("names"), std::nullopt);
    EXPECT_EQ(answers(), edited);
    gal_font_match_cache::use_file(file);
    EXPECT_EQ(answers(), edited);

    for (const std::string& damaged : {std::string("scrivora font matches 1\nstate 9\nfontconfig\n"),
             read_file(file).substr(0, read_file(file).size() / 2) + "\nmatch\tx\n", std::string()}) {
        write_file(file, damaged);
        gal_font_match_cache::use_file(file);
        EXPECT_EQ(answers(), edited);
        gal_font_match_cache::write_kept();
        EXPECT_EQ(read_file(file).rfind("scrivora font matches 1\n", 0), 0u);
    }
}

} // namespace
