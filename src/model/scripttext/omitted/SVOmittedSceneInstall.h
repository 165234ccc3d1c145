#pragma once

// Makes omitted scenes known to the script texts: records of kind 4 read back as
// SVEmbeddedOmittedScene and the script-text handler serves them. The engine start-up calls
// both.
void InstallOmittedSceneObjects();
void RemoveOmittedSceneObjects();
