// The script bridge's access to blocks of game bytes: reads, writes, copies
// and comparisons at offsets and widths from the input.
#include "core/script/scriptblock.h"
#include "fuzzinput.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto parts = splitInput(data, size, 2);
    // The block is the second part's bytes; other holds them reversed, so comparisons meet
    // differing content.
    std::vector<uint8_t> block(parts[1].begin(), parts[1].end());
    std::vector<uint8_t> other(block.rbegin(), block.rend());
    InputNumbers op(parts[0]);
    // Each operation takes numbers from the first part until it is used up.
    while (!op.empty()) {
        // Offsets and lengths are whatever the input gives, including negative or past the block's
        // end.
        const int64_t offset = op.word();
        const int64_t second = op.word();
        // Widths 0 to 5.
        const int width = op.byte() % 6;
        int64_t value = 0;
        switch (op.byte() % 5) {
        case 0:
            readBlockValue(block, offset, width, op.byte() & 1, value);
            break;
        case 1:
            writeBlockValue(block, offset, width, op.word());
            break;
        case 2:
            // Source and target are the same block, so the two ranges may overlap.
            copyBlockBytes(block, offset, block, second, op.word());
            break;
        case 3:
            // The count of differing bytes lands in value, which is reset for each operation.
            countDifferentBytes(block, offset, other, second, op.word(), value);
            break;
        default:
            wideTextUnits(block);
        }
    }
    return 0;
}
