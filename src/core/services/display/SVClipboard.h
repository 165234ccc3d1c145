#pragma once

#include <memory>
#include <string>

class SVFourCharCode;
class SVMemObject;
class SVStreamObject;

// The core's way onto the clipboards: each helper asks the clipboard singleton (SVClipboardImp)
// and forwards to it; without a platform clipboard reads find nothing and writes do nothing.
class SVClipboard {
public:
    SVClipboard() = delete;

    static bool HasData(const SVFourCharCode& type, int board = 0);
    static void PutText(const std::string& text, int board = 0);
    static void PutData(const SVFourCharCode& type, const SVMemObject& block, int board = 0);
    // Writes the object as one stored object block (its byte count, then its own bytes) and puts
    // that under the type; a reader takes it back with SVIStream::ReadObject.
    static void PutStreamObject(const SVFourCharCode& type, const SVStreamObject& object, int board = 0);
    // A new block owned by the caller, null when the board holds no data of the type.
    static std::unique_ptr<SVMemObject> GetData(const SVFourCharCode& type, int board = 0);
    static void Clear(int board = 0);
};
