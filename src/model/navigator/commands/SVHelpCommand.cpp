/*
 * Runs the help command by handing its id to the web-link opener.
 */
#include "model/navigator/commands/SVHelpCommand.h"

#include "model/app/SVWebLinks.h"

bool SVHelpCommand::Execute()
{
    // The result stays true whatever becomes of the link.
    SVWebLinks::OpenWebLinkOrLog(kHelpCommandID);
    return true;
}
