#pragma once

#include "model/keys/SVTextNavigatorImp.h"

// Moves to the start of the next word: over the rest of the word (or the punctuation after it)
// and the blanks that follow, within the paragraph; from a paragraph end to the next paragraph.
class SVNextWordNavigator : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;
    // The next word position from the offset.
    virtual int GetNextPosition(int offset) const;

protected:
    // The end of the word around the offset.
    int GetWordEnd(int offset) const { return GetWordAt(offset).end; }
};

class SVNextWordStartNavigator : public SVNextWordNavigator {
public:
    using SVNextWordNavigator::SVNextWordNavigator;
};

class SVNextWordStartSelectionExtender : public SVNextWordNavigator {
public:
    using SVNextWordNavigator::SVNextWordNavigator;
    bool HandleKey() override;
};

// Moves to the end of the next word.
class SVNextWordEndNavigator : public SVNextWordNavigator {
public:
    using SVNextWordNavigator::SVNextWordNavigator;
    bool HandleKey() override;
    // The next word position, stepping over a paragraph end it lands on.
    int GetNextPosition(int offset) const override;

protected:
    int GetTarget() const;
};

class SVNextWordEndSelectionExtender : public SVNextWordEndNavigator {
public:
    using SVNextWordEndNavigator::SVNextWordEndNavigator;
    bool HandleKey() override;
};

// Moves to the start of the previous word (or of the punctuation run before the caret); from a
// paragraph start to the end of the previous paragraph.
class SVPreviousWordNavigator : public SVTextNavigatorImp {
public:
    using SVTextNavigatorImp::SVTextNavigatorImp;
    bool HandleKey() override;

protected:
    int GetTarget() const;
};

class SVPreviousWordSelectionExtender : public SVPreviousWordNavigator {
public:
    using SVPreviousWordNavigator::SVPreviousWordNavigator;
    bool HandleKey() override;
};
