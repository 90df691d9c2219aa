#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace tagalong_app {

// `tagalong --tidy-scenes [--check] [--content DIR] [FILE.json…]`: rewrites scene and
// template files (default: every one under the content's scenes/ and templates/) in the
// writer's form, each only once it loads; with --check changes nothing and lists the files
// not in that form. Returns 1 when a file does not load (or, with --check, is not in the
// form), 2 for a bad command line, else 0. `args` follow "--tidy-scenes".
int RunTidyScenes(const std::vector<std::string>& args, const std::string& contentDir, std::ostream& out,
                  std::ostream& err);

// `tagalong --describe-scene [--content DIR] NAME`: prints what the scene or template file
// NAME ("templates/screens/Lobby") makes, every object and field written out, as JSON.
int RunDescribeScene(const std::vector<std::string>& args, const std::string& contentDir, std::ostream& out,
                     std::ostream& err);

}  // namespace tagalong_app
