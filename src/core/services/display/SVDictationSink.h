#pragma once

#include <string>

// Where a dictation source sends what it recognises: the words of the phrase being spoken so far
// (shown in the text as they grow), then the phrase as finally recognised. Spoken commands at the end of what was said run instead of being
// typed. Only text that is dictated gets the clean-up of dictated phrases (a capital at a
// sentence's start, a space before and after the words); a final text from elsewhere is typed as
// it is. Main thread only.
class SVDictationSink {
public:
    SVDictationSink() = default;
    SVDictationSink(const SVDictationSink&) = delete;
    SVDictationSink& operator=(const SVDictationSink&) = delete;
    virtual ~SVDictationSink() = default;

    virtual void DictationInterim(const std::string& text) = 0;
    virtual void DictationFinal(const std::string& text, bool dictated) = 0;
};
