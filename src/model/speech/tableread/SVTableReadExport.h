#pragma once

#include <string>

class SVDirectorySpec;
class SVFileSpec;

// Where table-read audio is exported: "Table Read" in the application's folder of the user's
// documents folder (made when missing), a default file in it named by the time, and the files'
// extension.
SVDirectorySpec GetExportFolderSpec();
SVFileSpec GetDefaultExportFileSpec();
std::string GetExportExtension();
