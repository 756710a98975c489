#pragma once
// The token the service shares with the client for its login signatures, and the reference
// digest that expected signatures are computed with.

#include <string>

#include "tests/support/reference_md5.h"

inline const std::string kSigningToken = "5b0c9e14a7f36d28c1e49b07f2a53d6e";
