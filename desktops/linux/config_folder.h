#pragma once
// Where a real run keeps the user's account: the registry file and config.ini, which on a
// system where programs cannot write beside themselves stands for the executable's folder.

#include <string>

// The folder for the user's settings, ending with '/': "vor/" under xdg_config_home when
// that is an absolute path, else under home's ".config". Either may be null.
[[nodiscard]] std::string ConfigFolderPath(const char* xdg_config_home, const char* home);

// Makes the folder and its missing parents, readable by their owner only, since the folder
// holds a password digest; a folder that exists already (or a link to one) is used as it
// is. False when it cannot be made: the stores in it then refuse every change, and the
// program carries on with defaults.
bool PrepareConfigFolder(const std::string& folder);
