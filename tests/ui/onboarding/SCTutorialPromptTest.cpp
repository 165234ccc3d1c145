// The tutorial box's prompt as its document lays it out: one block a line, with the indents,
// spacing, prefixes and numbering of its kind and depth.
#include "ui/onboarding/SCTutorialPrompt.h"

#include "model/onboarding/SVTutorial.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Step = SVTutorial::Step;

// One paragraph of the built document reduced to what the tests compare, so a whole prompt can be
// checked as one list.
struct Block {
    std::string text;
    double bottom;
    double left;
    double indent; // of the first line, from the left margin
    // Doubles are compared exactly, so a margin must match to the last bit.
    bool operator==(const Block&) const = default;
};

// Walks the document in order; next() after the last block gives an invalid one, which ends the
// loop.
std::vector<Block> Blocks(const QTextDocument& document) {
    std::vector<Block> blocks;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        // The values are matched to the fields by position, and three of them are doubles, so a
        // swapped order would still compile.
        blocks.push_back({block.text().toStdString(), format.bottomMargin(), format.leftMargin(), format.textIndent()});
    }
    return blocks;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Block;
// failed comparisons then print readable fields.
void PrintTo(const Block& block, std::ostream* out) {
    *out << "{\"" << block.text << "\", " << block.bottom << ", " << block.left << ", " << block.indent << "}";
}

} // namespace

TEST(TutorialPromptTest, EachKindAndDepthHasItsPrefixIndentAndSpacingAndTheNumbersRunAcrossTheStep) {
    // The outer step supplies only the title, trailing space included, and no block. The bullet
    // between the two numbered steps must not restart the count, so "Name it" gets 2.
    const Step step("Build your world ",
                    ListItemType::Plain,
                    {
                        Step("Open the Plotwall.", ListItemType::Plain),
                        Step("Add a beat", ListItemType::Numbered,
                             {Step("INT. KITCHEN - NIGHT", ListItemType::SampleNoSpacing),
                              Step("Ana waits.", ListItemType::Sample)}),
                        Step("Colour it", ListItemType::Bullet),
                        Step("Name it", ListItemType::Numbered),
                        Step("Two\nlines", ListItemType::Bullet, {Step("Deeper", ListItemType::Bullet)}),
                        Step("Odd kind", static_cast<ListItemType>(9)),
                    });
    QString title;
    const auto document = sv::onboarding::BuildTutorialPrompt(step, title);
    EXPECT_EQ(title, "Build your world ");
    // A newline inside a step becomes a line separator, which keeps both lines in one block under
    // a single bullet.
    const QString separator(QChar(QChar::LineSeparator));
    // A negative indent hangs the prefix: a numbered line at depth 1 starts at 24 - 19 = 5 and
    // wraps at 24. The kind cast from 9 is expected to look like Plain.
    const std::vector<Block> expected{
        {"Open the Plotwall.", 15, 5, 0},
        {"1.  Add a beat", 10, 24, -19},
        {"INT. KITCHEN - NIGHT", 0, 30, 0},
        {"Ana waits.", 15, 30, 0},
        {"\u2022  Colour it", 10, 18, -13},
        {"2.  Name it", 10, 24, -19},
        {("\u2022  Two" + separator + "lines").toStdString(), 10, 18, -13},
        {"\u2022  Deeper", 10, 30, -13},
        {"Odd kind", 15, 5, 0},
    };
    EXPECT_EQ(Blocks(*document), expected);
    // The text is white.
    const QTextBlock first = document->begin();
    EXPECT_EQ(first.begin().fragment().charFormat().foreground().color(), QColor(Qt::white));
    // A bullet at depth 1 starts 5 points from the edge and wraps at 18; a sample at depth 2 at 30.
    const auto bullet = sv::onboarding::PromptStyle(ListItemType::Bullet, 1);
    // Measured from the edge, unlike the block's indent, which is relative: 5 - 18 gives the -13
    // above.
    EXPECT_EQ(bullet.firstLineIndent, 5);
    EXPECT_EQ(bullet.headIndent, 18);
    const auto sample = sv::onboarding::PromptStyle(ListItemType::Sample, 2);
    EXPECT_EQ(sample.firstLineIndent, 30);
    EXPECT_EQ(sample.headIndent, 30);
}

TEST(TutorialPromptTest, EveryShippedStepBuildsOneBlockALine) {
    for (const SVTutorial::StepList& list : SVTutorial::GetStepLists())
        for (const Step& step : list) {
            // A fresh title for each step, so one left by the previous step can't satisfy the
            // check.
            QString title;
            const auto document = sv::onboarding::BuildTutorialPrompt(step, title);
            EXPECT_FALSE(title.isEmpty());
            const std::size_t lines = SVTutorial::GetPromptLines(step).size();
            // An empty QTextDocument still has one block, so a step without lines counts as 1.
            EXPECT_EQ(static_cast<std::size_t>(document->blockCount()), std::max<std::size_t>(lines, 1)) << step.mValue;
        }
}
