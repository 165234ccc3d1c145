#pragma once

#include <string>

// Writes the host and join windows ("Host Collaboration.png", "Join Collaboration.png") and the
// chat window of a hosted session with a few lines ("Chat.png") into the folder; answers 0, or 5
// when a picture cannot be written.
int GrabCollaboration(const std::string& folder);
