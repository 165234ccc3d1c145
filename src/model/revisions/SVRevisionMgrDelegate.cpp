#include "model/revisions/SVRevisionMgrDelegate.h"

SVRevisionMgrDelegate::~SVRevisionMgrDelegate() = default;

void SVRevisionMgrDelegate::WillChangeActiveRevision() {}

void SVRevisionMgrDelegate::DidChangeActiveRevision() {}
