/*
 * Checks two services that Application passes on to the platform through hooks: opening an address
 * and vibrating. The hooks here only collect what reaches them, so nothing is opened. A refused
 * address must leave an error on the console and never reach the hook, while vibrations all reach
 * it and are also kept in a record of limited size.
 */
#include "engine/core/application.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"

namespace engine {
namespace {

TEST(Application, OpensOnlyWebAddresses) {
    Engine engine;
    std::vector<std::string> errors, opened;
    engine.console.SetSink([&](const ConsoleEntry& e) {
        if (e.type == LogType::Error) errors.push_back(e.text);
    });
    engine.application.openUrlHook = [&](const std::string& url) { opened.push_back(url); };

    const std::vector<std::string> good = {"https://example.org/a?b=c", "http://example.org",  "HTTPS://EXAMPLE.ORG",
                                           "http://a.org:8080/x",       "https://[::1]:8080/", "https://me@a.org#top"};
    // The scheme is matched without regard to case, and a port, a bracketed IPv6 host and a user
    // name are all accepted.
    for (const auto& ok : good) EXPECT_TRUE(engine.application.OpenURL(ok)) << ok;
    // The refused ones have another scheme or none, no host, a port that is not a number, or a
    // blank, line break or backslash in them.
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://", "example.org",
                            "https://a.org/ b", "https://a.org/\nrm -rf", "ftp://a.org", "http:///etc/passwd",
                            "http://:80/", "https://me@/x", "http://a.org:port/", "http://[]/", "https://\\etc"})
        EXPECT_FALSE(engine.application.OpenURL(bad)) << bad;

    EXPECT_EQ(opened, good);
    EXPECT_EQ(engine.application.openedUrls, opened);
    // One error for each refused address, in the order of the list, so index 1 is the file address
    // and index 6 the one with a line break.
    ASSERT_EQ(errors.size(), 14u);
    EXPECT_EQ(errors[1],
              "OpenURL refused \"file:///etc/passwd\": only http and https addresses that name a host are opened");
    EXPECT_EQ(errors[6].substr(0, 42), "OpenURL refused \"https://a.org/\\x0arm -rf\"") << "no raw line break";
}

// A long session's vibrations: the latest are kept, in order, and the record stops growing.
TEST(Application, VibrationsKeepTheLatestOfALongSession) {
    Application app;
    std::vector<int> handed;
    app.vibrateHook = [&](int ms) { handed.push_back(ms); };
    const int kTimes = 3 * static_cast<int>(Application::kKeptVibrations);
    for (int ms = 1; ms <= kTimes; ++ms) app.Vibrate(ms);
    EXPECT_EQ(handed.size(), static_cast<std::size_t>(kTimes)) << "every one reaches the platform";
    ASSERT_GE(app.vibrations.size(), Application::kKeptVibrations / 2);
    EXPECT_LE(app.vibrations.capacity(), Application::kKeptVibrations);
    EXPECT_EQ(app.vibrations.back(), kTimes);
    // The lengths count up by one, so a first entry of kTimes - size + 1 means the kept ones are
    // the latest.
    EXPECT_EQ(app.vibrations.front(), kTimes - static_cast<int>(app.vibrations.size()) + 1);
}

}  // namespace
}  // namespace engine
