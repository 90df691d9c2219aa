#pragma once
// A level asset named in a scene file: {"data": "levels/Level01"}.
#include <memory>
#include <string>

#include "engine/core/field_io.h"
#include "game/flow/level_data.h"

namespace engine {

template <>
struct FieldIO<std::shared_ptr<Tagalong::LevelData>> {
    static void Read(const Json& j, std::shared_ptr<Tagalong::LevelData>& v, LoadContext& ctx,
                     const std::string& place);
    static Json Write(const std::shared_ptr<Tagalong::LevelData>& v) { return WriteAssetField(v); }
};

}  // namespace engine
