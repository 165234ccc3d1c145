// The text's undo hooks: the manager it records into and the steps it makes.

#include "model/galleytext/text/SVGalleyText.h"

#include "model/galleytext/undo/SVGalleyUndo.h"

SVUndoMgr* SVGalleyText::GetUndoMgr() const
{
    return mOwnerUndoMgr;
}

std::unique_ptr<SVUndoObject> SVGalleyText::CreateUndoObject(int actionID)
{
    return CreateUndo(actionID);
}

std::unique_ptr<SVGalleyUndo> SVGalleyText::CreateUndo(int type)
{
    return std::make_unique<SVGalleyUndo>(type, *this);
}
