// The tuning asset, read as the game reads it and, when it is accepted, played with.
#include "game/flow/game_settings.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::PlayWhenRead<KestrelTools::Utils::GameSettings>("GameSettings", fuzz::Text(data, size));
    return 0;
}
