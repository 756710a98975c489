#pragma once
// Nonces handed out to users: each is good for one login within five minutes of its issue.
// A nonce is spent the first time a login names it, whatever the rest of that login says,
// so no nonce is ever usable twice.
//
// The store is bounded without ever taking back a nonce that waits for its login: a peer
// holds at most kPerPeer of them, and the store at most kCapacity nonces, spent ones
// included; a request past either bound is refused until nonces expire or are spent, and
// spent nonces give way, oldest first, before a request is refused. So a flood of requests,
// for other users or for the same one, from other peers or from the same one, can keep new
// nonces from being issued for a while, but cannot take away one already issued.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>

class NonceStore final {
 public:
  enum class Verdict { vFresh, vUnknown, vSpent, vExpired, vOtherUser };

  static constexpr std::int64_t kLifetimeSeconds = 300;
  static constexpr std::size_t kPerPeer = 64;
  static constexpr std::size_t kCapacity = 10000;

  // A fresh random nonce for user, asked for by peer at now (Unix seconds), or nothing when
  // the peer or the store holds as many waiting nonces as it may.
  [[nodiscard]] std::optional<std::string> Issue(const std::string& user, const std::string& peer, std::int64_t now);
  // Spends nonce if it was issued to user and is still good at now.
  [[nodiscard]] Verdict Spend(const std::string& user, const std::string& nonce, std::int64_t now);
  [[nodiscard]] std::size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string user;
    std::string peer;
    std::int64_t issued = 0;
    bool spent = false;
  };
  using Entries = std::map<std::string, Entry>;

  void Forget(std::int64_t now);
  // Makes room for one more nonce by forgetting the oldest spent one; false if none is.
  bool ForgetOldestSpent();
  void Erase(Entries::iterator entry);

  // Spent nonces stay until they would have expired, so that a replay is named as such.
  Entries entries_;
  std::deque<Entries::iterator> order_;         // every entry, oldest first
  std::map<std::string, std::size_t> waiting_;  // unspent nonces by the peer that asked
};
