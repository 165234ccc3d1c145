// The automatic cast-list settings a script text reads with its data, applied to the script.
#include "model/script/SVScript.h"

#include "model/script/castlist/SVCastListUtils.h"

void SVScript::ApplyAutoCastListSettings(bool generate, const std::string& castListElement)
{
    SVCastListUtils(this).ApplyAutoCastListSettings(generate, castListElement);
}
