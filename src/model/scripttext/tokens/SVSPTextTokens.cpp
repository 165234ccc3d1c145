#include "model/scripttext/tokens/SVSPTextTokens.h"

namespace sv::sptext {

bool CharTypedGroups(bool command, bool option, bool tab, bool enter, bool hasSelection, bool atParagraphEnd)
{
    if (command || option || tab)
        return false;
    return !(enter && (hasSelection || atParagraphEnd));
}

} // namespace sv::sptext
