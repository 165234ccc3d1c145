#include "model/pagination/breaks/ScriptPageBreakRules.h"

#include "model/elements/SVElement.h"
#include "model/pagination/breaks/PageBreakLineRing.h"

#include <array>

namespace {

constexpr int kRuleHeading = SVElement::kSceneHeading;
constexpr int kRuleAction = SVElement::kAction;
constexpr int kRuleCue = SVElement::kCharacter;
constexpr int kRuleParenthetical = SVElement::kParenthetical;
constexpr int kRuleDialogue = SVElement::kDialogue;
constexpr int kRuleTransition = SVElement::kTransition;

bool RuleSpeech(int kind) { return kind == kRuleParenthetical || kind == kRuleDialogue; }

// The start of Ln's paragraph, or of the paragraph of the line above it when that one is a scene
// heading ("the heading comes along").
std::int64_t RuleParagraphOrHeadingAbove(PageBreakLineRing& ring, int n)
{
    return n > 0 && ring.GetKind(n - 1) == kRuleHeading ? ring.GetParagraphStart(n - 1) : ring.GetParagraphStart(n);
}

// Ln's own start, a sentence split tried at n first; or the heading above it, whole.
std::int64_t RuleLineOrHeadingAbove(PageBreakLineRing& ring, int n, int* split)
{
    if (n > 0 && ring.GetKind(n - 1) == kRuleHeading)
        return ring.GetParagraphStart(n - 1);
    *split = n;
    return ring.GetOffset(n);
}

std::int64_t RuleLineSplit(PageBreakLineRing& ring, int n, int* split)
{
    *split = n;
    return ring.GetOffset(n);
}

} // namespace

namespace sv::breaks {

std::int64_t KeepSceneHeadingWithNext(const SVPageBreakClient&, PageBreakLineRing& ring, int*)
{
    if (ring.GetKind(4) == kRuleHeading && !(ring.IsParagraphStart(5) && ring.GetKind(5) == kRuleHeading))
        return ring.GetParagraphStart(4);
    return -1;
}

std::int64_t KeepActionLinesTogether(const SVPageBreakClient&, PageBreakLineRing& ring, int* split)
{
    if (ring.GetKind(5) == kRuleAction && !ring.IsParagraphStart(5) && ring.IsParagraphStart(6)) {
        // The next page would begin with the last line of an Action paragraph, alone.
        if (ring.GetKind(4) == kRuleAction && ring.IsParagraphStart(4))
            return RuleLineOrHeadingAbove(ring, 4, split);
        if (ring.GetKind(3) == kRuleAction && ring.IsParagraphStart(3))
            return RuleLineOrHeadingAbove(ring, 3, split);
        return RuleLineSplit(ring, 4, split);
    }
    // The first line of an Action paragraph would stay alone at the bottom.
    if (ring.GetKind(4) == kRuleAction && ring.IsParagraphStart(4) && !ring.IsParagraphStart(5))
        return RuleLineOrHeadingAbove(ring, 4, split);
    return -1;
}

std::int64_t KeepCharacterWithDialogue(const SVPageBreakClient&, PageBreakLineRing& ring, int*)
{
    if (ring.GetKind(4) == kRuleCue && (!ring.IsParagraphStart(5) || RuleSpeech(ring.GetKind(5))))
        return RuleParagraphOrHeadingAbove(ring, 4);
    return -1;
}

std::int64_t KeepDialogueBlockTogether(const SVPageBreakClient&, PageBreakLineRing& ring, int* split)
{
    if (RuleSpeech(ring.GetKind(5)) && !RuleSpeech(ring.GetKind(6))) {
        // One line of speech would stand alone at the top of the next page: its cue comes along
        // when it is among the last three lines of the page.
        for (int n = 4; n >= 2; --n) {
            if (ring.GetKind(n) == kRuleCue)
                return RuleParagraphOrHeadingAbove(ring, n);
        }
        return RuleLineSplit(ring, 4, split);
    }
    if (ring.GetKind(3) == kRuleCue) {
        if (RuleSpeech(ring.GetKind(4)) && RuleSpeech(ring.GetKind(5)))
            return RuleParagraphOrHeadingAbove(ring, 3);
        return -1;
    }
    if (!(ring.GetKind(4) == kRuleParenthetical && ring.GetKind(3) == kRuleParenthetical))
        return -1;
    // Parentheticals at the bottom of the page: up to the line above them.
    int j = 2;
    while (j > 0 && ring.GetKind(j) == kRuleParenthetical)
        --j;
    const int kind = ring.GetKind(j);
    if (kind == kRuleCue && j == 2)
        return RuleParagraphOrHeadingAbove(ring, 2);
    if (kind == kRuleCue) {
        const std::int64_t x = ring.GetOffset(j);
        if (x > 0 && ring.OwnTypeAt(x - 1) == SVElement::kSceneHeading)
            return ring.ParagraphStartAt(x - 1);
        return x;
    }
    if (kind == kRuleParenthetical) {
        std::int64_t x = ring.GetParagraphStart(0);
        if (x <= 0)
            return x;
        if (ring.OwnTypeAt(x - 1) == SVElement::kCharacter)
            x = ring.ParagraphStartAt(x - 1);
        if (x > 0 && ring.OwnTypeAt(x - 1) == SVElement::kSceneHeading)
            x = ring.ParagraphStartAt(x - 1);
        return x;
    }
    return -1;
}

std::int64_t KeepTransitionWithPrevious(const SVPageBreakClient&, PageBreakLineRing& ring, int* split)
{
    if (ring.GetKind(5) != kRuleTransition)
        return -1;
    const int last = ring.GetKind(4);
    if (last == kRuleAction) {
        // The Action lines above come along: the paragraph's first line when it is near, else
        // two lines.
        for (int n = 4; n >= 2; --n) {
            if (ring.IsParagraphStart(n))
                return RuleLineOrHeadingAbove(ring, n, split);
        }
        return RuleLineSplit(ring, 3, split);
    }
    if (!RuleSpeech(last))
        return RuleLineSplit(ring, 4, split);
    for (int n = 3; n >= 1; --n) {
        if (ring.GetKind(n) == kRuleCue)
            return RuleParagraphOrHeadingAbove(ring, n);
    }
    return RuleLineSplit(ring, 3, split);
}

std::int64_t DecidePageBreak(const SVPageBreakClient& text, const text_block& block, PageBreakLineRing& ring, int* split)
{
    using Rule = std::int64_t (*)(const SVPageBreakClient&, PageBreakLineRing&, int*);
    static constexpr std::array<Rule, 5> kRules = {KeepSceneHeadingWithNext, KeepActionLinesTogether,
        KeepCharacterWithDialogue, KeepDialogueBlockTogether, KeepTransitionWithPrevious};
    for (const Rule rule : kRules) {
        *split = -1;
        const std::int64_t offset = rule(text, ring, split);
        if (offset == -1)
            continue;
        if (offset < block.begin || offset >= block.end) {
            *split = -1;
            return -1;
        }
        return offset;
    }
    *split = -1;
    return -1;
}

} // namespace sv::breaks
