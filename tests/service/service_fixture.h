#pragma once
// A service core with two accounts and a clock the test sets, and helpers that make the
// requests a client makes.

#include <gtest/gtest.h>

#include <string>

#include "tools/service/service_core.h"
#include "tools/service/signing.h"

class ServiceFixture : public ::testing::Test {
 public:  // open to the tables of cases, which are not members
  static constexpr const char* kUser = "10001";
  static constexpr const char* kPassword = "demo-pass";
  static constexpr int kPort = 8080;

  ServiceFixture() : core_(MakeCore(ServiceOptions())) {}

  [[nodiscard]] static AccountBook Accounts() {
    AccountBook accounts;
    accounts.Add({"10001", "demo-pass"});
    accounts.Add({reinterpret_cast<const char*>(u8"号码"), reinterpret_cast<const char*>(u8"密码")});
    return accounts;
  }
  [[nodiscard]] std::unique_ptr<ServiceCore> MakeCore(const ServiceOptions& options) {
    return std::make_unique<ServiceCore>(options, Accounts(), [this] { return now_; });
  }

  // A request from peer_, as the client makes it.
  ServiceReply Get(const std::string& path, const std::string& query = "", bool loopback = true) {
    ServiceRequest request = Request(path, query, "sms.example.com", "GET", loopback);
    request.peer = peer_;
    return core_->Handle(request);
  }
  [[nodiscard]] static ServiceRequest Request(const std::string& path, const std::string& query,
                                              const std::string& host, const std::string& method,
                                              bool loopback = true) {
    ServiceRequest request;
    request.path = path;
    request.query = query;
    request.host = host;
    request.method = method;
    request.from_loopback = loopback;
    request.port = kPort;
    return request;
  }
  // An admin request as a tool on the machine makes it, at the service's loopback address.
  ServiceReply Admin(const std::string& path, const std::string& form = "", const std::string& method = "POST") {
    return core_->Handle(Request(path, form, "127.0.0.1:" + std::to_string(kPort), method));
  }
  ServiceReply Login(const std::string& query) { return Get(std::string(kLoginRoot) + "client_login", query); }
  // The nonce the service issues for the user number (query-encoded).
  std::string Nonce(const std::string& encoded_user = kUser) {
    return Get(std::string(kLoginRoot) + "client_get_nonce", "userid=" + encoded_user).body;
  }
  // A login query signed over user and nonce at the current clock, as the client builds it
  // (the values here need no encoding).
  [[nodiscard]] std::string SignedQuery(const std::string& user, const std::string& password,
                                        const std::string& nonce) const {
    const std::string timestamp = std::to_string(now_);
    return "userid=" + user + "&pwd=" + Md5HexOf(password) + "&timestamp=" + timestamp + "&nonce=" + nonce +
           "&signature=" + ExpectedSignature(timestamp, nonce, user);
  }

  std::int64_t now_ = 1'800'000'000;
  std::string peer_ = "127.0.0.1";
  std::unique_ptr<ServiceCore> core_;
};
