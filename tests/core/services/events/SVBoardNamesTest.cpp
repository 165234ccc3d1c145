/*
 * Checks the two-way mapping between numeric codes and names for board items and mouse buttons,
 * including what each direction returns for input it does not know.
 */
#include "core/services/events/SVBoardNames.h"

#include <gtest/gtest.h>

#include <string>

TEST(SVBoardNamesTest, ItemKindsByCodeAndName) {
    const struct {
        int code;
        const char* name;
    } kinds[] = {{2, "Beat"}, {5, "Scene"}, {6, "Structure"}, {9, "PeerLink"}};
    for (const auto& kind : kinds) {
        EXPECT_EQ(sv::BoardItemKindName(kind.code), kind.name);
        EXPECT_EQ(sv::BoardItemKindFromName(kind.name), kind.code);
    }
    // Code 1 is what an unknown name turns into, yet it has no name of its own, so it does not
    // survive a round trip.
    for (const int code : {-1, 0, 1, 3, 4, 7, 8, 10})
        EXPECT_EQ(sv::BoardItemKindName(code), "") << code;
    // Case-sensitive, whole names only; anything else is kind 1.
    for (const char* name : {"beat", "BEAT", "Beat ", "", "Peer Link", "LeftButton"})
        EXPECT_EQ(sv::BoardItemKindFromName(name), 1) << name;
}

TEST(SVBoardNamesTest, MouseButtonsByCodeAndName) {
    const char* const names[] = {"LeftButton", "RightButton", "MiddleButton", "ScrollUp", "ScrollDown",
                                 "ContextualMenu"};
    for (int code = 0; code < 6; ++code) {
        EXPECT_EQ(sv::MouseButtonName(code), names[code]);
        EXPECT_EQ(sv::MouseButtonFromName(names[code]), code);
    }
    for (const int code : {-1, 6, 9})
        EXPECT_EQ(sv::MouseButtonName(code), "") << code;
    // Unknown names fall back to 0, which is also LeftButton's code, so the result cannot tell the
    // two apart.
    for (const char* name : {"rightbutton", "", "Beat", "RightButton2"})
        EXPECT_EQ(sv::MouseButtonFromName(name), 0) << name;
}
