#include "platform/pdf/SCPdfFaceCache.h"

#include "platform/graphics/SCTestGlyphs.h"
#include "support/scoped/SVTempFolder.h"

#include <gtest/gtest.h>
#include <hb-subset.h>
#include <hb.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// What a PDF font does with a kept face: subset it. True when the subset holds the glyph.
bool SubsetsGlyph(const SCPdfFace& face, unsigned glyph) {
    hb_subset_input_t* input = hb_subset_input_create_or_fail();
    hb_set_add(hb_subset_input_glyph_set(input), glyph);
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
    hb_face_t* subset = hb_subset_or_fail(face.Face(), input);
    hb_subset_input_destroy(input);
    const bool found = subset && hb_face_get_glyph_count(subset) > glyph;
    hb_face_destroy(subset);
    return found;
}

void CopyOver(const std::string& from, const std::string& to) {
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
}

TEST(SCPdfFaceCache, AFaceIsHandedOutAgainOnlyWhileItsFileIsUnchanged) {
    const SVTempFolder folder;
    const std::string file = folder.File("face.otf");
    CopyOver(sv::test::kCourierPrimeRegular, file);
    const auto courier = SCPdfFaceCache::FaceFor(file, 0);
    ASSERT_NE(courier, nullptr);
    const unsigned courierGlyphs = hb_face_get_glyph_count(courier->Face());
    EXPECT_EQ(SCPdfFaceCache::FaceFor(file, 0), courier) << "kept for the next document";

    // Another font written over the file is read anew.
    CopyOver(kSerif, file);
    const auto serif = SCPdfFaceCache::FaceFor(file, 0);
    ASSERT_NE(serif, nullptr);
    EXPECT_NE(serif, courier);
    EXPECT_NE(hb_face_get_glyph_count(serif->Face()), courierGlyphs);

    // The file cut short: no face for it, and the faces handed out still read their own bytes.
    std::filesystem::resize_file(file, 0);
    EXPECT_EQ(SCPdfFaceCache::FaceFor(file, 0), nullptr);
    EXPECT_TRUE(SubsetsGlyph(*courier, courierGlyphs - 1));
    EXPECT_TRUE(SubsetsGlyph(*serif, 36));

    // Bytes that are no font, and a missing file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a font file at all";
    EXPECT_EQ(SCPdfFaceCache::FaceFor(file, 0), nullptr);
    EXPECT_EQ(SCPdfFaceCache::FaceFor(folder.File("missing.otf"), 0), nullptr);
    EXPECT_EQ(SCPdfFaceCache::FaceFor(sv::test::kCourierPrimeRegular, -1), nullptr);
}

TEST(SCPdfFaceCache, AtMostTheBoundIsKeptTheLeastRecentlyUsedGoingFirst) {
    const SVTempFolder folder;
    std::vector<std::string> files;
    for (std::size_t i = 0; i < SCPdfFaceCache::kMaxFaces + 2; ++i) {
        files.push_back(folder.File("face" + std::to_string(i) + ".otf"));
        CopyOver(sv::test::kCourierPrimeRegular, files.back());
    }
    const auto first = SCPdfFaceCache::FaceFor(files[0], 0);
    const auto second = SCPdfFaceCache::FaceFor(files[1], 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (std::size_t i = 2; i < files.size(); ++i) {
        ASSERT_NE(SCPdfFaceCache::FaceFor(files[i], 0), nullptr);
        // The second stays the most recently used but one.
        EXPECT_EQ(SCPdfFaceCache::FaceFor(files[1], 0), second);
        EXPECT_LE(SCPdfFaceCache::KeptCount(), SCPdfFaceCache::kMaxFaces);
    }
    // The first was let go and is read anew; the face handed out lives on with its holder.
    EXPECT_NE(SCPdfFaceCache::FaceFor(files[0], 0), first);
    EXPECT_TRUE(SubsetsGlyph(*first, 36));
}

} // namespace
