/*
 * Carries the colours of the page layout window from a text to the window and back, passing the
 * text and background colours on to the text's header manager when they are saved.
 */
#include "model/pagination/dialogs/SVPageLayoutColors.h"

#include "core/text/colors/SVThemes.h"
#include "model/galleytext/pages/SVMultiPageText.h"
#include "model/pagination/headers/SVHeaderMgr.h"

SVPageLayoutColors SVPageLayoutColors::FromText(const SVMultiPageText& text) {
    SVPageLayoutColors colors{text.GetBackgroundColor(), text.GetTextColor(), text.GetInvisiblesColor()};
    if (const SVThemes::Holder& themes = SVThemes::GetInstance()) {
        // The theme table replaces only these two; the invisibles colour stays the one read from
        // the text.
        colors.background = themes->GetColor(&text, "PageColor");
        colors.text = themes->GetColor(&text, "TextColor");
    }
    return colors;
}

void SVPageLayoutColors::SaveTo(SVMultiPageText& target) const {
    target.SetBackgroundColor(background);
    target.SetTextColor(text);
    target.SetInvisiblesColor(invisibles);
    SVHeaderMgr& headers = target.GetHeaderMgr();
    // The header manager gets what the text now holds, so the text's own setters have to run
    // first.
    headers.SetTextColor(target.GetTextColor());
    headers.SetBackgroundColor(target.GetBackgroundColor());
}
