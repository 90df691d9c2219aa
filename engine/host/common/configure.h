#pragma once
#include <string>

#include "engine/host/common/options.h"

namespace engine {

class Engine;

// Applies the options that every host shares (screen, seed, content, save) to an engine.
// Returns the stored-settings file in use.
std::string ConfigureEngine(Engine& engine, const RunOptions& options, const std::string& defaultContent);

}  // namespace engine
