#include "tools/sim/service_admin.h"

#include <httplib.h>

#include "tools/sim/script_error.h"

AdminReply AskService(const std::string& address, const AdminRequest& request) {
  const std::size_t colon = address.rfind(':');
  httplib::Client client(address.substr(0, colon), std::stoi(address.substr(colon + 1)));
  // A service that stops answering must not hold the scenario for ever.
  client.set_connection_timeout(10);
  client.set_read_timeout(10);
  httplib::Request asked;
  asked.method = request.method;
  asked.path = request.path;
  if (!request.form.empty()) {
    asked.body = request.form;
    asked.set_header("Content-Type", "application/x-www-form-urlencoded");
  }
  std::string body;
  bool too_long = false;
  asked.content_receiver = [&body, &too_long](const char* data, std::size_t length, std::uint64_t, std::uint64_t) {
    too_long = body.size() + length > kMaxAdminReply;
    if (!too_long) body.append(data, length);
    return !too_long;
  };
  const auto reply = client.send(asked);
  if (too_long) {
    throw ScriptError("the service's reply to " + request.path + " is longer than " +
                      std::to_string(kMaxAdminReply) + " bytes");
  }
  if (!reply) return AdminReply{0, httplib::to_string(reply.error())};
  return AdminReply{reply->status, std::move(body)};
}
