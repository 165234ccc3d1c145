#pragma once

#include "core/services/commands/SVCommand.h"

#include <string>
#include <utility>

class SVGalleyText;

// Replaces the selection of a text with a synonym the writer chose from the thesaurus, as one undo
// step: the synonym takes the character format of the selection (without its tracked-addition
// number) over its own UTF-16 length, so the characters after it keep theirs; while changes are
// tracked the old word stays as a tracked deletion before it. Refused in a text that may not be
// edited. The text is not owned.
class SVInsertSynonymCommand : public SVCommandImp {
public:
    SVInsertSynonymCommand(SVGalleyText* text, std::string synonym) : mText(text), mSynonym(std::move(synonym)) {}
    SVInsertSynonymCommand(const SVInsertSynonymCommand&) = delete;
    SVInsertSynonymCommand& operator=(const SVInsertSynonymCommand&) = delete;

    bool Execute() override;
    // Enabled while the text may be edited.
    bool Update(SVCommandUIObject& uiObject) override;

private:
    SVGalleyText* mText;
    std::string mSynonym;
};
