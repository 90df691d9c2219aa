#pragma once
// The language the player reads: the one chosen with the pause screen's LANGUAGE button
// ("settings_language" in stored settings), else the first of the system's preferred
// languages that the content has a catalogue for, else English.
#include <string>

namespace engine {
class Engine;
}

namespace Tagalong {

std::string ChosenLanguage(engine::Engine& engine);
// Puts the chosen language in use and names it, in its own words, in Game's store
// ("settings_language_name") for the button.
void UseChosenLanguage(engine::Engine& engine);
// Chooses the content's next language after the one in use, keeps the choice and uses it.
void ChooseNextLanguage(engine::Engine& engine);

}  // namespace Tagalong
