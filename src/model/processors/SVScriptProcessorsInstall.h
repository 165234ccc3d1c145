#pragma once

// Enters the makers of the automatic CONT'D and cast-list processors with the script, so that
// every script made from then on owns both (switched on); the removal takes them out again.
void InstallScriptProcessors();
void RemoveScriptProcessors();
