#pragma once
// The demo service's admin interface as the world outside the program uses it: a message
// delivered to a user, an exit requested, the log of requests read. The driver asks the
// service directly, at the address the scenario routed the service's host to, as a tool
// on the same machine would.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "util/json.h"

class ScriptLine;

struct AdminRequest {
  const char* method = "GET";  // what changes the service's state is a POST
  std::string path;
  std::string form;  // a POST's body, form-encoded
};

struct AdminReply {
  int status = 0;     // the HTTP status; 0 when no reply came
  std::string body;   // the reply, or what went wrong when none came
};

// Longest reply taken; a longer one is a script error, not a transcript line.
inline constexpr std::size_t kMaxAdminReply = 1024 * 1024;

// Sends request to the service listening at address ("127.0.0.1:PORT"), which is also the
// host the request names, and waits for the reply, for at most ten seconds.
[[nodiscard]] AdminReply AskService(const std::string& address, const AdminRequest& request);

// Carries out a scenario's `service deliver USER TEXT|exit USER|log` line against the
// service at the address that route gives for the service's host, handing each
// transcript line it makes to emit.
void RunServiceLine(const ScriptLine& line, const std::function<std::optional<std::string>(const std::string&)>& route,
                    const std::function<void(const JsonObject&)>& emit);
