/*
 * Supplies empty hooks, so that a delegate overrides only the notifications it needs.
 */
#include "model/revisions/SVRevisionMgrDelegate.h"

SVRevisionMgrDelegate::~SVRevisionMgrDelegate() = default;

void SVRevisionMgrDelegate::WillChangeActiveRevision() {}

void SVRevisionMgrDelegate::DidChangeActiveRevision() {}

void SVRevisionMgrDelegate::DidSetMarking(bool) {}
