// A resource name, as scene fields and the game hand them to the resource layer:
// an accepted name never leads outside the content folder.
#include <cstdlib>

#include "engine/core/resources.h"
#include "tests/fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzz::fs::path root = fuzz::fs::weakly_canonical(fuzz::Scratch::Get().content());
    engine::Console console;
    engine::Resources resources;
    resources.SetConsole(&console);
    resources.SetRoot(root.string());
    const std::string name = fuzz::Text(data, size);
    if (auto path = resources.Resolve(name, ".json")) {
        const auto rel = fuzz::fs::path(*path).lexically_normal().lexically_relative(root);
        if (rel.empty() || *rel.begin() == "..") std::abort();
    }
    resources.LoadText(name, ".json");
    resources.Exists(name, "");
    resources.List(name, ".json");
    return 0;
}
