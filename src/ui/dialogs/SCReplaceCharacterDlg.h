#pragma once

#include "core/kernel/SVAbstractSingleton.h"
#include "model/find/SVReplaceCharacterDlg.h"

#include <memory>

class QWidget;
class SCReplaceCharacterDlgController;
class SVScript;

// The Replace Character dialog of one script: the renamer with its window, made for one run.
class SCReplaceCharacterDlg : public SVReplaceCharacterDlg {
public:
    SCReplaceCharacterDlg(SVScript& script, QWidget* parent);
    ~SCReplaceCharacterDlg() override;

    SVScript& GetScript() const { return mScript; }
    SCReplaceCharacterDlgController& GetController() const { return *mController; }

private:
    SVScript& mScript;
    std::unique_ptr<SCReplaceCharacterDlgController> mController;
};

// Runs the Replace Character dialog; one per process, made on first use.
class SCReplaceCharacterDlgFactory : public SVAbstractSingleton<SCReplaceCharacterDlgFactory> {
public:
    // Makes the dialog for the script, runs its window modally over the parent and destroys it,
    // whatever the result; answers the result code (1 OK, 0 Cancel).
    int Run(SVScript& script, QWidget* parent = nullptr);
};
