/*
 * Forwards a font dialog request to the single installed function, answering false when that or
 * the source is null.
 */
#include "model/dialogs/styles/SVFontDialogRunner.h"

namespace sv::dialogs {
namespace {
FontDialogRunner gRunner = nullptr;
} // namespace

void SetFontDialogRunner(FontDialogRunner runner) { gRunner = runner; }

bool RunFontDialog(const std::shared_ptr<SVFontDialogDataSource>& source)
{
    return gRunner && source && gRunner(source);
}
} // namespace sv::dialogs
