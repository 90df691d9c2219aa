/*
 * Writes through Log and inspects the console entries that arrive: their text, type, context and
 * stack trace flag. The fixture collects the entries of its own engine, and Lines() gives their
 * texts for comparison. The level belongs to the current engine and starts at Trace, so a test
 * that does not set it sees messages of all levels.
 */
#include "toolkit/core/log.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

namespace KestrelTools::Core {
namespace {

using testing_support::EngineTest;

using Level = Log::LogLevel;

void WriteOneOfEach(engine::SceneObject* context) {
    Log::Trace("t", context);
    Log::Debug("d");
    Log::Info("i");
    Log::Error("e");
    Log::Fatal("f");
}

class LogTest : public EngineTest {};

TEST_F(LogTest, LevelFilter) {
    struct Case {
        Level level;
        std::vector<std::string> written;
    };
    const Case cases[] = {
        {Level::Trace, {"Trace:    t", "Debug:    d", "Info:    i", "Error:    e", "Fatal:    f"}},
        {Level::Debug, {"Debug:    d", "Info:    i", "Error:    e", "Fatal:    f"}},
        {Level::Error, {"Error:    e", "Fatal:    f"}},
        {Level::Fatal, {"Fatal:    f"}},
        {Level::Mute, {}},
    };
    // A message passes when its level is not below the set one. Error is 4, so Error (4) and Fatal
    // (5) are written, while Mute (6) lies above all five. Entries are cleared first so that a
    // case sees its own lines alone.
    for (const auto& c : cases) {
        entries.clear();
        Log::SetLevel(c.level);
        WriteOneOfEach(nullptr);
        EXPECT_EQ(Lines(), c.written) << "level " << static_cast<int>(c.level);
    }
}

TEST_F(LogTest, EachLevelHasItsOutputAndOnlyTraceCarriesContext) {
    auto& obj = engine.CreateObject("Button");
    WriteOneOfEach(&obj);
    ASSERT_EQ(entries.size(), 5u);
    const engine::LogType outputs[] = {engine::LogType::Warning, engine::LogType::Log, engine::LogType::Log,
                                       engine::LogType::Error, engine::LogType::Error};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(entries[i].type, outputs[i]) << entries[i].text;
    EXPECT_EQ(entries[0].context.get(), &obj);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_FALSE(entries[i].context);
}

TEST_F(LogTest, TraceWithoutContextIsStillWritten) {
    Log::Trace("no context");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, engine::LogType::Warning);
    EXPECT_FALSE(entries[0].context);
}

TEST_F(LogTest, MessageIsWrittenAsItStands) {
    // The unbalanced braces show that the message is not itself taken as a format, which could
    // alter them.
    Log::Info("FSM.Go {0} {1}} {{2}");
    Log::Info(3);
    Log::Info(true);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Info:    FSM.Go {0} {1}} {{2}", "Info:    3", "Info:    True"}));
}

TEST_F(LogTest, InitSwitchesStackTracesOffExceptForErrors) {
    Log::Init();
    Log::Trace("t");
    Log::Info("i");
    Log::Fatal("f");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_FALSE(entries[0].stackTrace);
    EXPECT_FALSE(entries[1].stackTrace);
    // Fatal goes out as the engine's Error type and so keeps its trace; Trace, a Warning, loses
    // it.
    EXPECT_TRUE(entries[2].stackTrace);
}

// Each engine keeps its own level: a test's engine never sees another's setting,
// and an engine made inside another one's life hands the level back when it goes.
TEST_F(LogTest, TwoEnginesKeepTheirOwnLevels) {
    Log::SetLevel(Level::Error);
    {
        // Until the block ends this engine is the current one: Log uses its level and writes to
        // its console. The sink collects the second engine's lines, and the last Lines() check
        // shows that none of them reached the first.
        engine::Engine second;
        std::vector<std::string> secondLines;
        second.console.SetSink([&](const engine::ConsoleEntry& e) { secondLines.push_back(e.text); });
        EXPECT_EQ(Log::Level(), Level::Trace);
        Log::SetLevel(Level::Debug);
        Log::Info("to the second");
        EXPECT_EQ(secondLines, (std::vector<std::string>{"Info:    to the second"}));
    }
    EXPECT_EQ(Log::Level(), Level::Error);
    Log::Info("filtered");
    Log::Error("to the first");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Error:    to the first"}));
}

TEST(LogConstants, TemplateAndLevels) {
    EXPECT_EQ(Log::Template(), "{1}:    {2}");
    // This test makes no engine, and the level still reads as Trace.
    EXPECT_EQ(Log::Level(), Level::Trace);
    const int values[] = {static_cast<int>(Level::Trace), static_cast<int>(Level::Debug),
                          static_cast<int>(Level::Info),  static_cast<int>(Level::Error),
                          static_cast<int>(Level::Fatal), static_cast<int>(Level::Mute)};
    EXPECT_EQ(std::vector<int>(std::begin(values), std::end(values)), (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace KestrelTools::Core
