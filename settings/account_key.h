#pragma once
// The registry key of the saved account, under HKEY_LOCAL_MACHINE. The machine-side tools
// read and seed the same key, so it is spelled here once.

inline constexpr const char* kAccountKey = "\\Software\\xiangling";
