#pragma once

#include "model/ScriptBuilder.h"

#include <vector>

class SVSPText;

// A screenplay of about 120 pages in a ScriptBuilder script, laid out in page view: scene
// heading, action, character and dialogue over and over, with what makes its lines differ: long
// action that wraps over several lines, empty paragraphs, a tab, a line-ending mark inside a
// paragraph, bold, italic and underlined words, and a larger word whose line's segments have two
// heights. For tests that compare two roads to one answer over a whole script.
class LongScreenplay {
public:
    LongScreenplay();

    SVSPText& Text() const;
    ScriptBuilder& Builder() { return mBuilder; }
    // The start of every paragraph, and of every scene heading.
    const std::vector<int>& ParagraphStarts() const { return mParagraphStarts; }
    const std::vector<int>& SceneStarts() const { return mSceneStarts; }

private:
    ScriptBuilder mBuilder;
    std::vector<int> mParagraphStarts;
    std::vector<int> mSceneStarts;
};
