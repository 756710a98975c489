#include "tools/service/service_core.h"

#include <ctime>
#include <random>

#include "platform/text.h"
#include "tools/service/service_pages.h"

namespace {

constexpr std::size_t kHugeBytes = 20u * 1024 * 1024;

const char* FaultName(Fault fault) {
  switch (fault) {
    case Fault::fStall: return "stall";
    case Fault::fReset: return "reset";
    case Fault::fGarbage: return "garbage";
    case Fault::fHuge: return "huge";
    case Fault::fStatus500: return "status500";
    case Fault::fWrongCharset: return "wrong-charset";
  }
  return "";
}

// Binary noise, the same on every run.
std::string Garbage() {
  std::mt19937 noise(936);
  std::string bytes(4096, '\0');
  for (char& byte : bytes) byte = static_cast<char>(noise() & 0xFF);
  return bytes;
}

}  // namespace

std::int64_t SystemUnixSeconds() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

ServiceCore::ServiceCore(const ServiceOptions& options, AccountBook accounts, Clock clock)
    : version_(Utf8ToAnsi(options.version).bytes()),
      update_url_(Utf8ToAnsi(options.update_url).bytes()),
      interval_(options.interval),
      faults_(options.faults),
      accounts_(std::move(accounts)),
      clock_(std::move(clock)),
      throttle_(options.login_limits) {}

void ServiceCore::SetLogSink(std::function<void(const std::string&)> sink) {
  std::lock_guard lock(mutex_);
  sink_ = std::move(sink);
}

std::vector<LoggedRequest> ServiceCore::Log() const {
  std::lock_guard lock(mutex_);
  return {log_.Entries().begin(), log_.Entries().end()};
}

ServiceReply ServiceCore::Handle(const ServiceRequest& request) {
  std::lock_guard lock(mutex_);
  Exchange exchange{request, {}, {}, {}};
  std::string endpoint;
  bool login_area = false;
  if (request.path.starts_with(kLoginRoot)) {
    endpoint = request.path.substr(std::string_view(kLoginRoot).size());
    login_area = true;
  } else if (request.path.starts_with(kClientRoot)) {
    endpoint = request.path.substr(std::string_view(kClientRoot).size());
  } else {
    exchange.gbk_query = false;
  }
  auto params = request.method == "POST" ? DecodeForm(request.query) : DecodeQuery(request.query);
  if (!params) {
    AnswerText(exchange, "FALSE|参数格式错误");
  } else {
    exchange.params = std::move(*params);
    Route(exchange, endpoint, login_area);
  }
  std::string fault;
  if (!endpoint.empty()) {
    if (const auto played = FaultFor(endpoint)) {
      PlayFault(exchange, *played);
      fault = FaultName(*played);
    }
  }
  // The log leaves out the reading of itself.
  if (request.path != "/admin/log") Record(exchange, fault);
  return std::move(exchange.reply);
}

void ServiceCore::Route(Exchange& exchange, const std::string& endpoint, bool login_area) {
  if (exchange.request.path.starts_with("/admin/")) return RouteAdmin(exchange);
  using Handler = void (ServiceCore::*)(Exchange&);
  Handler handler = nullptr;
  if (login_area && endpoint == "client_get_param") handler = &ServiceCore::GetParam;
  if (login_area && endpoint == "client_login_ad") handler = &ServiceCore::LoginAd;
  if (login_area && endpoint == "client_login_ad_frame") handler = &ServiceCore::LoginAdFrame;
  if (login_area && endpoint == "client_get_nonce") handler = &ServiceCore::GetNonce;
  if (login_area && endpoint == "client_login") handler = &ServiceCore::Login;
  if (!login_area && endpoint == "index") handler = &ServiceCore::ClientIndex;
  if (!login_area && endpoint == "status") handler = &ServiceCore::ClientStatus;
  if (!handler) {
    exchange.reply.status = 404;
    AnswerText(exchange, "");
    exchange.answer = "not found";
    return;
  }
  if (exchange.request.method != "GET") return RefuseMethod(exchange, "GET");
  (this->*handler)(exchange);
}

void ServiceCore::AnswerText(Exchange& exchange, const std::string& text) {
  exchange.reply.content_type = kPageType;
  exchange.reply.body = TextPage(text);
  exchange.answer = AnsiToUtf8(AnsiString(text));
}

void ServiceCore::AnswerJson(Exchange& exchange, int status, const std::string& json) {
  exchange.reply.status = status;
  exchange.reply.content_type = "application/json";
  exchange.reply.body = json;
  exchange.answer = json;
}

void ServiceCore::RefuseMethod(Exchange& exchange, const char* allowed) {
  exchange.reply.status = 405;
  exchange.reply.allow = allowed;
  exchange.reply.content_type = "text/plain";
  exchange.answer = std::string("only ") + allowed;
  exchange.reply.body = exchange.answer;
}

std::optional<std::string> ServiceCore::Required(Exchange& exchange, const char* key) {
  if (Repeated(exchange.params, key)) {
    AnswerText(exchange, "FALSE|参数重复");
    return std::nullopt;
  }
  auto value = SingleValue(exchange.params, key);
  if (!value || value->empty()) {
    AnswerText(exchange, "FALSE|缺少参数");
    return std::nullopt;
  }
  if (value->size() > kMaxValue) {
    AnswerText(exchange, "FALSE|参数过长");
    return std::nullopt;
  }
  return value;
}

std::optional<Fault> ServiceCore::FaultFor(const std::string& endpoint) const {
  for (const FaultRule& rule : faults_) {
    if (rule.endpoint.empty() || rule.endpoint == endpoint) return rule.fault;
  }
  return std::nullopt;
}

void ServiceCore::PlayFault(Exchange& exchange, Fault fault) {
  ServiceReply& reply = exchange.reply;
  switch (fault) {
    case Fault::fStall:
    case Fault::fReset:
      reply.transport_fault = fault;
      break;
    case Fault::fGarbage:
      reply.body = Garbage();
      break;
    case Fault::fHuge:
      reply.body.append(kHugeBytes - std::min(kHugeBytes, reply.body.size()), ' ');
      break;
    case Fault::fStatus500:
      reply.status = 500;
      break;
    case Fault::fWrongCharset:
      reply.content_type = "text/html; charset=UTF-8";
      break;
  }
}

void ServiceCore::Record(const Exchange& exchange, const std::string& fault) {
  // In this protocol the password digest is all it takes to log in, so it is never kept.
  constexpr const char* kSecret = "pwd";
  constexpr const char* kMask = "***";
  LoggedRequest entry;
  entry.path = exchange.request.path;
  entry.raw_query = MaskValues(exchange.request.query, kSecret, kMask);
  for (const auto& [key, value] : exchange.params) {
    const std::string shown = key == kSecret ? kMask : value;
    entry.query.emplace_back(exchange.gbk_query ? AnsiToUtf8(AnsiString(key)) : key,
                             exchange.gbk_query ? AnsiToUtf8(AnsiString(shown)) : shown);
  }
  entry.status = exchange.reply.status;
  entry.answer = exchange.answer;
  entry.fault = fault;
  const std::string line = log_.Add(std::move(entry));
  if (sink_) sink_(line);
}
