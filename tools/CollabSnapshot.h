#pragma once

#include <functional>

class QWidget;

// Writes, with the save (the window and its picture's name, answering 0 or an exit status), the
// host and join windows ("Host Collaboration", "Join Collaboration") and the chat window of a
// hosted session with a few lines ("Chat"); answers the worst status.
int GrabCollaboration(const std::function<int(QWidget&, const char*)>& save);
