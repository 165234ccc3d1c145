/*
 * Asks the writer for one image file and turns every way of not getting one into an empty result.
 */
#include "model/boards/commands/SVImageChoice.h"

#include "core/services/dialogs/SVChooseDialog.h"
#include "core/services/dialogs/SVCommonDialogFactory.h"

#include <memory>
#include <string>
#include <vector>

namespace sv::boards {

std::optional<SVFileSpec> ChooseImageFile()
{
    static const std::vector<std::string> extensions{"png", "jpg", "jpeg", "gif", "tif", "tiff", "bmp"};
    const SVCommonDialogFactory::Holder& dialogs = SVCommonDialogFactory::GetInstance();
    if (!dialogs)
        return std::nullopt;
    const std::unique_ptr<SVChooseDialog> choose = dialogs->NewChooseDialog("Insert Image", "OK", extensions);
    // The order matters: the dialog must exist before it runs, and its file is asked for only
    // after it was confirmed.
    if (!choose || !choose->Run() || !choose->GetFile())
        return std::nullopt;
    return *choose->GetFile();
}

} // namespace sv::boards
