#include "desktops/qt/platform_choice.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

bool Set(const char* value) { return value && *value; }

// XDG_CURRENT_DESKTOP is a colon-separated list of names.
bool NamesKde(const char* desktops) {
  std::istringstream names(desktops);
  for (std::string name; std::getline(names, name, ':');) {
    if (name == "KDE") return true;
  }
  return false;
}

}  // namespace

const char* PlatformForSession(const EnvironmentReader& environment) {
  if (Set(environment("QT_QPA_PLATFORM")) || !Set(environment("WAYLAND_DISPLAY")) || !Set(environment("DISPLAY"))) {
    return nullptr;
  }
  const char* desktops = environment("XDG_CURRENT_DESKTOP");
  return Set(desktops) && NamesKde(desktops) ? "xcb" : nullptr;
}

void ChoosePlatformForSession() {
  if (const char* platform = PlatformForSession([](const char* name) { return std::getenv(name); })) {
    ::setenv("QT_QPA_PLATFORM", platform, 1);
  }
}
