#pragma once
// The demo service's admin interface as the world outside the program uses it: a message
// delivered to a user, an exit requested, the log of requests read. The driver asks the
// service directly, at the address the scenario routed the service's host to, as a tool
// on the same machine would.

#include <cstddef>
#include <string>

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
