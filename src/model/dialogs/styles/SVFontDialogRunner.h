#pragma once

#include <memory>

class SVFontDialogDataSource;

// Runs the font dialog over a data source and answers whether the writer confirmed (the rows are
// applied then); the window layer installs the runner. Without one nothing is shown and the
// answer is false.
namespace sv::dialogs {
using FontDialogRunner = bool (*)(const std::shared_ptr<SVFontDialogDataSource>& source);
void SetFontDialogRunner(FontDialogRunner runner);
bool RunFontDialog(const std::shared_ptr<SVFontDialogDataSource>& source);
} // namespace sv::dialogs
