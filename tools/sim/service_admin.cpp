#include "tools/sim/service_admin.h"

#include <httplib.h>

#include "login/service_address.h"
#include "tools/sim/script_error.h"
#include "tools/sim/script_reader.h"
#include "tools/sim/script_values.h"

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

namespace {

// A query value for the admin interface, which takes its parameters in UTF-8.
std::string QueryValue(const std::string& utf8) { return PercentEncode(AnsiString(utf8)).bytes(); }

// The admin request a service line asks for.
AdminRequest AdminFor(const ScriptLine& line) {
  const std::size_t request = Choice(line, 1, {"deliver", "exit", "log"});
  const std::size_t words = line.WordCount();
  if (request == 0 && words >= 4) {
    return {"POST", "/admin/deliver", "user=" + QueryValue(line.Word(2)) + "&text=" + QueryValue(line.Text(3))};
  }
  if (request == 1 && words == 3) return {"POST", "/admin/exit", "user=" + QueryValue(line.Word(2))};
  if (request == 2 && words == 2) return {"GET", "/admin/log", ""};
  throw ScriptError("malformed line: usage: service deliver USER TEXT|exit USER|log");
}

}  // namespace

void RunServiceLine(const ScriptLine& line, const std::function<std::optional<std::string>(const std::string&)>& route,
                    const std::function<void(const JsonObject&)>& emit) {
  const AdminRequest request = AdminFor(line);
  const std::string host = ServiceHost().bytes();
  const auto address = route(host);
  if (!address) throw ScriptError("service needs a route for " + host);
  const AdminReply reply = AskService(*address, request);
  JsonObject event;
  event.Add("event", "service").Add("request", line.Word(1)).Add("status", reply.status);
  if (line.Word(1) != "log" || reply.status != 200) {
    emit(event.Add("reply", reply.body));
    return;
  }
  // The log comes a request a line; each is a line of the transcript too.
  emit(event);
  std::size_t start = 0;
  for (std::size_t end; (end = reply.body.find('\n', start)) != std::string::npos; start = end + 1) {
    emit(JsonObject().Add("event", "service_log").Add("line", reply.body.substr(start, end - start)));
  }
}
