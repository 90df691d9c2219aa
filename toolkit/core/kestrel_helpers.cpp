#include "toolkit/core/kestrel_helpers.h"

namespace KestrelTools::Utils {

const std::vector<std::string> KestrelHelpers::msg_win{
    "Tremendous!", "Wicked!",         "You Rock!",    "Champion!",   "Insane!",      "Wonderful!",
    "Splendid!",   "Well done!",      "Awesome!",     "Marvellous!", "Lovely!",      "Super!",
    "Great!",      "Glorious!",       "Fantastic!",   "Smashing!",   "Fantabulous!", "Gorgeous!",
    "Heavenly!",   "Incredible!",     "Sensational!", "Cool!",       "Nice!",        "OK!",
    "Good!",       "You are good...", "Amazing!",     "Perfect!",    "Magnificent!", "Excellent!",
};

void KestrelHelpers::FormatArgs(std::string& out, std::string_view str, const Arg* args, std::size_t count) {
    std::size_t i = 0;
    while (i < str.size()) {
        const char c = str[i];
        if ((c == '{' || c == '}') && i + 1 < str.size() && str[i + 1] == c) {
            out += c;
            i += 2;
            continue;
        }
        if (c == '{') {
            std::size_t j = i + 1;
            std::size_t index = 0;
            while (j < str.size() && str[j] >= '0' && str[j] <= '9' && index <= count) {
                index = index * 10 + static_cast<std::size_t>(str[j] - '0');
                ++j;
            }
            if (j > i + 1 && j < str.size() && str[j] == '}' && index < count) {
                args[index].append(out, args[index].value);
                i = j + 1;
                continue;
            }
        }
        out += c;
        ++i;
    }
}

}  // namespace KestrelTools::Utils
