/*
 * Pins the exact text that TextOf gives for each kind of value, which log lines and other tests
 * compare literally. A type's own ToString is used where there is one, scene items show their
 * object's name and component type, and a type with neither shows its dotted name. Null pointers
 * and references are accepted as well.
 */
#include "toolkit/core/text_form.h"

#include <climits>
#include <memory>

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"
#include "toolkit/core/joystick_signal.h"
#include "toolkit/core/references.h"
#include "toolkit/core/time_span.h"

namespace KestrelTools::Core {
namespace TestTypes {
// Lives outside the unnamed namespace because the test compares its full dotted name, and an
// unnamed namespace would become part of that name.
struct Record {};
}  // namespace TestTypes
namespace {

using testing_support::EngineTest;

struct Named {
    std::string ToString() const { return "named"; }
};

TEST(TextForm, PlainValues) {
    EXPECT_EQ(TextOf(std::string("a {0} b")), "a {0} b");
    EXPECT_EQ(TextOf("literal"), "literal");
    EXPECT_EQ(TextOf(static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(TextOf(true), "True");
    EXPECT_EQ(TextOf(false), "False");
    EXPECT_EQ(TextOf(-42), "-42");
    // INT_MIN has no positive counterpart in int, so a conversion that negates first would
    // overflow.
    EXPECT_EQ(TextOf(INT_MIN), "-2147483648");
    EXPECT_EQ(TextOf(std::int64_t{1} << 40), "1099511627776");
    EXPECT_EQ(TextOf(1.0f), "1");
    EXPECT_EQ(TextOf(0.5f), "0.5");
    EXPECT_EQ(TextOf(0.1f), "0.1");  // shortest form, not the float's long expansion
    EXPECT_EQ(TextOf(-2.25), "-2.25");
    EXPECT_EQ(TextOf(Text{}), "");
    EXPECT_EQ(TextOf(Text{"x"}), "x");
    EXPECT_EQ(TextOf(nullptr), "");
    EXPECT_EQ(TextOf(std::shared_ptr<Named>()), "");
    EXPECT_EQ(TextOf(std::make_shared<Named>()), "named");
    EXPECT_EQ(TextOf(Named{}), "named");
    EXPECT_EQ(TextOf(glm::vec2(0.5f, -1.0f)), "(0.5, -1)");
}

TEST(TextForm, TypeWithoutTextShowsItsDottedName) {
    EXPECT_EQ(TextOf(TestTypes::Record{}), "KestrelTools.Core.TestTypes.Record");
    EXPECT_EQ(DottedTypeName(typeid(Controls::JoystickSignal)), "KestrelTools.Controls.JoystickSignal");
}

TEST(TextForm, TimeSpan) {
    EXPECT_EQ(TimeSpan{}.ToString(), "00:00:00");
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).ToString(), "00:00:01.5000000");
    // 26 h and 61 s are 1 day, 2 h, 1 min and 1 s. Days are split off with a dot, and the fraction
    // is left out when it is zero.
    EXPECT_EQ(TimeSpan::FromSeconds(-(26 * 3600.0 + 61)).ToString(), "-1.02:01:01");
    // The lowest tick count cannot be negated in 64 bits either. A tick is 100 ns, hence seven
    // decimals.
    EXPECT_EQ(TimeSpan{INT64_MIN}.ToString(), "-10675199.02:48:05.4775808");
}

TEST(TextForm, JoystickSignal) {
    using Controls::JoystickSignal;
    using Controls::JoystickState;
    EXPECT_EQ(TextOf(JoystickSignal{}), "Joystick Press (0.0, 0.0)");
    EXPECT_EQ(TextOf(JoystickSignal{{0.5f, -1.0f}, JoystickState::Move}), "Joystick Move (0.5, -1.0)");
    // Joystick values are rounded to one fixed decimal, 0.26 to 0.3 and 12.04 to 12.0, whereas a
    // plain vector uses the shortest form.
    EXPECT_EQ(TextOf(JoystickSignal{{0.26f, 12.04f}, JoystickState::Release}), "Joystick Release (0.3, 12.0)");
    EXPECT_EQ(TextOf(JoystickState::Move), "Move");
}

class Marker : public engine::Component {
    ENGINE_COMPONENT("KestrelTools.Test.Marker")
};

using TextFormEngine = EngineTest;

TEST_F(TextFormEngine, SceneObjectsAndComponents) {
    auto& obj = engine.CreateObject("Player");
    Marker& marker = obj.AddComponent<Marker>();
    EXPECT_EQ(TextOf(marker), "Player (KestrelTools.Test.Marker)");
    // A pointer, a reference and a wrapped reference all print the component they lead to, not an
    // address.
    EXPECT_EQ(TextOf(&obj.transform()), "Player (Engine.Transform)");
    EXPECT_EQ(TextOf(engine::Ref<Marker>(&marker)), "Player (KestrelTools.Test.Marker)");
    EXPECT_EQ(TextOf(AnyObject::From(engine::Ref<Marker>(&marker))), "Player (KestrelTools.Test.Marker)");
    EXPECT_EQ(TextOf(engine::Ref<Marker>()), "");
    EXPECT_EQ(TextOf(AnyObject{}), "");
}

}  // namespace
}  // namespace KestrelTools::Core
