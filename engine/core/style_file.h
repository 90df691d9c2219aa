#pragma once
// The style file, content/styles.json: colours and component settings by name, so that
// one change there reaches every screen that names them.
//   { "colours": { NAME: [r, g, b, a], … },
//     "styles": { NAME: { "type": COMPONENT, fields… }, … } }
// A colour field may give a colour's name instead of numbers; a component entry may name
// a style ("style": NAME) of its own type, whose fields it takes before its own.
#include <map>
#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/json_record.h"

namespace engine {

class Engine;
struct LoadContext;

inline constexpr const char* kStyleFileName = "styles";

// Its members move without throwing; the check cannot see that through nlohmann-json's move.
// NOLINTNEXTLINE(bugprone-exception-escape)
struct StyleFile {
    std::string file;  // for messages
    std::map<std::string, glm::vec4> colours;
    std::map<std::string, Json> styles;  // each a component description with its "type"
};

// The engine's style file, read once; null when there is none. Throws ContentError
// naming the file and place when it is malformed.
std::shared_ptr<const StyleFile> LoadStyleFile(Engine& engine);

// The colour `name` of the style file; fails the load at `place` when there is none.
glm::vec4 StyleColour(LoadContext& ctx, const std::string& name, const std::string& place);
// The style `name` for a component of `type`; fails the load at `place` when there is none
// or it is another type's.
const Json& ComponentStyle(LoadContext& ctx, const std::string& name, const std::string& type,
                           const std::string& place);

}  // namespace engine
