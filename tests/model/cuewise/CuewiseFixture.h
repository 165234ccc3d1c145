#pragma once

#include "model/ScriptBuilder.h"

#include <gtest/gtest.h>

#include <string>

class SVCuewiseLists;
class SVSPText;

// A real script whose Cuewise lists are seeded as a writer's would be after some work:
//   Characters  JOSÉ, ÆON, MARY, MARTHA (two names sharing a first letter)
//   Extensions  (V.O.), (O.S.)
//   SceneIntros INT, EXT            separator ". "
//   Locations   HOUSE, KITCHEN, STRAßE, CAFÉ
//   TimesOfDay  DAY, NIGHT          separator " - "
//   Transitions CUT TO:, FADE OUT.
// The script has the MORE and CONT'D settings of a document that gives none: "(CONT'D)".
class CuewiseFixture : public ::testing::Test {
protected:
    CuewiseFixture();

    SVSPText& Text() const;
    SVCuewiseLists& Lists() const;
    // Replaces the whole text by one paragraph of the element; a "|" in the text is the caret.
    // Answers the caret's offset in the paragraph (UTF-16 units).
    int SetParagraph(const std::string& element, const std::string& textWithCaret);
    // Seeds the lists as above (the constructor does); empties all six.
    void SeedLists();
    void ClearLists();

    ScriptBuilder built;
};
