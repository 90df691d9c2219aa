#include "game/flow/game_settings.h"

#include <string>

#include "engine/core/json_record.h"
#include "engine/core/number_text.h"

namespace KestrelTools::Utils {

namespace {

void Require(bool ok, const char* field, const char* expected, float found) {
    if (!ok) throw engine::RecordError(field, std::string(expected) + ", found " + engine::ShortestText(found));
}

}  // namespace

void GameSettings::Check(const GameSettings& s) {
    // with no length at all, any twitch of a finger would be a move
    Require(s.SwipeLength > 0.0f, "SwipeLength", "expected more than 0", s.SwipeLength);
    Require(s.StepDuration >= 0.0f, "StepDuration", "expected 0 or more seconds", s.StepDuration);
    Require(s.botTimeout >= 0.0f, "botTimeout", "expected 0 or more seconds", s.botTimeout);
    Require(s.suicideChance >= 0.0f && s.suicideChance <= 1.0f, "suicideChance", "expected 0 to 1", s.suicideChance);
}

}  // namespace KestrelTools::Utils
