#pragma once

#include "model/keys/SVTextNavigatorImp.h"

// Caret to the start of the paragraph (from a paragraph start: of the one before); at the
// document start nothing moves and the key is not consumed.
class SVPreviousParagraphNavigator : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;
};

// Caret to the start of the next paragraph; in the last one to the document end.
class SVNextParagraphNavigator : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;
};

// Caret to the end of the paragraph (from a paragraph end: of the next one); at the document end
// nothing moves and the key is not consumed.
class SVNextParagraphEndNavigator : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;
};

class SVPreviousParagraphSelectionExtender : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;
};

class SVNextParagraphSelectionExtender : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;
};

// Consumes the key even without a pane.
class SVNextParagraphEndSelectionExtender : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;
};
