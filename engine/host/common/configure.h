#pragma once
#include <string>

#include "engine/host/common/options.h"

namespace engine {

class Engine;

// Applies the options that every host shares (screen, seed, save) to an engine, with the
// content folder that CheckStartup settled on.
void ConfigureEngine(Engine& engine, const RunOptions& options, const std::string& content);

}  // namespace engine
