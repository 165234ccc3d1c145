/*
 * Compares a text's header and footer margins with the top and bottom margins reported for the
 * print context, and raises those that fall short once the writer agrees in an alert. The result
 * is true only when that agreement was given, and by then one modified notification has been
 * posted with the text.
 */
#include "model/pagination/dialogs/SVHeaderFooterMargins.h"

#include "core/services/dialogs/SVDialogFactory.h"
#include "core/services/notify/SVNotificationCenter.h"
#include "core/services/print/SVPrintAreaInfo.h"
#include "model/documents/SVSPDocument.h"
#include "model/galleytext/pages/SVMultiPageText.h"

namespace {

constexpr char kOutsideMessage[] =
    "The Header or Footer margins are set outside the printable area of the page. This will clip your "
    "header/footer text and may affect pagination. Choose the Fix button to increase the appropriate margins.";

} // namespace

namespace sv {

bool CheckHeaderFooterMargins(SVMultiPageText& text, const SVPrintContext& context) {
    const SVPrintAreaInfo area;
    const int top = area.GetTopMargin(context);
    const int bottom = area.GetBottomMargin(context);
    // Equal margins pass: with a top limit of 36 a header margin of 36 raises no alert, one of 35
    // does.
    if (text.GetHeaderMargin() >= top && text.GetFooterMargin() >= bottom)
        return false;
    if (ShowAlert(kOutsideMessage, std::string(), kAlertOKCancel, nullptr, nullptr, "Fix", "Ignore") != kAlertResultOK)
        return false;
    // Each margin is tested again because only one may be short. With limits of 18 and 18, a
    // header of 10 and a footer of 40 end as 18 and 40.
    if (text.GetFooterMargin() < bottom)
        text.SetFooterMargin(bottom);
    if (text.GetHeaderMargin() < top)
        text.SetHeaderMargin(top);
    // The fixed margins are the writer's change: the document is to be saved.
    SVNotificationCenter::GetInstance().PostNotification(SVSPDocument::kDocModified, &text);
    return true;
}

} // namespace sv
