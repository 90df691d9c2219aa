#pragma once
#include <string>

#include "toolkit/core/time_span.h"

namespace Modules::RaceTools::Scripts {

// "mm:ss:fff": minutes and seconds of the hour, milliseconds; hours and days
// are dropped and fractions of a millisecond cut off.
std::string BoardTime(KestrelTools::Core::TimeSpan time);

}  // namespace Modules::RaceTools::Scripts
