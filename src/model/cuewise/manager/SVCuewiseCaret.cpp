#include "model/cuewise/manager/SVCuewiseCaret.h"

#include "core/services/notify/SVNotificationCenter.h"
#include "core/strings/SVEncodings.h"
#include "core/text/ranges/SVParagraphRangeSpec.h"
#include "core/text/ranges/SVRangeSpec.h"
#include "model/cuewise/SVTextElement.h"
#include "model/scripttext/SVSPText.h"

namespace sv::cuewise {

int CaretOf(const SVSPText& text)
{
    return text.GetSelectionRange().start;
}

SVGenericRange<int> CaretParagraphOf(const SVSPText& text)
{
    return SVParagraphRangeSpec::ParagraphAt(&text, CaretOf(text), 1);
}

int CaretOffsetOf(const SVSPText& text)
{
    return CaretOf(text) - CaretParagraphOf(text).start;
}

std::string CaretParagraphText8(const SVSPText& text)
{
    return sv::ToUTF8(SVTextElement::CaretParagraphText(text));
}

void PutCaret(SVSPText& text, int position)
{
    text.SetSelection(SVRangeSpec(position, position), false);
}

void PostTextChanged(SVSPText& text)
{
    SVNotificationCenter::GetInstance().PostNotification("Text Changed", &text);
}

} // namespace sv::cuewise
