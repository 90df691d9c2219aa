#pragma once
#include <string>

#include "toolkit/core/references.h"

namespace KestrelTools::Core {

// A named signal with one argument of any kind.
struct ASignal {
    std::string name;
    AnyObject arg;

    ASignal(std::string signalName, AnyObject argument) : name(std::move(signalName)), arg(std::move(argument)) {}
    // It has no text of its own: log lines show its full type name.
    std::string ToString() const { return "KestrelTools.Core.ASignal"; }
};

}  // namespace KestrelTools::Core
