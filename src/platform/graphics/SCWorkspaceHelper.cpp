/*
 * Gives every document the same rank and registers the function that makes this helper for the
 * singleton.
 */
#include "platform/graphics/SCWorkspaceHelper.h"

int SCWorkspaceHelper::GetDocumentRank(const SVDocument*) const { return 0; }

namespace sv::platform {

std::unique_ptr<SVWorkspaceHelper> CreateWorkspaceHelper() { return std::make_unique<SCWorkspaceHelper>(); }

void InstallWorkspaceHelper() { SVWorkspaceHelper::SetCreator(CreateWorkspaceHelper); }

} // namespace sv::platform
