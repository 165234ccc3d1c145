#pragma once

#include <string>

class SVElement;
class SVSPParagraphDataMgr;

// The data strings of the script's paragraphs, kept in their runs: kind 0 the number (a scene
// heading's scene number), 1 the label, 2 the bookmark, 3 the summary text. The operations take
// the script text's paragraph-data manager; those that ask for elements go through its owner
// and find nothing without one.
//
// An object of the class is the first string of a kind found from a position in a direction.
class SVParDataInfo {
public:
    enum Kind { kNumber = 0, kLabel = 1, kBookmark = 2, kSummaryText = 3 };
    enum Direction { kForward = 0, kBackward = 1 };

    // "Scene Numbers Changed", posted with the text as sender when numbers were removed or set.
    static const char* const kSceneNumbersChanged;

    // From the run of the paragraph at the position (the first run after it going forward, the
    // last before it going backward when that paragraph has none), the first run in the
    // direction whose string of the kind is not empty: its string and its paragraph offset (-1
    // and empty when there is none).
    SVParDataInfo(SVSPParagraphDataMgr& manager, int kind, int position, int direction);

    const std::string& GetString() const { return mString; }
    int GetPosition() const { return mPosition; }

    // The string of the kind on the run of the paragraph at the position; empty when none.
    static std::string GetParagraphDataString(SVSPParagraphDataMgr& manager, int kind, int position);
    // Stores the string on the paragraph at the position, making its run for a non-empty value;
    // an empty value removes the string. An unknown kind changes nothing.
    static void SetParagraphData(SVSPParagraphDataMgr& manager, int kind, const std::string& value, int position);
    // Whether any paragraph carries a string of the kind.
    static bool HasAnyParagraphData(SVSPParagraphDataMgr& manager, int kind);
    // The start of the scene heading paragraph at or before the position (own class type Scene
    // Heading, or an element named "Scene Heading" in any case); -1 when none.
    static int FindSceneStart(SVSPParagraphDataMgr& manager, int position);
    // The start of the first paragraph whose string of the kind equals the value, both compared
    // up to their last "." (a string without one compares whole); -1 when none.
    static int FindParagraphWithData(SVSPParagraphDataMgr& manager, int kind, const std::string& value);
    // Removes the number of every paragraph of the element and posts "Scene Numbers Changed".
    static void RemoveParagraphNumbers(SVSPParagraphDataMgr& manager, const SVElement& element);
    // Numbers the paragraphs of the element from the position on, starting with the start text
    // (a number, optionally with a suffix, which the first paragraph takes as it is) and counting
    // up. With keepExisting, numbered paragraphs keep their number and the count goes on from it,
    // and unnumbered paragraphs between two numbered ones take letters by the text's scheme (0:
    // 5A, 5B after 5; 1: A6, B6 before 6). Restart option 1 starts again from the start text after
    // each paragraph of the restart element; 0 never restarts. Posts "Scene Numbers Changed".
    static void NumberParagraphs(SVSPParagraphDataMgr& manager, const SVElement& element, bool keepExisting,
                                 const std::string& start, int startPosition, int restartOptions,
                                 const SVElement* restartElement);
    // Stores the scene number on the scene heading at or before the position; nothing without one.
    static void SetSceneNumberAt(SVSPParagraphDataMgr& manager, const std::string& number, int position);

private:
    std::string mString;
    int mPosition = -1;
};
