/*
 * Deletes an owned object through mDelete, which keeps its static type.
 */
#include "platform/app/SCCPPWrapper.h"

#include <QtDebug>

SCCPPWrapper::~SCCPPWrapper() {
    qDebug("good-bye SCCPPWrapper");
    if (mHasOwnership && mObject)
        mDelete(mObject);
}
