/*
 * Supplies the fixed table of breakdown categories that SVTagManager copies into a script without
 * categories, and turns a record into the display style such a category gets. The table is built
 * once, on first use, and shared read-only afterwards. The manager walks it from front to back and
 * asks for a new sort number for each record, so the order of the rows becomes the order of the
 * categories. Its cast lookup searches the same table by name.
 */
#include "model/tags/SVBuiltInTagCategories.h"

namespace {

const SVColor kBlack(0, 0, 0);
const SVColor kBlue(0, 0x3600, 0xB700);
const SVColor kDarkRed(0x9400, 0x1100, 0);
constexpr std::int32_t kBold = 1;

} // namespace

// Starts from a format that sets only the record's style bits and then adds the colour, so the
// result stays a partial format. It is built anew on each call, and the caller may change its copy
// freely.
SVFontDesc SVBuiltInTagCategory::MakeDisplayStyle() const
{
    SVFontDesc style = SVFontDesc::StylesOn(textStyle);
    style.SetTextColor(textColor);
    return style;
}

const SVBuiltInTagCategories& GetBuiltInTagCategories()
{
    // The array type fixes the count at 29: one row more does not compile, while one row less
    // would leave an empty record at the end. The identifiers are shared by the documents filled
    // from here, so changing one would make an old and a new document disagree about the same
    // category.
    static const SVBuiltInTagCategories categories = {{
        {"Synopsis", "8e5e75c2-713b-47df-a75f-f12648b98ded", kBlack, kBold},
        {"Cast Members", "01fc9642-84ff-4366-b37c-a3068dee57e8", kBlue, kBold},
        {"Background Actors", "028a4e2b-b507-4d09-88ab-90e3edae9071", kDarkRed, kBold},
        {"Stunts", "0377dbe6-77a3-41af-bda8-86eb2468fdbf", kDarkRed, kBold},
        {"Vehicles", "04721a56-f54b-49c8-80ad-d53887d6b851", kDarkRed, kBold},
        {"Props", "05c556eb-6bc1-4a3a-b09f-f8b5ba1b6afa", kDarkRed, kBold},
        {"Camera", "47b02ff1-5161-4137-b736-f36eebba7643", kDarkRed, kBold},
        {"Special Effects", "069e18b8-2109-4f3d-94e7-d802027a60a8", kDarkRed, kBold},
        {"Wardrobe", "0726fa85-1e65-4ab8-87de-bf21d09b01f0", kDarkRed, kBold},
        {"Makeup/Hair", "08ae1eef-32ce-415f-9a9b-0982d2453ec4", kDarkRed, kBold},
        {"Animals", "09cb0d1c-ce01-4f22-bb64-b5f2e6c491c6", kDarkRed, kBold},
        {"Animal Wrangler", "0ae40617-cc7c-48e6-ae2b-5aaecc09986f", kDarkRed, kBold},
        {"Music", "0b0b44c9-aa4b-4c40-88b1-d94472ad7a26", kDarkRed, kBold},
        {"Sound", "0ce7d308-096d-4603-8fe8-349f72cd89ff", kDarkRed, kBold},
        {"Art Department", "4a84b619-62f9-4c04-8e46-bf2cd0b7f582", kDarkRed, kBold},
        {"Set Dressing", "0debb71b-5743-4c53-80cc-e17e841ce645", kDarkRed, kBold},
        {"Greenery", "0e7a8fc5-5441-4bad-a9bf-5ddd3fe51c69", kDarkRed, kBold},
        {"Security", "109d0eaa-0334-4823-ac0c-b44d3f209dc4", kDarkRed, kBold},
        {"Special Equipment", "0ff5cda4-4d43-4cfe-940f-91380c46fdad", kDarkRed, kBold},
        {"Additional Labor", "1179a4b1-70ee-4011-b4a2-809a0af09e92", kDarkRed, kBold},
        {"Visual Effects", "12ab0932-e3b9-4b4a-bcd0-3da1b4e61d5e", kDarkRed, kBold},
        {"Mechanical Effects", "135cc9d1-c4d5-4d00-83d9-571f584ea9cd", kDarkRed, kBold},
        {"Miscellaneous", "148267ae-50ae-4746-8202-659fb7447b55", kDarkRed, kBold},
        {"Notes", "15b6f4fd-4e74-4ad8-9971-b239d88c2997", kDarkRed, kBold},
        {"Script Day", "63c140da-ef2b-491a-b416-b46f461abb89", kDarkRed, kBold},
        {"Unit", "849f1ebf-5507-4f33-bff6-3a5b4d73be14", kDarkRed, kBold},
        {"Sequence", "70877d87-30ef-45b6-be46-c6fa94b83a71", kDarkRed, kBold},
        {"Location", "c5e89e4d-f83e-4c28-950c-92a63f1b5f26", kDarkRed, kBold},
        {"Comments", "216f33fd-fc42-4269-be01-b05b18f815a0", kDarkRed, kBold},
    }};
    return categories;
}
