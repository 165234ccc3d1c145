// Random and damaged bytes read as the board clipboard's item stream on a live board, checked as
// the fuzz target checks them (support/boards/BoardStreamCheck.h).
#include "support/boards/BoardStreamCheck.h"

#include "model/boards/SVListItem.h"
#include "model/galleytext/GalleyEngineTestStartUp.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// The first inputs are the seeds as they are, the rest are damaged copies: with two seeds, inputs
// 0 and 1 are whole and 2 to 299 are mutated.
constexpr int kInputs = 300;

std::vector<std::vector<unsigned char>> Seeds()
{
    board_stream_check::Board fixture;
    std::vector<std::vector<unsigned char>> seeds;
    const auto add = [&seeds](const SVMemObject& block) {
        seeds.emplace_back(block.GetData(), block.GetData() + block.GetSize());
    };
    add(board_stream_check::CopyOf(fixture.board));
    // Listed before the link is added, so the link's two ends are items of the fixture and never
    // the link itself.
    const std::list<SVUUID> beats = fixture.board->GetItemIDs();
    const SVUUID link = fixture.board->AddItem(SVListItemType::PeerLink, {100, 100, 540, 100});
    fixture.board->FindListItem(link)->FindAttribute(sv::attributes::PeerLinks)->SetValue({beats.front(), beats.back()});
    add(board_stream_check::CopyOf(fixture.board));
    return seeds;
}

// Takes the bytes by value, so the seed stays whole for later inputs. One of four damages is done:
// cut short, single bytes changed, four bytes overwritten by a count, or all replaced by noise.
std::vector<unsigned char> Mutated(std::vector<unsigned char> bytes, std::mt19937& random)
{
    // The upper bound is included, so an index needs size() - 1 while a new length may be size()
    // itself.
    const auto pick = [&random](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n)(random); };
    switch (pick(3)) {
    case 0:
        bytes.resize(pick(bytes.size()));
        break;
    case 1:
        for (std::size_t n = pick(8) + 1; n > 0 && !bytes.empty(); --n)
            bytes[pick(bytes.size() - 1)] = static_cast<unsigned char>(random());
        break;
    case 2: {
        static const std::uint32_t counts[] = {0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 0x00010000, 0x00000002, 0};
        const std::uint32_t count = counts[pick(std::size(counts) - 1)];
        // Written highest byte first. With 10 bytes the start is 0 to 6, so the last byte written
        // is at most the one at 9.
        if (bytes.size() >= 4) {
            const std::size_t at = pick(bytes.size() - 4);
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = static_cast<unsigned char>(count >> (24 - 8 * i));
        }
        break;
    }
    default:
        bytes.resize(pick(200));
        for (unsigned char& byte : bytes)
            byte = static_cast<unsigned char>(random());
        break;
    }
    return bytes;
}

TEST(BoardStreamRandomBytes, EveryReadCompletesOrChangesNothing)
{
    GalleyEngineTestStartUp::Ensure();
    const std::vector<std::vector<unsigned char>> seeds = Seeds();
    // A fixed seed gives the same inputs in each run, so the input number in a failure message is
    // enough to find it again.
    std::mt19937 random(20261230);
    // One board takes all the inputs, so a read also meets what earlier ones left behind.
    board_stream_check::Board board;
    for (int input = 0; input < kInputs; ++input) {
        const bool pristine = input < static_cast<int>(seeds.size());
        const std::vector<unsigned char> bytes =
            pristine ? seeds[static_cast<std::size_t>(input)] : Mutated(seeds[random() % seeds.size()], random);
        ASSERT_EQ(board_stream_check::Check(bytes.data(), bytes.size(), &board), "") << "input " << input;
    }
}

} // namespace
