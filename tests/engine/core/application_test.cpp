#include "engine/core/screen.h"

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

    for (const char* ok : {"https://example.org/a?b=c", "http://example.org", "HTTPS://EXAMPLE.ORG"})
        EXPECT_TRUE(engine.application.OpenURL(ok)) << ok;
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://", "example.org",
                            "https://a.org/ b", "https://a.org/\nrm -rf", "ftp://a.org"})
        EXPECT_FALSE(engine.application.OpenURL(bad)) << bad;

    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.org/a?b=c", "http://example.org", "HTTPS://EXAMPLE.ORG"}));
    EXPECT_EQ(engine.application.openedUrls, opened);
    ASSERT_EQ(errors.size(), 8u);
    EXPECT_EQ(errors[1], "OpenURL refused \"file:///etc/passwd\": only http and https addresses are opened");
}

}  // namespace
}  // namespace engine
