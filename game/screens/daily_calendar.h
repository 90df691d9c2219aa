#pragma once
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/scene_file.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace Tagalong {

// The month of today on the daily screen, in weeks from Monday under the object's first
// child: a cell a day (dayPrefab: an image with a "Number" label
// and "Stars/Star1" to "Star3" images), tinted by what the day holds in "daily_data": won,
// with its stars; played and not won; today, still to play; a day gone by unplayed; or one
// still to come. Made again each time the screen opens ("canvas_daily_visible"), with the
// month's name in "daily_month" ("MARCH 2024").
class DailyCalendar : public engine::Component {
    ENGINE_COMPONENT("Tagalong.DailyCalendar")
public:
    std::shared_ptr<const engine::Template> dayPrefab;
    glm::vec2 pitch{84.0f, 84.0f};  // canvas units from one cell to the next
    glm::vec4 wonColor{0.22f, 0.8f, 0.36f, 1.0f};
    glm::vec4 playedColor{0.95f, 0.3f, 0.4f, 1.0f};
    glm::vec4 todayColor{1.0f, 0.8f, 0.15f, 1.0f};
    glm::vec4 missedColor{0.84f, 0.87f, 0.93f, 1.0f};
    glm::vec4 dayColor{1.0f, 1.0f, 1.0f, 1.0f};
    glm::vec4 starColor{1.0f, 0.8f, 0.15f, 1.0f};
    glm::vec4 noStarColor{1.0f, 1.0f, 1.0f, 0.35f};

    template <class F>
    static void SceneFields(F& field) {
        field("dayPrefab", &DailyCalendar::dayPrefab);
        field("pitch", &DailyCalendar::pitch);
        field("wonColor", &DailyCalendar::wonColor);
        field("playedColor", &DailyCalendar::playedColor);
        field("todayColor", &DailyCalendar::todayColor);
        field("missedColor", &DailyCalendar::missedColor);
        field("dayColor", &DailyCalendar::dayColor);
        field("starColor", &DailyCalendar::starColor);
        field("noStarColor", &DailyCalendar::noStarColor);
    }

    void OnStart() override;

private:
    struct Cell {
        engine::Ref<engine::SceneObject> object;
        engine::Ref<engine::Image> back;
        engine::Ref<engine::Text> number;
        engine::Ref<engine::SceneObject> starRow;
        std::vector<engine::Ref<engine::Image>> stars;
    };
    static constexpr int kWeeks = 6;  // the most a month spans

    void Build();
    void Show(const bool& visible);

    std::vector<Cell> cells_;
};

}  // namespace Tagalong
