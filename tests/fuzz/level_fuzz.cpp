// A level file, read as the game reads its levels and, when it is accepted, played
// as the first level in name order.
#include "game/flow/level_data.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::PlayWhenRead<Tagalong::LevelData>("levels/Level00", fuzz::Text(data, size));
    return 0;
}
