/*
 * Holds two texts in their expanded form for as long as the object lives.
 */
#include "model/revisions/compare/SVExpandDualDialoguesScope.h"

#include "model/scripttext/SVSPText.h"

namespace sv::compare {

namespace {

// Swallows every exception because the destructor calls it: one that left a destructor would end
// the program.
void Collapse(SVSPText* text) noexcept
{
    if (!text)
        return;
    try {
        text->CollapseAllDualDialogues();
    } catch (...) {
        // The text keeps its paragraphs; the other text is still collapsed.
    }
}

} // namespace

SVExpandDualDialoguesScope::SVExpandDualDialoguesScope(SVSPText* first, SVSPText* second)
    : mFirst(first), mSecond(second)
{
    if (mFirst)
        mFirst->ExpandAllDualDialogues();
    try {
        // When both pointers name the same text it is expanded once here and collapsed once in the
        // destructor.
        if (mSecond && mSecond != mFirst)
            mSecond->ExpandAllDualDialogues();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the first text has to be collapsed
        // here.
        Collapse(mFirst);
        throw;
    }
}

SVExpandDualDialoguesScope::~SVExpandDualDialoguesScope()
{
    Collapse(mFirst);
    if (mSecond != mFirst)
        Collapse(mSecond);
}

} // namespace sv::compare
