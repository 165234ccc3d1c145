// Arbitrary bytes read as the board clipboard's item stream ("bCPY" of "lCPY" items), which any
// program can put on the clipboard and any writer of a session can send, on a live board of a
// loaded script, made once for the run; what the read left is checked (support/boards/BoardStreamCheck.h) and a problem
// aborts the run.
#include "support/boards/BoardStreamCheck.h"

#include "fuzz_model_target.h"

#include <cstdio>
#include <cstdlib>

void fuzz_one_input(const std::uint8_t* data, std::size_t size)
{
    // One board for the run, put back to its beats for each input; it goes before the engine.
    static board_stream_check::Board* board = [] {
        auto* made = new board_stream_check::Board();
        std::atexit([] { delete board; });
        return made;
    }();
    const std::string problem = board_stream_check::Check(data, size, board);
    if (!problem.empty()) {
        std::fprintf(stderr, "board stream: %s\n", problem.c_str());
        std::abort();
    }
}
