/*
 * Steps through the paragraphs of a dual dialogue, where each handle is a column plus an offset in
 * that column's own text. Queries go through GetColumnText, which gives null without a loaded
 * object, and so an end mark answers with empty values. Next copies the handle and moves the copy,
 * which keeps sharing the object.
 */
#include "model/script/scenes/SVSPDualDialogueParagraph.h"

#include "core/text/ranges/SVRangeSpec.h"
#include "model/elements/SVElementList.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/scripttext/SVSPText.h"

SVSPDualDialogueParagraph::SVSPDualDialogueParagraph(int position, SVSPText& text)
    : mText(&text), mObject(SVEmbeddedDualDialogue::At(text, position)), mPosition(position)
{
}

SVGalleyText* SVSPDualDialogueParagraph::GetColumnText() const
{
    return mObject ? mObject->GetColumnText(mPartition) : nullptr;
}

SVGenericRange<int> SVSPDualDialogueParagraph::GetRange() const
{
    const SVGalleyText* column = GetColumnText();
    if (!column)
        return SVGenericRange<int>(0, 0);
    return column->GetParagraphRange(mOffset);
}

std::string SVSPDualDialogueParagraph::GetText() const
{
    const SVGalleyText* column = GetColumnText();
    if (!column)
        return std::string();
    SVGenericRange<int> range = GetRange();
    // The bounds are checked before the last character is read; a range {0, 6} ending in a return
    // gives the text of {0, 5}.
    if (range.end > range.start && range.end <= column->GetTextSize()) {
        const char16_t last = column->GetText16(SVRangeSpec(range.end - 1, range.end), 0, 0, 0, 0).front();
        if (last == u'\r' || last == u'\n')
            --range.end;
    }
    return column->GetText(SVRangeSpec(range.start, range.end), 0, 0, 0, 0);
}

const SVElement* SVSPDualDialogueParagraph::GetElement() const
{
    const SVGalleyText* column = GetColumnText();
    if (!column || !mText || !mText->GetScript())
        return nullptr;
    // The style comes from the column text, but its element is looked up in the script text's
    // list.
    return mText->GetElementList().FindElement(column->GetStyleSheetID(SVRangeSpec(mOffset, mOffset)));
}

SVElement::ClassType SVSPDualDialogueParagraph::GetClassType() const
{
    const SVElement* element = GetElement();
    return element ? element->GetClassType() : SVElement::kInvalid;
}

SVSPDualDialogueParagraph SVSPDualDialogueParagraph::Next() const
{
    const SVGalleyText* column = GetColumnText();
    if (!column)
        return SVSPDualDialogueParagraph();
    SVSPDualDialogueParagraph next = *this;
    const SVGenericRange<int> range = GetRange();
    // Requiring the end to lie past the offset makes every step advance, so an empty paragraph
    // cannot loop.
    if (range.end > mOffset && range.end < column->GetTextSize()) {
        next.mOffset = range.end;
        return next;
    }
    if (mPartition == kDualDialogueLeft && mObject->GetRightText()) {
        next.mPartition = kDualDialogueRight;
        next.mOffset = 0;
        return next;
    }
    return SVSPDualDialogueParagraph();
}

bool SVSPDualDialogueParagraph::operator==(const SVSPDualDialogueParagraph& other) const
{
    // A handle built where no dialogue was found still holds its text and position, so end marks
    // are matched before the fields are compared.
    if (IsEnd() || other.IsEnd())
        return IsEnd() == other.IsEnd();
    return mText == other.mText && mPosition == other.mPosition && mPartition == other.mPartition &&
           mOffset == other.mOffset;
}
