// The admin interface for tests and demos. Its parameters are UTF-8, as a shell or a test
// writes them; the service keeps users and messages in code page 936.

#include <algorithm>
#include <cctype>

#include "util/json.h"
#include "platform/text.h"
#include "tools/service/service_core.h"

namespace {

std::string Refusal(const std::string& reason) { return JsonObject().Add("ok", false).Add("reason", reason).str(); }

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// A page of any site can have its browser send requests here, by rebinding its own name to
// this machine or by posting a form to the loopback address. The first names another host;
// the second carries the page's origin, which a tool on the machine does not send.
std::optional<std::string> CrossSiteReason(const ServiceRequest& request) {
  const std::string port = ":" + std::to_string(request.port);
  const std::string host = Lower(request.host);
  if (host != "127.0.0.1" + port && host != "localhost" + port && host != "[::1]" + port) {
    return "the admin interface answers requests for 127.0.0.1" + port + ", localhost" + port + " or [::1]" + port +
           " only";
  }
  if (!request.origin.empty() && Lower(request.origin) != "http://" + host) {
    return "the admin interface answers no requests from web pages";
  }
  return std::nullopt;
}

}  // namespace

void ServiceCore::RouteAdmin(Exchange& exchange) {
  const ServiceRequest& request = exchange.request;
  if (!request.from_loopback) {
    return AnswerJson(exchange, 403, Refusal("the admin interface answers loopback peers only"));
  }
  if (const auto reason = CrossSiteReason(request)) return AnswerJson(exchange, 403, Refusal(*reason));
  struct Endpoint {
    const char* path;
    const char* method;  // what changes state is posted, so that no link or image can do it
    void (ServiceCore::*handler)(Exchange&);
  };
  static constexpr Endpoint kEndpoints[] = {
      {"/admin/deliver", "POST", &ServiceCore::AdminDeliver},
      {"/admin/exit", "POST", &ServiceCore::AdminExit},
      {"/admin/log", "GET", &ServiceCore::AdminLog},
  };
  for (const Endpoint& endpoint : kEndpoints) {
    if (request.path != endpoint.path) continue;
    if (request.method != endpoint.method) return RefuseMethod(exchange, endpoint.method);
    return (this->*endpoint.handler)(exchange);
  }
  AnswerJson(exchange, 404, Refusal("no such admin request"));
}

void ServiceCore::AdminDeliver(Exchange& exchange) {
  const auto user = SingleValue(exchange.params, "user");
  const auto text = SingleValue(exchange.params, "text");
  if (!user || !text || text->empty()) return AnswerJson(exchange, 400, Refusal("needs one user and one text"));
  if (text->size() > kMaxMessage) return AnswerJson(exchange, 400, Refusal("the text is too long"));
  const std::string account = Utf8ToAnsi(*user).bytes();
  if (!accounts_.Knows(account)) return AnswerJson(exchange, 404, Refusal("unknown user"));
  const std::size_t untold = board_.Deliver(account, Utf8ToAnsi(*text).bytes());
  AnswerJson(exchange, 200, JsonObject().Add("ok", true).Add("new_msg", static_cast<std::int64_t>(untold)).str());
}

void ServiceCore::AdminExit(Exchange& exchange) {
  const auto user = SingleValue(exchange.params, "user");
  if (!user) return AnswerJson(exchange, 400, Refusal("needs one user"));
  const std::string account = Utf8ToAnsi(*user).bytes();
  if (!accounts_.Knows(account)) return AnswerJson(exchange, 404, Refusal("unknown user"));
  const std::size_t sessions = board_.RequestExit(account);
  AnswerJson(exchange, 200, JsonObject().Add("ok", true).Add("sessions", static_cast<std::int64_t>(sessions)).str());
}

void ServiceCore::AdminLog(Exchange& exchange) {
  exchange.reply.content_type = "application/x-ndjson";
  exchange.reply.body = log_.Lines();
}
