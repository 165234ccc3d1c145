/*
 * Turns a command id into a new command object by looking up a maker, first in the factory's own
 * table and then in one static table that all factories share. The constructor fills the own table
 * with the edit and theme rows, so a shared maker for one of those ids is not reached through this
 * Create.
 */
#include "model/textpanes/SVTextPaneCommandFactory.h"

#include "core/text/interface/SVTextInterface.h"
#include "model/commands/SVPasteCommand.h"
#include "model/commands/SVTextCommand.h"
#include "model/commands/SVThemeCommand.h"
#include "model/galleytext/text/SVGalleyText.h"
#include "model/keys/SVTextPane.h"

#include <memory>
#include <utility>

namespace {

// The result is null when the pane has no text or a text of another class, and that null goes on
// to the command's constructor.
SVGalleyText* GalleyTextOf(SVTextPane& pane)
{
    SVTextInterface* text = pane.GetText();
    return dynamic_cast<SVGalleyText*>(text);
}

std::map<int, SVTextPaneCommandFactory::Maker>& SharedMakers()
{
    // The table is built on first use, so rows can be added during static initialisation in
    // whatever order that runs.
    static std::map<int, SVTextPaneCommandFactory::Maker> makers;
    return makers;
}

template <class Command>
SVTextPaneCommandFactory::Maker TextCommandMaker()
{
    // The text is looked up when a command is made, not when the maker is installed, so one maker
    // serves different panes.
    return [](int, SVTextPane& pane) { return SVCommand(std::make_shared<Command>(GalleyTextOf(pane))); };
}

} // namespace

SVTextPaneCommandFactory::SVTextPaneCommandFactory()
{
    SetMaker(12, 12, TextCommandMaker<SVCutCommand>());
    SetMaker(13, 13, TextCommandMaker<SVCopyCommand>());
    SetMaker(14, 14, TextCommandMaker<SVPasteCommand>());
    SetMaker(15, 15, TextCommandMaker<SVClearCommand>());
    SetMaker(16, 16, TextCommandMaker<SVSelectAllCommand>());
    SetMaker(1000, 1002, [](int id, SVTextPane&) { return SVCommand(std::make_shared<SVThemeCommand>(id)); });
}

SVTextPaneCommandFactory::~SVTextPaneCommandFactory() = default;

SVCommand SVTextPaneCommandFactory::Create(int commandID, SVTextPane& pane)
{
    if (const auto found = mMakers.find(commandID); found != mMakers.end())
        return found->second(commandID, pane);
    const std::map<int, Maker>& shared = SharedMakers();
    if (const auto found = shared.find(commandID); found != shared.end())
        return found->second(commandID, pane);
    return SVCommand();
}

bool SVTextPaneCommandFactory::HasMaker(int commandID) const
{
    return mMakers.count(commandID) != 0 || SharedMakers().count(commandID) != 0;
}

void SVTextPaneCommandFactory::AddSharedMaker(int first, int last, Maker maker)
{
    for (int id = first; id <= last; ++id)
        SharedMakers()[id] = maker;
}

void SVTextPaneCommandFactory::SetMaker(int first, int last, Maker maker)
{
    // Both ends are included: 1000 to 1002 gives three rows with copies of one maker, which tells
    // them apart by the id it is called with.
    for (int id = first; id <= last; ++id)
        mMakers[id] = maker;
}
