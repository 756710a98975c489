#pragma once
// Limits on guessing passwords. A peer that has failed limits.peer_failures logins within
// the window, and an account that has seen limits.account_failures failed logins within it,
// get no further login judged until the oldest of those failures leaves the window; the
// refusal is the answer a wrong password gets. Refused logins do not count as failures, so
// a lock ends when the window says, however long the guessing goes on.
//
// An account's lock would let anyone keep its owner out by failing on purpose, so it does
// not hold for the peers the account last logged in from: those answer to their own peer
// limit only.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

#include "tools/service/service_options.h"

class LoginThrottle final {
 public:
  // How many peers with failures, and how many trusted peers an account, are remembered.
  static constexpr std::size_t kMaxPeers = 10000;
  static constexpr std::size_t kTrustedPeers = 8;

  explicit LoginThrottle(LoginLimits limits) : limits_(limits) {}

  // Whether a login of account from peer may be judged at now (Unix seconds).
  [[nodiscard]] bool Allows(const std::string& account, const std::string& peer, std::int64_t now) const;
  // A login from peer failed at now; account is the account it named, when there is one.
  void Failed(const std::string& peer, const std::optional<std::string>& account, std::int64_t now);
  void Succeeded(const std::string& account, const std::string& peer);

 private:
  using Failures = std::deque<std::int64_t>;  // the latest failures, oldest first

  [[nodiscard]] bool Reached(const std::map<std::string, Failures>& failures, const std::string& key,
                             std::size_t limit, std::int64_t now) const;
  void Add(Failures& failures, std::size_t limit, std::int64_t now) const;
  // Makes room for one more peer: the peers whose failures have all left the window go,
  // then, if need be, the one that failed longest ago.
  void MakeRoomForAPeer(std::int64_t now);
  [[nodiscard]] bool Trusts(const std::string& account, const std::string& peer) const;

  const LoginLimits limits_;
  std::map<std::string, Failures> peers_;
  std::map<std::string, Failures> accounts_;
  std::map<std::string, std::deque<std::string>> trusted_;  // by account, the latest last
};
