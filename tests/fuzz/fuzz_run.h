#pragma once
// What the fuzz targets share: a scratch copy of the game's content, made once per
// process and removed at its end, and a headless run of the game on it, as the
// program makes one.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "app/game_setup.h"
#include "engine/core/resources.h"
#include "engine/host/headless/headless_host.h"
#include "tests/support/paths.h"
#include "tests/support/temp_dir.h"

namespace fuzz {

namespace fs = std::filesystem;

class Scratch {
public:
    static Scratch& Get() {
        static Scratch scratch;
        return scratch;
    }
    fs::path content() const { return dir_ / "content"; }
    const fs::path& dir() const { return dir_.path(); }

private:
    // the game's content, and the few files beside it that only the fuzz inputs name
    Scratch() {
        fs::copy(testing_support::ContentDir(), content(), fs::copy_options::recursive);
        fs::copy(testing_support::SourceRoot() / "tests/fuzz/content", content(),
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    testing_support::TempDir dir_;
};

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void Write(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A script file in the scratch folder, written on first use.
inline std::string ScriptFile(const std::string& name, const std::string& text) {
    const fs::path file = Scratch::Get().dir() / (name + ".txt");
    if (!fs::exists(file)) Write(file, text);
    return file.string();
}

// Swipes in all four directions, a coin and a win, then the next level: what a level
// meets in play.
inline const char* kPlayScript =
    "2 signal btn_play\n"
    "4 axis Vertical 1\n6 axis Vertical 0\n"
    "12 axis Horizontal 1\n14 axis Horizontal 0\n"
    "20 axis Vertical -1\n22 axis Vertical 0\n"
    "28 axis Horizontal -1\n30 axis Horizontal 0\n"
    "34 signal get_coin\n36 signal win\n38 signal result_ok\n"
    "42 axis Vertical 1\n44 axis Vertical 0\n";

// A coin and a win, the next level, another coin and win: every count the save keeps.
inline const char* kCountScript =
    "2 signal btn_play\n3 signal get_coin\n4 signal win\n5 signal result_ok\n7 signal get_coin\n8 signal win\n";

// Runs the headless game with its console and output going nowhere; `save` is emptied first
// unless the caller wrote it.
inline int RunGame(engine::RunOptions options) {
    options.headless = true;
    options.content = Scratch::Get().content().string();
    if (options.save.empty()) {
        options.save = (Scratch::Get().dir() / "save.json").string();
        fs::remove(options.save);
    }
    std::ostringstream out, err;
    return engine::RunHeadless(options, tagalong_app::MakeGameSetup(), options.content, out, err);
}

// Writes `text` as the content file NAME.json and, when the game's reader accepts it
// as an R, plays the game with it; a refused file is only an error line.
template <class R>
void PlayWhenRead(const std::string& name, std::string_view text) {
    const auto content = Scratch::Get().content();
    Write(content / (name + ".json"), text);
    engine::Resources reader;
    reader.SetRoot(content.string());
    if (!reader.LoadRecord<R>(name)) return;
    engine::RunOptions o;
    o.fps = 20;  // long frames: slides finish within the script
    o.frames = 50;
    o.script = ScriptFile("play", kPlayScript);
    RunGame(o);
}

}  // namespace fuzz
