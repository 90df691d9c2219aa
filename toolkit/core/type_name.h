#pragma once
#include <string>
#include <typeinfo>

namespace KestrelTools::Core {

// A C++ type's full name as log lines show it: namespaces joined with dots
// (`States.SLobby`, `KestrelTools.Core.ASignal`), never "::".
std::string DottedTypeName(const std::type_info& type);

}  // namespace KestrelTools::Core
