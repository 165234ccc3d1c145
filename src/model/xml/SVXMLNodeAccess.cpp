/*
 * Undoes the constructor's step into a child, so nested scopes must end innermost first.
 */
#include "model/xml/SVXMLNodeAccess.h"

#include "model/xml/SVXML.h"

SVXMLNodeAccess::~SVXMLNodeAccess() {
    if (mEntered)
        mXML.MoveToParent();
}
