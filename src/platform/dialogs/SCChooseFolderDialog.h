#pragma once

#include "core/files/SVDirectory.h"
#include "core/services/dialogs/SVChooseDirectoryDialogImp.h"

#include <string>

// The folder dialog of the platform (QFileDialog for one existing folder), opening on the
// starting folder. After the writer chose a folder GetDirectory gives it; after Cancel it still
// gives the starting folder.
class SCChooseFolderDialog : public SVChooseDirectoryDialogImp {
public:
    SCChooseFolderDialog(const SVDirectory& start, std::string caption);

    SVDirectory GetDirectory() const override { return mFolder; }
    // True when the writer cancelled.
    bool Run() override;

    // Kept for callers; the dialog shows no caption.
    const std::string& GetCaption() const { return mCaption; }

private:
    std::string mCaption;
    SVDirectory mFolder;
};
