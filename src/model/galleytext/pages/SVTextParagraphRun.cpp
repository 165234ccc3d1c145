/*
 * Copies paragraph runs, either sharing the source's user data or, through Clone, separating it.
 */
#include "model/galleytext/pages/SVTextParagraphRun.h"

SVTextParagraphRun::~SVTextParagraphRun() = default;

void SVTextParagraphRun::Assign(const SVTextParagraphRun& other)
{
    // The qualified name is needed: an unqualified call would choose this overload again and
    // recurse.
    SVAbstractParagraphRun::Assign(other);
}

void SVTextParagraphRun::Assign(const SVAbstractParagraphRun& other)
{
    Assign(dynamic_cast<const SVTextParagraphRun&>(other));
}

SVTextParagraphRun SVTextParagraphRun::Clone() const
{
    SVTextParagraphRun copy(*this);
    copy.CloneUserData();
    return copy;
}
