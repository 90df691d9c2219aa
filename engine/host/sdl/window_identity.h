#pragma once
// What the desktop knows the game's window by: the name that ties it to the installed
// menu entry, and its icon.
#include <string>

#include <SDL.h>

namespace engine {

class Console;

// The installed desktop entry's name (packaging/linux), which desktops match a window's
// class (X11) or app id (Wayland) against to show the entry's name and icon. Before SDL's
// video starts; a class the player set in SDL's own variables stays theirs.
void NameTheWindowsApp();

// The window's icon, `icons/window.png` of the content, or of the game's own content when
// a test's folder has none; a warning line when the file is there but is no PNG.
void SetWindowIcon(SDL_Window* window, const std::string& content, const std::string& defaultContent, Console& console);

}  // namespace engine
