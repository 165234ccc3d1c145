/*
 * Asks the command delegate afresh each time; -1 means no writer was found.
 */
#include "model/collab/scripttext/SVCollabWriterManagerDelegate.h"

#include "model/collab/scripttext/SVSPTextCollabCommandDelegate.h"

std::int16_t SVCollabWriterManagerDelegate::GetCurrentWriterNumber() { return mDelegate.GetOriginatorWriterIndex(); }
