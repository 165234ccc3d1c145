// The classification of a plain-text line: its element from its own features, the lines around
// it and the statistics of the analysis pass.
#include "model/exchange/import/SVTextImportObject.h"

#include <algorithm>
#include <cctype>

namespace {

const char* const kSceneHeadingPrefixes[] = {"INT", "EXT", "I/E"};
const char* const kTransitionPrefixes[] = {"FADE", "CUT", "JUMP", "DISSOLVE)", "BACK"};
const char* const kCharacterExtensions[] = {"(CONT'D)", "(O.C.)", "(O.S.)", "(V.O.)", "(SUBTITLE)"};
const char* const kActWords[] = {"ACT", "END", "COLD OPEN"};
const char* const kActLines[] = {"TEASER", "TAG"};

template <std::size_t N, class Test>
bool AnyOf(const char* const (&table)[N], Test test) {
    return std::any_of(std::begin(table), std::end(table), test);
}

bool EndsWithChar(const SVTextImportLine& line, char c) { return !line.text.empty() && line.text.back() == c; }

bool IsDash(const SVTextImportLine& line) { return line.Is("-"); }

// A "-" after a space or a control character, not at the start.
bool HasSpacedDash(const SVTextImportLine& line) {
    for (std::size_t i = 1; i < line.text.size(); ++i) {
        if (line.text[i] == '-' && static_cast<unsigned char>(line.text[i - 1]) <= ' ')
            return true;
    }
    return false;
}

bool HasActWord(const SVTextImportLine& line) {
    return AnyOf(kActWords, [&](const char* word) {
        const std::string text(word);
        return line.Contains(text + " ") || line.Contains(" " + text);
    });
}

// "1ST", "22ND", "3rd", "4th": an ordinal in the first word.
bool FirstWordIsOrdinal(const SVTextImportLine& line) {
    const std::string word = line.text.substr(0, line.text.find(' '));
    if (word.size() < 3)
        return false;
    std::string suffix = word.substr(word.size() - 2);
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::toupper(c); });
    const bool ordinal = suffix == "ST" || suffix == "ND" || suffix == "RD" || suffix == "TH";
    return ordinal && std::isdigit(static_cast<unsigned char>(word[word.size() - 3])) != 0;
}

// Starts with "(" and has no ")" or ends with it.
bool OpensParenthetical(const SVTextImportLine& line) {
    return line.startsWithParenthesis && (!line.hasCloseParenthesis || line.endsWithParenthesis);
}

} // namespace

bool SVTextImportObject::ClassifyOneLine(SVTextImportLine& current, SVTextImportLine& next,
                                         SVTextImportLine& previous) {
    bool confident = false;
    current.element = kUndecided;
    // 0. PDF text: a speech beside a speech, by the x positions of the lines.
    if (mFromPDF && ClassifyDualColumn(current, previous))
        return true;
    // 1. After a cue: a parenthetical or the dialogue.
    if (previous.element == kCharacter) {
        if (OpensParenthetical(current)) {
            current.element = kParenthetical;
            confident = true;
        } else {
            current.element = kDialogue;
            confident = true;
        }
        return confident;
    }
    // 3. After a parenthetical that goes on.
    if (previous.element == kParenthetical &&
        (current.hasCloseParenthesis || IndentationUse(current.indentation) == kParenthetical)) {
        current.element = kParenthetical;
        return true;
    }
    if (!current.capitals && !IsDash(current)) {
        current.element = ClassifyMixed(current, next, previous);
        return confident;
    }
    current.element = ClassifyCapitals(current, next, previous, confident);
    return confident;
}

bool SVTextImportObject::ClassifyLine(SVTextImportLine& current, SVTextImportLine& next, SVTextImportLine& previous) {
    const bool confident = ClassifyOneLine(current, next, previous);
    // A line the column rules left to the later ones, which made it no part of a speech, ends
    // the dual dialogue instead of joining a column.
    if (current.dual && current.element != kCharacter && current.element != kParenthetical &&
        current.element != kDialogue)
        current.dual = false;
    return confident;
}

bool SVTextImportObject::ClassifyDualColumn(SVTextImportLine& current, SVTextImportLine& previous) {
    // Side-by-side speeches come from the PDF as the left and then the right part of each row, on
    // rows with no blank line between them; a blank line ends them.
    if (current.blankLinesBefore > 0 || current.text.empty())
        mDualSplit = -1;
    // Two cues on one row: the second far to the right of the first. The columns part halfway
    // between the two cues' starts.
    if (previous.element == kCharacter && !previous.dual && current.blankLinesBefore == 0 && current.capitals &&
        current.words <= 4 && !current.startsWithParenthesis &&
        current.indentation >= previous.indentation + kDualCueGap) {
        previous.dual = true;
        previous.column = 0;
        current.element = kCharacter;
        current.dual = true;
        current.column = 1;
        mDualSplit = (previous.indentation + current.indentation + 1) / 2;
        mDualParenthesisOpen = {false, false};
        return true;
    }
    if (mDualSplit < 0 || !previous.dual)
        return false;
    const int column = current.indentation >= mDualSplit ? 1 : 0;
    const auto index = static_cast<std::size_t>(column);
    const bool parenthesis = current.startsWithParenthesis || mDualParenthesisOpen[index];
    current.element = parenthesis ? kParenthetical : kDialogue;
    current.dual = true;
    current.column = column;
    if (current.startsWithParenthesis)
        mDualParenthesisOpen[index] = true;
    if (current.hasCloseParenthesis)
        mDualParenthesisOpen[index] = false;
    return true;
}

std::uint8_t SVTextImportObject::ClassifyMixed(SVTextImportLine& current, SVTextImportLine& next,
                                               SVTextImportLine& previous) {
    (void)next;
    switch (previous.element) {
    case kSceneHeading:
    case kTransition:
        return kAction;
    case kParenthetical: {
        const std::uint8_t afterClosed = previous.dual ? kAction : kDialogue;
        if (!current.startsWithParenthesis)
            return previous.hasCloseParenthesis ? afterClosed : kParenthetical;
        if (current.hasCloseParenthesis && !current.endsWithParenthesis && previous.hasCloseParenthesis)
            return afterClosed;
        return kParenthetical;
    }
    case kDialogue: {
        if (OpensParenthetical(current))
            return kParenthetical;
        if (!mShortLines && !mDialogueLinesShort)
            return kAction;
        const bool sameIndentation = current.indentation == previous.indentation && !previous.dual;
        if ((mFromPDF && sameIndentation) ||
            (current.Indented() && IndentationUse(current.indentation) == kDialogue && sameIndentation))
            return kDialogue;
        if (!mFromPDF || current.blankLinesBefore != 1) {
            if (current.blankLinesBefore == 0 && LengthTest(kDialogue, previous.length) != Length::kShorter &&
                !LongerThanLongestDialogue(current.length) && !previous.dual && current.Indented())
                return kDialogue;
            return kAction;
        }
        if (current.indentation > 2 * previous.indentation ||
            (current.indentation > previous.indentation && !current.firstCapital && !current.startsWithParenthesis &&
             !previous.endsWithPunctuation && !previous.endsWithParenthesis)) {
            current.joined = true;
            return kDialogue;
        }
        return kAction;
    }
    default:
        break;
    }
    std::uint8_t element = kAction;
    if (current.Indented() && current.indentation == previous.indentation)
        element = previous.element == kUndecided ? kAction : previous.element;
    if (mFromPDF && previous.element == kAction && element == kAction) {
        const bool deep = current.Indented() && current.indentation > 2 * previous.indentation;
        if ((current.blankLinesBefore == 0 && deep) ||
            (current.blankLinesBefore == 1 &&
             ((!current.firstCapital && !current.Indented() && previous.joined) ||
              (!previous.endsWithParenthesis && !previous.endsWithPunctuation &&
               current.indentation > previous.indentation && !current.startsWithParenthesis && !current.firstCapital))))
            current.joined = true;
    }
    return element;
}

std::uint8_t SVTextImportObject::ClassifyCapitals(SVTextImportLine& current, SVTextImportLine& next,
                                                  SVTextImportLine& previous, bool& confident) {
    // 1. A heading numbered at both ends.
    if (current.hasSceneNumber && current.sceneNumberAtBothEnds)
        return kSceneHeading;
    // 2. Transitions.
    if (current.words >= 1 && current.words <= 6) {
        if (EndsWithChar(current, ':')) {
            confident = true;
            return kTransition;
        }
        if (AnyOf(kTransitionPrefixes, [&](const char* prefix) { return current.StartsWith(prefix); }))
            return kTransition;
    }
    // 3. A cue with its extension.
    if (AnyOf(kCharacterExtensions, [&](const char* extension) { return current.EndsWith(extension); })) {
        confident = true;
        return kCharacter;
    }
    // 4. A heading by its prefix.
    if (AnyOf(kSceneHeadingPrefixes, [&](const char* prefix) { return current.StartsWith(prefix); })) {
        const std::string& text = current.text;
        const auto fifth = static_cast<unsigned char>(text.size() > 4 ? text[4] : 0);
        if (text.size() < 5 || mDelimiters[fifth]) {
            confident = true;
            return kSceneHeading;
        }
    }
    // 5. A heading by its spaced dash.
    if (HasSpacedDash(current)) {
        if (mFromPDF && previous.element == kSceneHeading && previous.indentation < current.indentation &&
            current.indentation != IndentationFor(kCharacter))
            current.joined = true;
        return kSceneHeading;
    }
    if (mFromPDF && !KnowsCharacter(current.text)) {
        if ((IsDash(next) || next.capitals || next.indentation < 5) && previous.element == kSceneHeading &&
            !previous.text.empty() && previous.indentation < current.indentation) {
            if (current.blankLinesBefore == 0 || EndsWithChar(previous, '-') || EndsWithChar(previous, '.') ||
                current.StartsWith("-")) {
                current.joined = true;
                return kSceneHeading;
            }
        }
        if (current.blankLinesBefore == 1 && !current.Indented())
            return kSceneHeading;
    }
    // 6. The rest of a heading.
    if (previous.element == kSceneHeading) {
        if (current.Is("LATER"))
            return kSceneHeading;
        if ((previous.EndsWith("MOMENTS") || EndsWithChar(previous, '-')) && current.blankLinesBefore == 0) {
            current.joined = true;
            return kSceneHeading;
        }
    }
    // 7. Acts of a capital-action layout.
    if (mCapitalActionLayout && current.StartsWith("ACT ")) {
        confident = true;
        return kAct;
    }
    // 8. Act markers.
    if (current.words < 6 &&
        (HasActWord(current) || AnyOf(kActLines, [&](const char* line) { return current.Is(line); }))) {
        confident = true;
        return current.Contains("END") ? kEndOfAct : kNewAct;
    }
    // 9. "2ND FLOOR": a heading with an ordinal.
    if (current.words < 4 && current.Contains(" ") && FirstWordIsOrdinal(current)) {
        confident = true;
        return kSceneHeading;
    }
    // 10. Cues.
    if (!current.endsWithPunctuation) {
        if (KnowsCharacter(current.text)) {
            if (!next.firstWordCapitals && LongerThanLongestDialogue(next.length))
                return kAction;
            confident = true;
            return kCharacter;
        }
        // PDF text: two short capital lines on one row, the second far to the right, are the
        // cues of a dual dialogue (the second is paired with this one when it comes).
        if (mFromPDF && next.capitals && next.words <= 4 && current.words <= 4 && next.blankLinesBefore == 0 &&
            !next.startsWithParenthesis && next.indentation >= current.indentation + kDualCueGap &&
            previous.element != kCharacter) {
            confident = true;
            return kCharacter;
        }
        const bool withParenthesis = current.words <= 4 && current.hasOpenParenthesis &&
                                     !current.startsWithParenthesis && current.endsWithParenthesis;
        if (!next.capitals &&
            (OpensParenthetical(next) || withParenthesis || IndentationUse(current.indentation) == kCharacter)) {
            confident = true;
            return kCharacter;
        }
    }
    // 11. Capitals inside an action.
    if (previous.element == kAction && !previous.endsWithPunctuation && previous.lastCapital)
        return kAction;
    // 12. Short capital lines over mixed text.
    if (!next.capitals && current.words < 3 && previous.element != kTransition) {
        if (!next.firstWordCapitals && LongerThanLongestDialogue(next.length))
            return kAction;
        const int cueIndentation = IndentationFor(kCharacter);
        if (!mFromPDF) {
            if (!current.endsWithPunctuation && (cueIndentation == -1 || cueIndentation == current.indentation))
                return kCharacter;
        } else {
            if (cueIndentation == -1 && previous.element == kAction && current.blankLinesBefore == 0) {
                current.joined = true;
                return kAction;
            }
            if (previous.element == kSceneHeading && current.blankLinesBefore == 0 && !next.Indented()) {
                current.joined = true;
                return kSceneHeading;
            }
            if (!current.endsWithPunctuation && current.Indented() && next.Indented() &&
                (cueIndentation == -1 || cueIndentation == current.indentation))
                return kCharacter;
        }
    }
    // 13. Whatever is left.
    if (mActionMostlyCapitals)
        return kAction;
    if (!next.capitals && next.indentation < current.indentation && next.blankLinesBefore == 0)
        return kCharacter;
    return kSceneHeading;
}
