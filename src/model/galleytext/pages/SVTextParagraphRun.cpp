#include "model/galleytext/pages/SVTextParagraphRun.h"

SVTextParagraphRun::SVTextParagraphRun(const SVTextParagraphRun& other) : SVAbstractParagraphRun(other.GetRange()) {}

SVTextParagraphRun::~SVTextParagraphRun() = default;

void SVTextParagraphRun::Assign(const SVTextParagraphRun& other)
{
    SetRange(other.GetRange());
}

void SVTextParagraphRun::Assign(const SVAbstractParagraphRun& other)
{
    Assign(dynamic_cast<const SVTextParagraphRun&>(other));
}
