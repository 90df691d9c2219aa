#pragma once
#include "engine/core/component.h"
#include "toolkit/core/references.h"

namespace Tagalong {

// What the daily screen's buttons do, and what it shows of today each time it opens
// ("canvas_daily_visible"): "daily_play" plays today's board; "daily_share" passes on the
// day's result with its board's link (of the daily in play, from the result, else of
// today); Escape or Backspace closes the screen.
class DailyScreen : public engine::Component {
    ENGINE_COMPONENT("Tagalong.DailyScreen")
public:
    void OnStart() override;
    void OnFrame() override;

private:
    void Show(const bool& visible);
    void OnPlay(const KestrelTools::Core::Text&);
    void OnShare(const KestrelTools::Core::Text&);
    void Tell(const std::string& words);

    bool shown_ = false;
};

}  // namespace Tagalong
