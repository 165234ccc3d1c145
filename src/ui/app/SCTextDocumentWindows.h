#pragma once

#include "ui/app/SCDocumentWindows.h"

// The window form of rich-text documents: a rich-text document with a document object gets its
// window controller, its Qt window and its window object with the one text view; the writer's
// close of the window closes the document through the shared document controller (which asks
// about unsaved changes). Scripts stay windowless until their window form is installed.
class SCTextDocumentWindows : public SCDocumentWindows {
public:
    std::unique_ptr<SCWindow> MakeTextWindow(SCRTDocument& document, SCNSDocument& owner) override;
};

namespace sv::ui {
// The launch step of the interactive program that installs the form.
inline constexpr char kStepTextWindows[] = "text windows";
void InstallTextDocumentWindows();
} // namespace sv::ui
