#include "galley/render/GalRenderFixture.h"

#include <string>

namespace {


const rectangle print_rect{{0, 0}, {100, 200}}; // 8 lines of 12

} // namespace

TEST_F(GalRenderTest, AnEmptyDocumentIsOnePageStartingAtZero)
{
    EXPECT_EQ(gal_count_pages(doc.ref(), &print_rect), 1);
    EXPECT_EQ(gal_page_start(doc.ref(), 1, &print_rect), 0);
    EXPECT_EQ(gal_page_start(doc.ref(), 3, &print_rect), 0);
    EXPECT_EQ(gal_line_page_top(doc.ref(), 0), 0);
}

TEST_F(GalRenderTest, PagesFollowEachOtherFromTheOffsetsTheyReturn)
{
    doc.append(repeated_lines(30)); // 31 rows with the empty last one: 8, 8, 8 and 7
    EXPECT_EQ(gal_count_pages(doc.ref(), &print_rect), 4);
    EXPECT_EQ(gal_page_start(doc.ref(), 1, &print_rect), 0);
    EXPECT_EQ(gal_page_start(doc.ref(), 2, &print_rect), 40);
    EXPECT_EQ(gal_page_start(doc.ref(), 4, &print_rect), 120);
    EXPECT_EQ(gal_line_page_top(doc.ref(), 40), 8 * line_height);

    // The page from offset 40 draws its eight rows at the page rectangle's top, with the page hook
    // before them, and answers where the next page starts.
    open_scope();
    const rectangle sheet{{500, 30}, {600, 230}};
    EXPECT_EQ(gal_print_page(doc.ref(), nullptr, 40, &sheet, 2), 80);
    ASSERT_EQ(draws().size(), 8u);
    EXPECT_EQ(draws().front().offset, 40);
    EXPECT_EQ(draws().back().offset, 75);
    EXPECT_EQ(draws().front().points.start.v, 500 + gal_test_ascent);
    EXPECT_EQ(draws().front().points.start.h, 30);
    EXPECT_EQ(events_of("page ").size(), 1u);
    EXPECT_TRUE(events_of("cursor").empty()); // printing leaves the caret alone
    EXPECT_EQ(doc->attributes & gal_attr_printing, 0);

    clear();
    EXPECT_EQ(gal_print_page(doc.ref(), nullptr, 120, &sheet, 2), 0); // the text ends on it
    EXPECT_EQ(draws().size(), 6u); // five lines with text; the empty last row draws nothing
}

TEST_F(GalRenderTest, ARowTallerThanThePageStillMakesItsPage)
{
    doc.append(repeated_lines(3));
    const rectangle tiny{{0, 0}, {5, 200}};
    // One page a line; the empty row after the last paragraph end starts no page of its own.
    EXPECT_EQ(gal_count_pages(doc.ref(), &tiny), 3);
    EXPECT_EQ(gal_page_start(doc.ref(), 3, &tiny), 10);
}

TEST(GalPrintResolutionTest, APortWithoutResolutionTakesTheDocuments)
{
    GalleyTestDocument doc;
    doc->resolution = (int64_t(300) << 16) | 600;
    gal_port port{};
    gal_set_print_resolution(doc.rec(), &port);
    EXPECT_EQ(port.h_resolution, 300);
    EXPECT_EQ(port.v_resolution, 600);
    port.h_resolution = 72;
    port.v_resolution = 0;
    doc->resolution = 0;
    gal_set_print_resolution(doc.rec(), &port);
    EXPECT_EQ(port.h_resolution, 72);
    EXPECT_EQ(port.v_resolution, 72);
}
