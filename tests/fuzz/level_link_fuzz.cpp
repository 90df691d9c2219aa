// A level link from a web address, read as the page reads "#level=…" and, when it is
// accepted, played from the start: an accepted level has no error the checker finds, and
// its record comes back from its own link unchanged. An input that starts with '{' is
// taken as the record's JSON and sent as its link, so the fuzzer reaches past base64url.
#include <cstdlib>

#include "engine/core/json_record.h"
#include "game/level/level_link.h"
#include "game/level/level_check.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string code = fuzz::Text(data, size);
    if (!code.empty() && code[0] == '{') code = Tagalong::Base64UrlEncode(code);
    std::string why;
    const auto level = Tagalong::LevelFromLink(code, "SHARED", 0.5f, why);
    if (!level) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (!Tagalong::CheckLevel(*level, 0.5f, 0).errors.empty()) std::abort();
    const std::string again = Tagalong::LevelLinkFragment(*level).substr(Tagalong::kLevelLinkPrefix.size());
    const auto back = Tagalong::LevelFromLink(again, "SHARED", 0.5f, why);
    if (!back || engine::ToJsonText(*back) != engine::ToJsonText(*level)) std::abort();

    engine::RunOptions o;
    o.headless = true;
    o.content = fuzz::Scratch::Get().content().string();
    o.save = (fuzz::Scratch::Get().dir() / "save.json").string();
    fuzz::fs::remove(o.save);
    o.fps = 20;  // long frames: slides finish within the script
    o.frames = 40;
    o.script = fuzz::ScriptFile("link", fuzz::kPlayScript);
    std::ostringstream out, err;
    engine::RunHeadless(o, tagalong_app::MakeGameSetup({"", "level=" + code}), o.content, out, err);
    return 0;
}
