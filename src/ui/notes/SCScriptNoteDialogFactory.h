#pragma once

#include "model/notes/dialogs/SVScriptNoteDialogFactory.h"

#include <functional>
#include <memory>

class SCGalleyTextPP;
class SCWindowDecoration;
class SVGalleyText;

// What a note's body editor gets from the note's script when the popover hands it a body (the
// as-you-type spelling with the script's words, say): a decoration of the editor's pane over the
// body, kept while the editor shows that body and dropped before the body or the editor goes.
using SCScriptNoteBodyDecorator = std::function<std::unique_ptr<SCWindowDecoration>(
    SCGalleyTextPP& pane, const std::shared_ptr<SVGalleyText>& body, SVGalleyText& script)>;

// The note dialogs of the desktop: each is an SCScriptNoteDialogController with its popover,
// whose body editor the decorator (when there is one) decorates.
class SCScriptNoteDialogFactory : public SVScriptNoteDialogFactory {
public:
    explicit SCScriptNoteDialogFactory(SCScriptNoteBodyDecorator bodyDecorator = {});

    std::shared_ptr<SVScriptNoteDialogController> CreateController() override;

private:
    SCScriptNoteBodyDecorator mBodyDecorator;
};

namespace sv::ui {
// Installs SCScriptNoteDialogFactory as the note dialog factory (the application's launch does).
void InstallScriptNoteDialogFactory(SCScriptNoteBodyDecorator bodyDecorator = {});
} // namespace sv::ui
