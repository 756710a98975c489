#include "desktops/linux/config_folder.h"

#include <sys/stat.h>

#include <cerrno>

std::string ConfigFolderPath(const char* xdg_config_home, const char* home) {
  // A relative path in the variable is invalid by the base-directory rules and is ignored.
  std::string base;
  if (xdg_config_home && xdg_config_home[0] == '/') {
    base = xdg_config_home;
  } else {
    base = std::string(home ? home : "") + "/.config";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/vor/";
}

bool PrepareConfigFolder(const std::string& folder) {
  // Every missing level is made for its owner only; one that exists already, or a link in
  // its place, is the user's arrangement and keeps its mode. The files in it are readable
  // by their owner only in any case, so a folder open to others shows no more than their
  // names, and the program goes on using it.
  for (std::size_t slash = folder.find('/', 1); slash != std::string::npos; slash = folder.find('/', slash + 1)) {
    const std::string level = folder.substr(0, slash);
    if (::mkdir(level.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  struct stat status {};
  const std::string own = folder.substr(0, folder.find_last_not_of('/') + 1);
  return ::stat(own.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
