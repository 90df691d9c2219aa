#include <gtest/gtest.h>

#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/flow/game.h"
#include "game/race/race_member.h"
#include "tests/game/race/race_fixture.h"
#include "toolkit/core/a_signal.h"

namespace race_test {
namespace {

using KestrelTools::Core::ASignal;

// A flow state that keeps the typed signals it is sent.
class Recorder : public Game::StateMachine::AState, public Game::StateMachine::ISignalHandler<ASignal> {
public:
    std::vector<ASignal> seen;
    void Signal(const ASignal& s) override { seen.push_back(s); }
    std::string ToString() const override { return "Test.Recorder"; }
};

class RacerTest : public RaceTest {
protected:
    RacerTest() {
        WriteContent("names.txt", "alpha\nbeta");
        CopyFlag("Red");
    }
    // A racer with a label and a flag image; its body falls until the template says otherwise.
    ZRaceMember& MakeRacer(glm::vec3 at, bool gravity) {
        engine::SceneObject& o = engine.CreateObject("Racer");
        o.transform().localPosition = at;
        auto& body = o.AddComponent<engine::Body>();
        body.useGravity = gravity;
        body.restitution = 0.0f;  // settles at once, no bounce back into a new contact
        o.AddComponent<engine::SphereCollider>().radius = 0.5f;
        auto& racer = o.AddComponent<ZRaceMember>();
        racer.name_label = &engine.CreateObject("Name", &o.transform()).AddComponent<engine::Text>();
        racer.flag = &engine.CreateObject("Flag", &o.transform()).AddComponent<engine::Image>();
        return racer;
    }
};

TEST_F(RacerTest, ShowsItsRecordWhenItStarts) {
    auto& first = MakeRacer({0, 5, 0}, false);
    auto& second = MakeRacer({3, 5, 0}, false);
    Frames(1);
    EXPECT_EQ(first.name_label->text, "alpha");
    EXPECT_EQ(second.name_label->text, "beta");
    ASSERT_NE(first.flag->sprite, nullptr);
    EXPECT_EQ(first.flag->sprite->name, "flags/Red");
}

// Resting on a box floor is one collision; lifted and dropped again, another.
TEST_F(RacerTest, FinishOncePerNewCollision) {
    auto& world = engine.Service<engine::PhysicsWorld>();
    world.floorEnabled = false;
    engine::SceneObject& floor = engine.CreateObject("Floor");
    floor.transform().localPosition = {0, -0.5f, 0};
    floor.AddComponent<engine::BoxCollider>().size = {10, 1, 10};
    auto recorder = std::make_shared<Recorder>();
    Game::Fsm().Go(recorder);

    auto& racer = MakeRacer({0, 1.5f, 0}, true);
    Frames(120);
    ASSERT_EQ(recorder->seen.size(), 1u);
    EXPECT_NEAR(racer.transform().localPosition.y, 0.5f, 0.05f);  // resting, not sinking
    const ASignal& s = recorder->seen[0];
    EXPECT_EQ(s.name, "finish");
    auto info = s.arg.As<std::shared_ptr<race::BotInfo>>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->name, *racer.name_label->text);

    racer.transform().localPosition.y = 1.5f;
    Frames(120);
    ASSERT_EQ(recorder->seen.size(), 2u);
    // the same record every time
    EXPECT_EQ(recorder->seen[1].arg.As<std::shared_ptr<race::BotInfo>>(), info);
}

TEST_F(RacerTest, FallsOnlyWhilePlaying) {
    auto& racer = MakeRacer({0, 5, 0}, true);
    auto& body = *racer.object().GetComponent<engine::Body>();
    Frames(1);
    Game::Data().Set("is_playing", false);
    EXPECT_FALSE(body.useGravity);
    body.velocity = {};  // the switch leaves the speed of the first frame's fall
    const float start = racer.transform().localPosition.y;
    Frames(30);
    EXPECT_EQ(racer.transform().localPosition.y, start);
    Game::Data().Set("is_playing", true);
    Frames(30);
    EXPECT_LT(racer.transform().localPosition.y, start - 0.5f);
}

}  // namespace
}  // namespace race_test
