#pragma once

#include "support/runtime/SVShellCommand.h"

#include <cstdio>
#include <string>

// Sound files read and made by the tools the tests trust: Python's wave module and lame.
namespace speechtest {

struct WavFacts {
    int channels = 0;
    int sampleWidth = 0;
    int rate = 0;
    long frames = 0;
    double peak = 0; // the largest sample's size, 0 to 1
};

// What the Python script prints about the file (its first argument); "" when it fails.
inline std::string PythonOnFile(const std::string& script, const std::string& path)
{
    int status = 0;
    const std::string out =
        SVRunShellCommand("/usr/bin/python3 -c " + SVShellQuote(script) + " " + SVShellQuote(path) + " 2>/dev/null", &status);
    return status == 0 ? out : std::string();
}

// The facts Python's wave module reads from the file; all 0 when it cannot read it.
inline WavFacts ReadWav(const std::string& path)
{
    const std::string script =
        "import sys, wave, array\n"
        "w = wave.open(sys.argv[1], 'rb')\n"
        "data = array.array('h', w.readframes(w.getnframes()))\n"
        "peak = max((abs(s) for s in data), default=0) / 32768\n"
        "print(w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes(), peak)\n";
    const std::string out = PythonOnFile(script, path);
    WavFacts facts;
    if (std::sscanf(out.c_str(), "%d %d %d %ld %lf", &facts.channels, &facts.sampleWidth, &facts.rate,
                                   &facts.frames, &facts.peak) != 5)
        return {};
    return facts;
}

// Writes a WAV file of a sine tone (mono, 16-bit) with Python and encodes it to MP3 with lame;
// whether both worked.
inline bool MakeMp3(const std::string& wavPath, const std::string& mp3Path, double seconds, int rate)
{
    const std::string script =
        "import sys, wave, math, struct\n"
        "rate = int(sys.argv[3]); n = int(float(sys.argv[2]) * rate)\n"
        "w = wave.open(sys.argv[1], 'wb'); w.setnchannels(1); w.setsampwidth(2); w.setframerate(rate)\n"
        "w.writeframes(b''.join(struct.pack('<h', int(12000 * math.sin(2 * math.pi * 440 * i / rate))) for i in range(n)))\n"
        "w.close()\n";
    int status = 0;
    SVRunShellCommand("/usr/bin/python3 -c " + SVShellQuote(script) + " " + SVShellQuote(wavPath) + " " +
                          std::to_string(seconds) + " " + std::to_string(rate),
                      &status);
    if (status != 0)
        return false;
    SVRunShellCommand("lame --quiet -b 64 " + SVShellQuote(wavPath) + " " + SVShellQuote(mp3Path), &status);
    return status == 0;
}

// The silences Python finds in a mono 16-bit file, in seconds: before the first and after the
// last sample louder than 1 % of full scale, and the longest run of quiet samples between them;
// all -1 when it cannot read the file.
struct WavSilences {
    double leading = -1;
    double trailing = -1;
    double longestInner = -1;
};

inline WavSilences ReadSilences(const std::string& path)
{
    const std::string script =
        "import sys, wave, array\n"
        "w = wave.open(sys.argv[1], 'rb'); rate = w.getframerate()\n"
        "data = array.array('h', w.readframes(w.getnframes()))\n"
        "loud = [i for i, s in enumerate(data) if abs(s) > 327]\n"
        "longest = run = 0\n"
        "for s in data[loud[0]:loud[-1] + 1]:\n"
        "    run = run + 1 if abs(s) <= 327 else 0\n"
        "    longest = max(longest, run)\n"
        "print(loud[0] / rate, (len(data) - 1 - loud[-1]) / rate, longest / rate)\n";
    const std::string out = PythonOnFile(script, path);
    WavSilences silences;
    if (std::sscanf(out.c_str(), "%lf %lf %lf", &silences.leading, &silences.trailing,
                                   &silences.longestInner) != 3)
        return {};
    return silences;
}

} // namespace speechtest
