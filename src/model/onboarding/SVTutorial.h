#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// How one line of a tutorial step's prompt is shown.
enum class ListItemType : std::int32_t {
    Plain = 0,
    Bullet = 1,
    // Numbered by one counter per step that starts at 1 and runs across the whole step, past
    // lines of other kinds.
    Numbered = 2,
    // A line of sample document text, set off by its indent, without bullet or number.
    Sample = 3,
    // A sample line with no space after it, sitting directly on the next sample line.
    SampleNoSpacing = 4,
};

// The tutorials that lead a writer from a story idea to the first written scenes, one per
// writing format (1 Screenplay, 2 Series, 3 Stage, 4 Manuscript, 5 Graphic Novel, 6 Podcast),
// each in three segments: the Plotwall (0), the Outline Editor (1) and the document's text (2).
// The texts are constant English data; nothing about a tutorial is stored.
//
// A step is a tree: the root's text is the step's title, every node below it one line of the
// prompt, read in pre-order, its depth its distance from the root. Texts are UTF-8 and keep
// their trailing blanks; a line may hold a line feed.
namespace SVTutorial {

template <class T, class U>
class Leaf {
public:
    Leaf(T value, U type) : mValue(std::move(value)), mType(std::move(type)) {}
    virtual ~Leaf() = default;
    Leaf(const Leaf&) = default;
    Leaf(Leaf&&) noexcept = default;
    Leaf& operator=(const Leaf&) = default;
    Leaf& operator=(Leaf&&) noexcept = default;

    T mValue;
    U mType;
};

// The children are held by value: copying a node copies its subtree.
template <class T, class U>
class Node : public Leaf<T, U> {
public:
    Node(T value, U type) : Leaf<T, U>(std::move(value), std::move(type)) {}
    Node(T value, U type, std::vector<Node> children)
        : Leaf<T, U>(std::move(value), std::move(type)), mChildren(std::move(children)) {}
    ~Node() override = default;
    Node(const Node&) = default;
    Node(Node&&) noexcept = default;
    Node& operator=(const Node&) = default;
    Node& operator=(Node&&) noexcept = default;

    std::vector<Node> mChildren;
};

using Step = Node<std::string, ListItemType>;
using StepList = std::vector<Step>;
using Visitor = std::function<void(int depth, const std::string& text, const ListItemType& type)>;

inline constexpr int kFormatCount = 6;
inline constexpr int kSegmentCount = 3;

// The eighteen step lists in format-major order: format f (1 to 6), segment s (0 to 2) is entry
// (f - 1) * 3 + s. Built on first use, never changed afterwards.
const std::array<StepList, kFormatCount * kSegmentCount>& GetStepLists();

// The three lists of format 1 to 6 in segment order; an empty vector for any other format.
std::vector<const StepList*> GetSegmentsForFormat(int format);

// The popover's name of a segment: "Plotwall", "Outline Editor", and for the text "Script",
// "Manuscript" (format 4) or "Graphic Novel" (format 5). Empty outside the tutorials.
std::string GetSegmentName(int format, int segment);

// Calls the visitor with the node's depth, text and kind, then walks each child with depth + 1.
void Walk(const Step& node, int depth, const Visitor& visitor);

// One prompt line as the popover shows it: its number is the step's counter for a numbered line
// (from 1, across the whole step), 0 for the other kinds.
struct PromptLine {
    int depth;
    std::string text;
    ListItemType type;
    int number;
};
// The step's prompt lines in reading order, without the title.
std::vector<PromptLine> GetPromptLines(const Step& step);

} // namespace SVTutorial
