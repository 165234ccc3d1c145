/*
 * Checks script paragraphs against five rules and offers to fix, ignore or disable what it finds.
 * Check selects a paragraph, caches its range, text and element type, and stores the first failing
 * rule as a problem text; FindNext repeats this from paragraph to paragraph until a problem turns
 * up or the round closes. The later calls act on that stored problem and range, and first read the
 * front display again where a switch would make them stale. Edits clear the cached finding, so a
 * new check must follow. Rules that look at neighbours move the selection and must bring it back.
 */
#include "model/formatassistant/SVProofreader.h"

#include "core/kernel/SVException.h"
#include "core/strings/SVCase.h"
#include "core/strings/SVNameUtils.h"
#include "core/strings/SVStringID.h"
#include "core/strings/SVStringLookup.h"
#include "core/strings/SVTextUtilities.h"
#include "model/galleytext/text/SVGalleyText.h"

namespace {

constexpr int kInitialSpace = 513;
constexpr int kInitialSpaceFix = 514;
constexpr int kEmptyElement = 515;
constexpr int kEmptyElementFix = 516;
constexpr int kCueWithoutDialogue = 517;
constexpr int kCueWithoutDialogueFix = 518;
constexpr int kSameSpeaker = 519;
constexpr int kDialogueWithoutCue = 520;
constexpr int kNoAutomaticFix = 521;
constexpr int kFinished = 522;
constexpr int kNoProblem = 523;

constexpr int kCharacter = 4;
constexpr int kParenthetical = 5;
constexpr int kDialogue = 6;

// Marks a range not yet determined; code tests its start against kUnresolvedRangeStart.
constexpr SVGenericRange<int> kUnresolved{kUnresolvedRangeStart, kUnresolvedRangeStart};

bool SameRange(const SVGenericRange<int>& a, const SVGenericRange<int>& b)
{
    return a.start == b.start && a.end == b.end;
}

std::string CueName(const std::string& text) { return sv::CleanName(text); }

} // namespace

// The loaded text also serves as the problem's identity: it is compared to find the rule, the
// correction and the ignored ranges. The texts of different problems must therefore differ.
std::string SVProofreader::Text(int index) { return sv::LoadString(SVStringID(sv::strings::kScrivoraSet, index)); }

SVProofreader::SVProofreader(bool endUpdateWhenDestroyed)
    : mCurrent(kUnresolved), mEndUpdateWhenDestroyed(endUpdateWhenDestroyed), mFinish(kUnresolved)
{
}

SVProofreader::SVProofreader(SVTextDisplay* display, bool endUpdateWhenDestroyed)
    : SVParagraphWalker(display), mCurrent(kUnresolved), mEndUpdateWhenDestroyed(endUpdateWhenDestroyed),
      mFinish(kUnresolved)
{
}

SVProofreader::~SVProofreader()
{
    Reset();
    // Closes a walk that was begun outside the destructor, so the flag belongs with a BeginWalk
    // that is still open.
    if (mEndUpdateWhenDestroyed && HasDisplay())
        EndWalk(SVGenericRect<int>());
}

// Forgets the finding but keeps the rule flags, the ignored ranges and the finish position, which
// outlast a single check.
void SVProofreader::Reset()
{
    mParagraph.clear();
    mHasParagraph = false;
    mProblem.clear();
    mCurrent = kUnresolved;
    mElementType = -1;
}

// Reads mCurrent, so Check must have set it before a rule is asked.
bool SVProofreader::Skips(bool flag, int problemIndex) const
{
    return !flag || IsIgnored(Text(problemIndex), mCurrent);
}

bool SVProofreader::FailsEmpty() const
{
    // Type 0 covers texts that are no script as well as hidden paragraphs, and neither is held to
    // this rule.
    if (Skips(mNoEmptyElement, kEmptyElement) || mElementType == 0 || !mHasParagraph)
        return false;
    std::string text = mParagraph;
    sv::Trim(text, sv::kTrimSet);
    // The paragraph end mark is no content either.
    return text.find_first_not_of("\n\r\t ") == std::string::npos;
}

bool SVProofreader::FailsInitialSpace() const
{
    if (Skips(mNoInitialSpace, kInitialSpace) || mElementType == 0 || !mHasParagraph)
        return false;
    // A leading tab does not count. A paragraph of spaces gets here when the empty-element rule is
    // off or ignored for it.
    return !mParagraph.empty() && mParagraph.front() == ' ';
}

bool SVProofreader::FailsCharacterPrecedes()
{
    if (Skips(mCharPrecedeDlg, kDialogueWithoutCue))
        return false;
    // One move back and one forward cancel out, also at the text ends because the moves wrap, so
    // the selection is on the checked paragraph again.
    MoveToParagraph(false);
    const int before = GetElementType();
    MoveToParagraph(true);
    return before != kCharacter && before != kParenthetical;
}

bool SVProofreader::FailsCharacterHasDialogue()
{
    if (Skips(mCharHaveDlg, kCueWithoutDialogue))
        return false;
    MoveToParagraph(true);
    int after = GetElementType();
    // One parenthetical may stand between cue and dialogue. Cue, parenthetical, dialogue passes; a
    // second parenthetical in a row fails, since the paragraph after the first is then no
    // dialogue.
    if (after == kParenthetical) {
        MoveToParagraph(true);
        after = GetElementType();
        MoveToParagraph(false);
    }
    MoveToParagraph(false);
    return after != kDialogue;
}

// Looks back for dialogue, at most one parenthetical, and a cue, then compares the two cue names
// without regard to case. A cue, its dialogue and the same cue again fails; a paragraph of another
// type between the dialogue and the second cue passes. Each move back has its move forward, so the
// selection ends where it began.
bool SVProofreader::FailsConsecutiveDialogue()
{
    if (Skips(mNoConsecDlg, kSameSpeaker))
        return false;
    const std::string name = mHasParagraph ? CueName(GetCurrentParagraphText(true)) : std::string();
    std::string earlier;
    bool hasEarlier = false;
    MoveToParagraph(false);
    if (GetElementType() == kDialogue) {
        MoveToParagraph(false);
        const int type = GetElementType();
        if (type == kParenthetical) {
            MoveToParagraph(false);
            if (GetElementType() == kCharacter) {
                earlier = CueName(GetCurrentParagraphText(true));
                hasEarlier = true;
            }
            MoveToParagraph(true);
        } else if (type == kCharacter) {
            earlier = CueName(GetCurrentParagraphText(true));
            hasEarlier = true;
        }
        MoveToParagraph(true);
    }
    MoveToParagraph(true);
    // The flag is needed because an empty earlier name would otherwise look the same as no earlier
    // cue.
    return hasEarlier && sv::CompareIgnoreCase(name, earlier) == 0;
}

void SVProofreader::Check()
{
    mProblem.clear();
    RefreshDisplay();
    if (!HasDisplay()) {
        mProblem = Text(kNoProblem);
        return;
    }
    // Set before the rules run, since they look up ignored ranges by it and step to the neighbours
    // from this selection.
    mCurrent = SelectCurrentParagraph();
    // Only the plain text is read for the rules: a copy is made only when a fix needs one.
    mHasParagraph = !(mCurrent.start == mCurrent.end && mCurrent.end == GetTextSize());
    mParagraph = mHasParagraph ? GetCurrentParagraphText(false) : std::string();
    mElementType = GetElementType();
    int problem = kNoProblem;
    // The order sets the priority: one problem is reported per paragraph, and the neighbour rules
    // run after both text rules have passed. An empty cue is thus reported as empty, not as
    // lacking dialogue.
    if (FailsEmpty())
        problem = kEmptyElement;
    else if (FailsInitialSpace())
        problem = kInitialSpace;
    else if (mElementType == kDialogue) {
        if (FailsCharacterPrecedes())
            problem = kDialogueWithoutCue;
    } else if (mElementType == kCharacter) {
        if (FailsCharacterHasDialogue())
            problem = kCueWithoutDialogue;
        else if (FailsConsecutiveDialogue())
            problem = kSameSpeaker;
    }
    mProblem = Text(problem);
}

std::string SVProofreader::CheckCurrent()
{
    // Drops the old finding first, so nothing of it remains if Check returns early for want of a
    // display.
    Reset();
    Check();
    return mProblem;
}

std::string SVProofreader::FindNext(bool backward, const SVGenericRect<int>& keepVisibleIn)
{
    const std::string noProblem = Text(kNoProblem);
    std::string result = noProblem;
    RefreshDisplay();
    if (!HasDisplay()) {
        mFinished = false;
        return result;
    }
    BeginWalk();
    SVGenericRange<int> first = kUnresolved;
    bool roundComplete = false;
    while (!roundComplete && result == noProblem) {
        Reset();
        // Moving comes before checking, so a repeated search leaves the paragraph just reported.
        MoveToParagraph(!backward);
        Check();
        result = mProblem;
        // The round closes when the first checked paragraph comes up again. From A in A, B, C the
        // forward order is B, C, A, B, so the starting paragraph is checked as well.
        if (first.start == kUnresolvedRangeStart)
            first = mCurrent;
        else if (SameRange(first, mCurrent))
            roundComplete = true;
    }
    EndWalk(keepVisibleIn);
    if (roundComplete && result == noProblem) {
        result = Text(kFinished);
        mProblem = result;
        mFinished = true;
        // Kept so that SelectFinishPosition can return here later.
        mFinish = SelectCurrentParagraph();
    } else {
        mFinished = false;
    }
    return result;
}

bool SVProofreader::SameDisplayAsBefore()
{
    // RefreshDisplay gives false both for an unchanged display and for a lost one, and HasDisplay
    // rules out the second.
    return !RefreshDisplay() && HasDisplay();
}

std::string SVProofreader::GetCorrection()
{
    if (!SameDisplayAsBefore())
        return std::string();
    const std::pair<int, int> corrections[] = {{kEmptyElement, kEmptyElementFix},
                                               {kInitialSpace, kInitialSpaceFix},
                                               {kCueWithoutDialogue, kCueWithoutDialogueFix},
                                               {kSameSpeaker, kNoAutomaticFix},
                                               {kDialogueWithoutCue, kNoAutomaticFix}};
    for (const auto& [problem, correction] : corrections)
        if (mProblem == Text(problem))
            return Text(correction);
    // Reached when nothing is stored or the stored text names no problem.
    return std::string();
}

void SVProofreader::FixCurrent()
{
    if (!SameDisplayAsBefore())
        return;
    // A document secured against edits is not changed by a fix.
    if (SVGalleyText* text = GetText(); !text || text->IsReadOnly())
        return;
    // An empty element and a cue without dialogue have the same remedy, removal of the whole
    // paragraph. The finding is then cleared, as its range and text no longer fit.
    if (mProblem == Text(kEmptyElement) || mProblem == Text(kCueWithoutDialogue)) {
        SVParagraphWalker::DeleteCurrentParagraph();
        Reset();
    } else if (mProblem == Text(kInitialSpace)) {
        if (mHasParagraph) {
            // The count of leading spaces comes from the cached text: three for "   Hi". If
            // nothing but spaces is found, the full length is used.
            const std::size_t spaces = mParagraph.find_first_not_of(' ');
            DeleteAtParagraphStart(static_cast<int>(spaces == std::string::npos ? mParagraph.size() : spaces));
        }
        Reset();
    } else if (mProblem == Text(kSameSpeaker) || mProblem == Text(kDialogueWithoutCue)) {
        // These two have no automatic fix. CanFixCurrent answers false for them, so callers should
        // ask it first.
        throw SVAssert(__LINE__, __FILE__);
    } else {
        Reset();
    }
}

void SVProofreader::IgnoreCurrent()
{
    if (SameDisplayAsBefore())
        SVParagraphWalker::Ignore(mProblem, mCurrent);
}

bool* SVProofreader::RuleFlagOf(const std::string& problem)
{
    // The cast is sound because this overload is called on a non-const object, whose flags may be
    // written.
    return const_cast<bool*>(static_cast<const SVProofreader*>(this)->RuleFlagOf(problem));
}

// Null means that the text belongs to no rule, as with the no-problem and finished texts.
const bool* SVProofreader::RuleFlagOf(const std::string& problem) const
{
    if (problem.empty())
        return nullptr;
    const std::pair<int, const bool*> rules[] = {{kEmptyElement, &mNoEmptyElement},
                                                 {kInitialSpace, &mNoInitialSpace},
                                                 {kCueWithoutDialogue, &mCharHaveDlg},
                                                 {kSameSpeaker, &mNoConsecDlg},
                                                 {kDialogueWithoutCue, &mCharPrecedeDlg}};
    for (const auto& [index, flag] : rules)
        if (problem == Text(index))
            return flag;
    return nullptr;
}

bool SVProofreader::CanFixCurrent()
{
    if (!SameDisplayAsBefore())
        return false;
    const bool* flag = RuleFlagOf(mProblem);
    // A rule disabled after its problem was found offers no fix for it.
    if (flag && !*flag)
        return false;
    return mProblem == Text(kEmptyElement) || mProblem == Text(kInitialSpace) ||
           mProblem == Text(kCueWithoutDialogue);
}

bool SVProofreader::HasReportableProblem() const
{
    if (mProblem.empty() || mProblem == Text(kNoProblem) || mProblem == Text(kFinished))
        return false;
    const bool* flag = RuleFlagOf(mProblem);
    // A problem whose rule has since been disabled is no longer reported, while a text without a
    // rule still is.
    return !flag || *flag;
}

bool SVProofreader::IsCurrentRuleDisabled() const
{
    const bool* flag = RuleFlagOf(mProblem);
    return flag && !*flag;
}

void SVProofreader::DisableCurrentRule()
{
    // After a switch of display the stored problem belongs to the old text, so the rule is left
    // on.
    if (RefreshDisplay())
        return;
    if (bool* flag = RuleFlagOf(mProblem))
        *flag = false;
}

// Adds to the base version the clearing of the finding, which described the removed paragraph.
void SVProofreader::DeleteCurrentParagraph()
{
    SVParagraphWalker::DeleteCurrentParagraph();
    Reset();
}

int SVProofreader::GetCurrentParagraphEnd()
{
    // Asking for the end also selects the paragraph, and may step forward past hidden ones.
    return HasDisplay() ? SelectCurrentParagraph().end : 0;
}

void SVProofreader::SelectFinishPosition()
{
    // Places a caret at the start of the finish paragraph, and only if the last search completed
    // its round.
    if (mFinished && HasDisplay() && mFinish.start != kUnresolvedRangeStart)
        SelectRange({mFinish.start, mFinish.start});
}
