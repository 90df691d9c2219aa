#include "game/level/level_asset_field.h"

#include "engine/core/engine.h"

namespace engine {

void FieldIO<std::shared_ptr<Tagalong::LevelData>>::Read(const Json& j, std::shared_ptr<Tagalong::LevelData>& v,
                                                         LoadContext& ctx, const std::string& place) {
    if (j.is_null()) {
        v = nullptr;
        return;
    }
    if (!j.is_string()) ctx.Fail(place, "expected a level name or null");
    const std::string name = j.get<std::string>();
    // one asset per name and run, as the level list holds it: builders copy it before changing anything
    v = ctx.engine.resources.Cached<Tagalong::LevelData>(
        "level:" + name, [&]() -> std::shared_ptr<Tagalong::LevelData> {
            auto level = ctx.engine.resources.LoadRecord<Tagalong::LevelData>(name);
            if (!level) return nullptr;
            level->name = ResourceStem(name);
            return std::make_shared<Tagalong::LevelData>(std::move(*level));
        });
    if (!v) ctx.Fail(place, "level \"" + name + "\" cannot be loaded");
}

}  // namespace engine
