/*
 * Tests the scenes table with columns made from tags, over a script with two categories and three
 * tags. A column's kind is carried by the end of its id: one trailing space for a tag, two for a
 * category, none for a fixed column. The fixture stores a layout for the table before applying it,
 * so the columns take the same path as saved settings. The tests then check the cell texts, the
 * column chooser, the clean-up after deletions, the separation of two delegates and the filter.
 */
#include "model/tables/SceneTableFixture.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/text/formats/SVFontDesc.h"
#include "model/tables/SVTableFilterText.h"
#include "model/tables/delegates/SVTagsDynamicTableDelegate.h"
#include "model/tags/SVTagManager.h"

#include <gtest/gtest.h>

namespace {

using Strings = std::vector<std::string>;
using Tags = SVTagsDynamicTableDelegate;

// The fixture's script with props and weapons tagged in its scenes: "knife" twice in the
// kitchen (two stretches) and once in the hall, "spoon" in the kitchen (one stretch in two
// pieces), a weapons "Knife" in the garden.
class TagsTableTest : public SceneTableFixture {
protected:
    TagsTableTest()
    {
        // The sort numbers run against the alphabet, Props 2 and Weapons 1, while the chooser test
        // expects Props first, so that list does not follow these numbers.
        props = AddCategory("Props", 2);
        weapons = AddCategory("Weapons", 1);
        knife = AddTag("knife", props);
        spoon = AddTag("spoon", props);
        weaponKnife = AddTag("Knife", weapons);
        Tag(knife, 1, 0, 4);
        // The first piece covers offsets 0 to 4 and this one 6 to 11. The gap between them makes
        // two stretches, so the kitchen counts 2.
        Tag(knife, 1, 6, 5);
        // One stretch tagged in two adjacent pieces.
        Tag(spoon, 3, 0, 2);
        Tag(spoon, 3, 2, 2);
        Tag(weaponKnife, 6, 0, 4);
        Tag(knife, 10, 0, 5);
    }
    SVTagManager& Manager() { return *Script().GetTagManager(); }
    SVUUID AddCategory(const std::string& name, int sort)
    {
        const SVUUID id = SVUUID::Generate();
        Manager().AddTagCategory(name, id, SVFontDesc::StylesOn(0), sort);
        return id;
    }
    SVUUID AddTag(const std::string& text, const SVUUID& category)
    {
        const SVUUID id = SVUUID::Generate();
        Manager().InsertTagDefinition(SVTagDefinition(text, id, category, 0));
        return id;
    }
    // Offset and length are relative to the paragraph; the range handed on is in positions of the
    // whole text, with the end at start plus length.
    void Tag(const SVUUID& definition, int paragraph, int offset, int length)
    {
        const int start = built.ParagraphStart(paragraph) + offset;
        Manager().AddTag(definition, SVGenericRange<int>(start, start + length), false);
    }
    // A tags table showing the columns, built.
    std::unique_ptr<TestDynamicTable> MakeTagsTable(const Strings& columns, Tags** delegate = nullptr)
    {
        Tags* made = nullptr;
        std::unique_ptr<TestDynamicTable> table = MakeTable<Tags>(&made);
        SCTableColumnList stored;
        for (const std::string& column : columns) {
            // Two spaces are tested first, because a category id also ends in one space and would
            // otherwise pass for a tag. The size check keeps size() - 2 from wrapping round on a
            // one-letter id.
            const bool category = column.size() > 1 && column.compare(column.size() - 2, 2, "  ") == 0;
            const bool tag = !category && column.back() == ' ';
            // The name is stored without its trailing spaces and the kind goes into the type
            // field, so the id can be put together again when the layout is read.
            stored.emplace_back(Tags::GetColumnName(column), 0,
                                category ? Tags::kCategoryColumnType : tag ? Tags::kTagColumnType : "");
        }
        SVTableSettings record;
        record.mID = table->GetId();
        record.mColumns = stored;
        // Has to come before ApplyColumns, which picks the layout up from the script's settings.
        // An empty column list leads to the default layout.
        Script().SetTableSettings(table->GetId(), record);
        table->ApplyColumns();
        table->Update();
        if (delegate)
            *delegate = made;
        return table;
    }

    SVUUID props;
    SVUUID weapons;
    SVUUID knife;
    SVUUID spoon;
    SVUUID weaponKnife;
};

TEST_F(TagsTableTest, TagCellsCountStretchesAndNameTheCategoriesOfEachScene)
{
    std::unique_ptr<TestDynamicTable> table =
        MakeTagsTable({"Order", "Tags", "Tag Categories", "knife : Props ", "spoon ", "Props  ", "Weapons  "});
    const std::string dot = Tags::kSeparator;
    // The four rows are the scenes in order: kitchen, an untagged one, garden, hall. A tag is
    // named once per scene however often it occurs, so the kitchen's two stretches of "knife" give
    // one name.
    EXPECT_EQ(table->Column("Tags"), (Strings{"knife" + dot + "spoon", "", "Knife", "knife"}));
    EXPECT_EQ(table->Column("Tag Categories"), (Strings{"Props", "", "Weapons", "Props"}));
    // Two stretches of "knife" in the kitchen; "Knife" of the weapons is another tag.
    EXPECT_EQ(table->Column("knife : Props "), (Strings{"2", "", "", "1"}));
    // The pieces 0 to 2 and 2 to 4 touch, so they count as one stretch and not two.
    EXPECT_EQ(table->Column("spoon "), (Strings{"1", "", "", ""}));
    EXPECT_EQ(table->Column("Props  "), (Strings{"knife" + dot + "spoon", "", "", "knife"}));
    EXPECT_EQ(table->Column("Weapons  "), (Strings{"", "", "Knife", ""}));
}

TEST_F(TagsTableTest, TheChooserNamesTagsThatShareATextByTheirCategory)
{
    Tags* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTagsTable({"Order"}, &delegate);
    const SVTableTypes::ColumnGroup root = delegate->GetColumnGroups(*table);
    Strings tags;
    Strings categories;
    for (const SVTableTypes::ColumnGroup& group : root.mColumns) {
        if (group.mName == "Tags")
            for (const SVTableTypes::ColumnGroup& leaf : group.mColumns)
                tags.push_back(leaf.mName);
        if (group.mName == "Tag Categories")
            for (const SVTableTypes::ColumnGroup& leaf : group.mColumns)
                categories.push_back(leaf.mName);
    }
    // "Knife" and "knife" differ only in case and so count as sharing a text; each gets its
    // category added. "spoon" is unique and stays short.
    EXPECT_EQ(tags, (Strings{"Knife : Weapons ", "knife : Props ", "spoon "}));
    EXPECT_EQ(categories, (Strings{"Props  ", "Weapons  "}));
    // A chosen leaf joins the table as a tag column that counts only its own category's tag.
    table->SetColumns({delegate->MakeColumn("Order", 0), SVTableTypes::Column("Knife : Weapons", 0, Tags::kTagMarker, 0)});
    table->Update();
    EXPECT_EQ(table->Column("Knife : Weapons "), (Strings{"", "", "1", ""}));
}

TEST_F(TagsTableTest, DeletedCategoriesLeaveOnlyTheirOwnDelegatesTables)
{
    Tags* first = nullptr;
    Tags* second = nullptr;
    std::unique_ptr<TestDynamicTable> a = MakeTagsTable({"Order", "Props  ", "Weapons  ", "spoon "}, &first);
    std::unique_ptr<TestDynamicTable> b = MakeTagsTable({"Order", "Weapons  "}, &second);
    // All three deletions are made before the single notification, so one pass of each delegate
    // has to clear several stale columns: three from the first table, one from the second.
    Manager().DeleteTagDefinition(spoon);
    Manager().DeleteTagCategory(weapons);
    Manager().DeleteTagCategory(props);
    SVNotificationCenter::GetInstance().PostNotification("Tag Item Was Deleted");
    // Every stale column goes, from each delegate's own table.
    EXPECT_EQ(a->GetColumnCount(), 1);
    EXPECT_EQ(b->GetColumnCount(), 1);
    EXPECT_TRUE(first->GetCategoryColumnIds().empty());
    EXPECT_TRUE(first->GetTagColumnIds().empty());
    EXPECT_TRUE(second->GetCategoryColumnIds().empty());
}

TEST_F(TagsTableTest, TwoDelegatesOverOneScriptKeepTheirOwnRows)
{
    std::unique_ptr<TestDynamicTable> withTags = MakeTagsTable({"Order", "spoon "});
    std::unique_ptr<TestDynamicTable> plain = MakeTagsTable({"Order", "Script"});
    // Built after the other table, which is then updated once more. If the delegates shared their
    // rows, the "spoon " cell would show up in the plain table's row as well.
    withTags->Update();
    EXPECT_EQ(withTags->Column("spoon "), (Strings{"1", "", "", ""}));
    EXPECT_EQ(plain->GetRowRef(0).count("spoon "), 0u);
}

TEST_F(TagsTableTest, LayoutsAndFiltersFollowTheTags)
{
    Tags* delegate = nullptr;
    std::unique_ptr<TestDynamicTable> table = MakeTagsTable({}, &delegate);
    std::vector<std::string> ids;
    for (const SVTableTypes::Column& column : table->columns)
        ids.push_back(column.mName);
    EXPECT_EQ(ids, (Strings{"Order", "Page", "Script", "Color", "Summary"}));
    EXPECT_EQ(table->GetColumnWidth("Order"), 66);
    std::unique_ptr<TestDynamicTable> stored = MakeTagsTable({"Script", "spoon ", "Nowhere"});
    ids.clear();
    for (const SVTableTypes::Column& column : stored->columns)
        ids.push_back(column.mName);
    // "Nowhere" matches no column and is dropped, and "Order", missing from the stored list, is
    // added at the end.
    EXPECT_EQ(ids, (Strings{"Script", "spoon ", "Order"}));
    stored->SaveSettings();
    // Saving reverses the reading: the id "spoon " is split into the bare name and the tag type.
    EXPECT_EQ(Script().GetTagsTableColumns()[1], SCTableColumnInfo("spoon", 0, Tags::kTagColumnType));
    // A tag's name keeps its scene; a category's only while "Tag Categories" is shown.
    stored->SetFilter({sv::tables::EscapeFilterText("SPOON")});
    stored->Update();
    EXPECT_EQ(stored->Column("Order"), Strings{"1"});
    stored->SetFilter({sv::tables::EscapeFilterText("weapons")});
    stored->Update();
    EXPECT_EQ(stored->GetRowCountShown(), 0);
    stored->AddColumn(delegate->MakeColumn("Tag Categories", 0));
    // The filter word is unchanged, but what can be searched now includes the category names, so
    // the cached rows are dropped before the update. Only scene 3, with the weapons "Knife",
    // remains.
    stored->ClearCaches();
    stored->Update();
    EXPECT_EQ(stored->Column("Order"), Strings{"3"});
    // The menu: the two pickers, a separator, the custom columns, a separator, the fixed ones.
    const std::vector<SVTableTypes::Column> menu = delegate->GetColumnMenuColumns(*table);
    ASSERT_EQ(menu.size(), 2u + 1u + 13u);
    EXPECT_EQ(menu[0].mName, Tags::kShowTag);
    EXPECT_TRUE(Tags::IsSeparator(menu[2]));
}

} // namespace
