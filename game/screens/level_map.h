#pragma once
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/component_registry.h"
#include "engine/core/object.h"
#include "engine/core/scene_file.h"
#include "engine/ui/figure_image.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_events.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/flow/level_data.h"
#include "toolkit/core/references.h"

namespace Tagalong {

// The level map, on the viewport of the map screen, its tiles in the viewport's first child
// (hung from the viewport's top): the levels grouped by chapter, each under a heading with
// its name and its stars (or, while its gate is shut, the stars that open it and those won
// before it), one numbered tile per level with the stars it has earned, the next level
// highlighted and, in the first round, the later ones and a shut chapter's locked. Tapping an open tile plays that level ("replay_level", then "map_play"); the
// next one plays on from the progress. The tiles scroll by drag, mouse wheel and keys.
// The map refreshes each time its screen shows ("canvas_map_visible") and publishes the
// header's texts: "map_round" ("ROUND 2" once the levels have come round, else empty) and
// "map_stars" (stars earned of all, "12/120"). After the shipped levels, under a heading,
// come the levels the player made in the editor ("custom_levels"): a tap plays one as a
// guest, which moves no progress; one the level checker refuses (saved before a check it
// fails came in, or written by hand) is kept and shown locked, and a tap on it is an alert
// and an error line naming it. The event "map_make" opens the editor. The heading's
// buttons ("map_mine_mode" "edit" or "delete", each a toggle) make a tap on one of the
// player's levels open it in the editor, or ask on `deletePanel` whether to delete it
// ("map_delete" "delete" or "keep"), the viewport's sibling "DeletePanel", hidden until then,
// with the question in its "Card/Question".
class LevelMap : public engine::Component, public engine::PointerDragHandler {
    ENGINE_COMPONENT("Tagalong.LevelMap")
public:
    // One tile: an image with a "Number" label, "Stars/Star1" to "Star3" images, a "Lock"
    // object, a "Runner" figure, and a ZButtonEvent with the key "map_tile" whose argument becomes the level's index.
    std::shared_ptr<const engine::Template> tilePrefab;
    // Placed above the player's own levels, when there are any: a row of its own.
    std::shared_ptr<const engine::Template> headingPrefab;
    // Above each chapter's levels, where they have chapters: a "Name" label and a "Gate" label.
    std::shared_ptr<const engine::Template> chapterPrefab;
    int columns = 4;
    glm::vec2 pitch{160.0f, 180.0f};  // canvas units from one tile to the next
    float margin = 40.0f;             // above the first row and below the last
    float headingHeight = 110.0f;     // the heading's row
    float footer = 0.0f;              // room below the last row for what floats over the map's bottom
    glm::vec4 nextColor{0.22f, 0.8f, 0.36f, 1.0f};
    glm::vec4 openColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 lockedColor{0.62f, 0.68f, 0.8f, 1.0f};
    glm::vec4 starColor{1.0f, 0.8f, 0.15f, 1.0f};
    glm::vec4 noStarColor{0.84f, 0.87f, 0.93f, 1.0f};
    glm::vec4 myColor{0.65f, 0.4f, 0.9f, 1.0f};  // a level of the player's own

    template <class F>
    static void SceneFields(F& field) {
        field("tilePrefab", &LevelMap::tilePrefab);
        field("headingPrefab", &LevelMap::headingPrefab);
        field("chapterPrefab", &LevelMap::chapterPrefab);
        field("headingHeight", &LevelMap::headingHeight);
        field("footer", &LevelMap::footer);
        field("myColor", &LevelMap::myColor);
        field("columns", &LevelMap::columns, engine::AtLeast(1));
        field("pitch", &LevelMap::pitch);
        field("margin", &LevelMap::margin);
        field("nextColor", &LevelMap::nextColor);
        field("openColor", &LevelMap::openColor);
        field("lockedColor", &LevelMap::lockedColor);
        field("starColor", &LevelMap::starColor);
        field("noStarColor", &LevelMap::noStarColor);
    }

    void OnStart() override;
    void OnFrame() override;
    void OnPointerDrag(const engine::PointerEventData& e) override;

    float scroll() const { return scroll_; }

private:
    struct Tile {
        engine::Ref<engine::Image> back;
        engine::Ref<engine::Text> number;
        std::vector<engine::Ref<engine::Image>> stars;
        engine::Ref<engine::SceneObject> lock;
        engine::Ref<engine::Text> pending;        // the level's coins not banked yet, "+1", on a badge of its own
        engine::Ref<engine::FigureImage> runner;  // the player, in the look worn, on the next level's tile
    };
    struct ChapterHeading {
        engine::Ref<engine::Text> name, gate;
    };
    enum class State { Next, Open, Locked };
    // What a tap on one of the player's levels does.
    enum class MineMode { Play, Edit, Delete };

    void Build();
    // A tile for the level at `i` of its section, whose first row's top is `top` below the map's.
    engine::SceneObject* Place(int i, float top, const std::string& arg);
    void BuildMyLevels();
    void OnMake(const KestrelTools::Core::Text&);
    void PlayMine(size_t index);
    void OnMineMode(const KestrelTools::Core::Text& arg);
    void SetMineMode(MineMode mode);
    void OnDelete(const KestrelTools::Core::Text& arg);
    void AskDelete(size_t index);
    void Refresh();
    void Show(bool visible);
    void OnTile(const KestrelTools::Core::Text& arg);
    State StateOf(int index) const;
    int NextIndex() const;
    void ScrollTo(float offset);
    float ViewHeight() const;

    engine::Ref<engine::RectTransform> content;
    std::vector<Tile> tiles_;
    std::vector<ChapterHeading> chapters_;  // beside Game::Chapters(), when they have names
    std::vector<float> rowTops_;            // below the map's top, each shipped level's row's top
    // every tile, shipped or the player's, and its middle's distance below the map's top
    std::vector<std::pair<engine::Ref<engine::SceneObject>, float>> placed_;
    std::vector<LevelData> mine_;       // the player's own levels, as the tiles after the shipped ones show them
    std::string mineText_;              // the stored list they were made from
    std::vector<std::string> refused_;  // of mine_: the checker's first error in it, or empty
    std::vector<engine::Ref<engine::SceneObject>> mineObjects_;  // their heading and tiles
    size_t shippedPlaced_ = 0;                                   // of placed_, the shipped levels' tiles
    float shippedBottom_ = 0.0f;                                 // below the map's top, their last row's bottom
    MineMode mineMode_ = MineMode::Play;
    engine::Ref<engine::SceneObject> deletePanel_;
    engine::Ref<engine::Text> deleteQuestion_;
    std::optional<size_t> deleting_;  // of mine_, the one the panel asks about
    float scroll_ = 0.0f;             // how far the tiles are moved up, canvas units
    float dragged_ = 0.0f;            // pixels dragged in the gesture now held; a long drag is no tap
    bool shown_ = false;
};

}  // namespace Tagalong
