#pragma once

#include "core/streams/objects/SVStreamObject.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class SVGalleyText;

// The texts of the alternate wordings of dialogue lines, by alternate id, one manager per
// script text. Ids run from 0 to kLastId and are handed out after the last one given, wrapping
// and skipping ids in use; the manager holds at most kMaxAlternates texts.
class SVAltManager : public SVStreamObject {
public:
    static constexpr std::int32_t kLastId = 16380;
    static constexpr std::size_t kMaxAlternates = 16380;
    static constexpr std::int32_t kNoId = -1;

    SVAltManager() = default;

    // Stores the text under a new id and answers it; when no id is free nothing is stored and
    // the answer is kNoId (an entry under kNoId would end every later read of the stream).
    std::int32_t AddAlt(std::shared_ptr<SVGalleyText> text);
    // Stores or replaces the text under the id; answers the id.
    std::int32_t SetAltText(std::int32_t id, std::shared_ptr<SVGalleyText> text);
    void RemoveAlt(std::int32_t id);
    SVGalleyText* GetAltText(std::int32_t id) const;
    std::shared_ptr<SVGalleyText> GetAltTextShared(std::int32_t id) const;
    std::vector<std::int32_t> GetAltIds() const;
    std::size_t GetCount() const { return mAlternates.size(); }

    // The next free id after the last one handed out; kNoId when the manager is full (the last
    // id still moves on by one).
    std::int32_t NewId();
    std::int32_t GetLastId() const { return mLastId; }
    // Keeps new ids clear of a loaded one.
    void RaiseLastId(std::int32_t id);

    // The count, then per text in ascending id order the id and the text as an object block.
    // Reading adds to the map (an id read again replaces its text) and stops at an id of -1; a
    // count the data cannot hold is corrupt.
    void Read(SVIStream& stream) override;
    void Write(SVOStream& stream) const override;

private:
    std::map<std::int32_t, std::shared_ptr<SVGalleyText>> mAlternates;
    std::int32_t mLastId = 0;
};
