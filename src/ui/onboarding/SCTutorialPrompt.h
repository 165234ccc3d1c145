#pragma once

#include "model/onboarding/SVTutorial.h"

#include <QString>

#include <memory>

class QTextDocument;

namespace sv::onboarding {

// One prompt paragraph's layout, in points: the space after it, the first line's indent and the
// indent of the lines after it.
struct PromptParagraphStyle {
    double spacing;
    double firstLineIndent;
    double headIndent;
};
// The layout of a prompt line of the kind at the depth (1 for a child of the step's root):
// bullets and numbers start at 12 × depth − 7 and wrap past their prefix (13 and 19 points),
// plain lines wrap at their start, samples start and wrap at 12 × depth + 6; a sample without
// spacing sits on the next line. A kind outside these is laid out as a plain line.
PromptParagraphStyle PromptStyle(ListItemType type, int depth);
// The prefix of a line: "•  " for a bullet, "N.  " for a numbered line, none otherwise.
QString PromptPrefix(ListItemType type, int number);

// The step's prompt as a document of one block per line (prefix and text, the block's bottom
// margin, indent and text indent from PromptStyle), in white; the title goes to the title.
std::unique_ptr<QTextDocument> BuildTutorialPrompt(const SVTutorial::Step& step, QString& title);

} // namespace sv::onboarding
