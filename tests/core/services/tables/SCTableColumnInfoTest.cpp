/*
 * Checks that two column descriptions are equal only when name, width and type text all match
 * exactly, and that lists of them also compare by order and length.
 */
#include "core/services/tables/SCTableColumnInfo.h"

#include <gtest/gtest.h>

TEST(SCTableColumnInfoTest, EqualityIsExactOverAllFieldsAndListOrder) {
    const SCTableColumnInfo scene("Scene", 120, "");
    EXPECT_EQ(scene, SCTableColumnInfo("Scene", 120, ""));
    EXPECT_NE(scene, SCTableColumnInfo("scene", 120, ""));
    EXPECT_NE(scene, SCTableColumnInfo("Scene", 121, ""));
    EXPECT_NE(scene, SCTableColumnInfo("Scene", 120, "TraitColumnType"));

    const SCTableColumnInfo trait("Age", 60, "TraitColumnType");
    EXPECT_EQ((SCTableColumnList{scene, trait}), (SCTableColumnList{scene, trait}));
    // Both lists hold the same two entries, so order alone makes them unequal.
    EXPECT_NE((SCTableColumnList{scene, trait}), (SCTableColumnList{trait, scene}));
    EXPECT_NE((SCTableColumnList{scene, trait}), (SCTableColumnList{scene}));
}
