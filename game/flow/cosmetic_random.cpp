#include "game/flow/cosmetic_random.h"

#include "engine/core/engine.h"

namespace Tagalong {

namespace {

struct CosmeticStream {
    explicit CosmeticStream(engine::Engine&) {}
    engine::Random random{0x5eed};  // one per run, so a run replays its looks as well
};

}  // namespace

engine::Random& CosmeticRandom(engine::Engine& engine) { return engine.Service<CosmeticStream>().random; }

}  // namespace Tagalong
