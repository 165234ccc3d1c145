/*
 * Each perform yields a new object, so no step is performed twice.
 */
#include "model/script/SVNullUndoObject.h"

SVNullUndoObject::~SVNullUndoObject() = default;

std::unique_ptr<SVUndoObject> SVNullUndoObject::Perform()
{
    return std::make_unique<SVNullUndoObject>();
}
