#pragma once

#include "core/services/documents/SVWorkspaceHelper.h"

#include <memory>

// The workspace helper of this platform: its windows carry no rank of their own, so every
// document ranks 0 and the open-document list keeps its order.
class SCWorkspaceHelper : public SVWorkspaceHelper {
public:
    int GetDocumentRank(const SVDocument* document) const override;
};

namespace sv::platform {
// Makes this platform's workspace helper (the singleton's creation function).
std::unique_ptr<SVWorkspaceHelper> CreateWorkspaceHelper();
// Installs CreateWorkspaceHelper as the workspace-helper singleton's creation function.
void InstallWorkspaceHelper();
} // namespace sv::platform
