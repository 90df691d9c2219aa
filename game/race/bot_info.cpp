/*
 * Makes racer records, each with a flag picked at random and a name taken in turn from a list.
 * Both lists are loaded when the engine's Pools are built, and the name list is itself the state
 * of the rotation: each draw reorders it, so the order seen through names() changes as racers are
 * created.
 */
#include "game/race/bot_info.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "game/flow/cosmetic_random.h"
#include "toolkit/core/kestrel_helpers.h"

namespace Modules::RaceTools::Scripts {

namespace {

// Every piece between carriage returns and line feeds, empty ones included.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> out;
    std::string piece;
    for (char c : text) {
        // A carriage return and line feed together count as two breaks, so "A\r\nB" gives "A", an
        // empty piece and "B".
        if (c == '\r' || c == '\n') {
            out.push_back(std::move(piece));
            // A moved-from string has no guaranteed content, so it is cleared before the next
            // piece is gathered.
            piece.clear();
        } else {
            piece += c;
        }
    }
    out.push_back(std::move(piece));
    return out;
}

}  // namespace

// Kept per engine: a test's fresh engine starts the rotation again from its own content.
struct BotInfo::Pools {
    explicit Pools(engine::Engine& e) {
        flags = engine::LoadSprites(e, "flags");
        if (flags.empty())
            e.console.Error("No flag sprites in the folder \"flags\" (" + e.resources.DisplayPath("flags", "") +
                            "); racers have no flag");
        if (auto text = e.resources.LoadText("names")) names = SplitLines(*text);
        // Even an empty text gives one empty piece, so the test looks for a name with characters
        // in it, not for an empty list.
        const bool anyName = std::any_of(names.begin(), names.end(), [](const auto& n) { return !n.empty(); });
        if (!anyName) {
            e.console.Error("No racer names in the text asset \"names\" (" + e.resources.DisplayPath("names", ".txt") +
                            "); racers are called \"Racer 1\", \"Racer 2\" and so on");
            // GetRandomName falls back to numbered racers only when the list is empty, so a list
            // of blanks has to be emptied here.
            names.clear();
        }
    }

    std::vector<std::shared_ptr<const engine::Sprite>> flags;
    std::vector<std::string> names;
    int fallbackCount = 0;
};

BotInfo::Pools& BotInfo::pools(engine::Engine& engine) { return engine.Service<Pools>(); }

const std::vector<std::shared_ptr<const engine::Sprite>>& BotInfo::flags(engine::Engine& engine) {
    return pools(engine).flags;
}
const std::vector<std::string>& BotInfo::names(engine::Engine& engine) { return pools(engine).names; }

std::string BotInfo::GetRandomName(engine::Engine& engine) {
    Pools& p = pools(engine);
    if (p.names.empty()) return "Racer " + std::to_string(++p.fallbackCount);
    // a rotation: the first name moves to the end
    std::rotate(p.names.begin(), p.names.begin() + 1, p.names.end());
    // From A, B, C the rotation makes B, C, A and A is returned; the next call returns B.
    return p.names.back();
}

std::shared_ptr<BotInfo> BotInfo::Create(engine::Engine& engine) {
    auto info = std::make_shared<BotInfo>();
    info->flag =
        KestrelTools::Utils::KestrelHelpers::GetRandomItem(Tagalong::CosmeticRandom(engine), pools(engine).flags);
    info->name = GetRandomName(engine);
    return info;
}

}  // namespace Modules::RaceTools::Scripts
