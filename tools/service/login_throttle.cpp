#include "tools/service/login_throttle.h"

#include <algorithm>

bool LoginThrottle::Allows(const std::string& account, const std::string& peer, std::int64_t now) const {
  if (Reached(peers_, peer, limits_.peer_failures, now)) return false;
  return !Reached(accounts_, account, limits_.account_failures, now) || Trusts(account, peer);
}

void LoginThrottle::Failed(const std::string& peer, const std::optional<std::string>& account, std::int64_t now) {
  if (!peers_.contains(peer) && peers_.size() >= kMaxPeers) MakeRoomForAPeer(now);
  Add(peers_[peer], limits_.peer_failures, now);
  if (account) Add(accounts_[*account], limits_.account_failures, now);
}

void LoginThrottle::Succeeded(const std::string& account, const std::string& peer) {
  std::deque<std::string>& trusted = trusted_[account];
  std::erase(trusted, peer);
  trusted.push_back(peer);
  if (trusted.size() > kTrustedPeers) trusted.pop_front();
}

bool LoginThrottle::Reached(const std::map<std::string, Failures>& failures, const std::string& key,
                            std::size_t limit, std::int64_t now) const {
  const auto found = failures.find(key);
  if (found == failures.end() || found->second.size() < limit) return false;
  // Only the latest `limit` failures are kept: the lock holds while the oldest of them does.
  return now - found->second.front() < limits_.window_seconds;
}

void LoginThrottle::Add(Failures& failures, std::size_t limit, std::int64_t now) const {
  failures.push_back(now);
  while (failures.size() > limit) failures.pop_front();
}

void LoginThrottle::MakeRoomForAPeer(std::int64_t now) {
  std::erase_if(peers_, [&](const auto& peer) { return now - peer.second.back() >= limits_.window_seconds; });
  if (peers_.size() < kMaxPeers) return;
  const auto stalest = std::min_element(peers_.begin(), peers_.end(), [](const auto& a, const auto& b) {
    return a.second.back() < b.second.back();
  });
  peers_.erase(stalest);
}

bool LoginThrottle::Trusts(const std::string& account, const std::string& peer) const {
  const auto found = trusted_.find(account);
  return found != trusted_.end() && std::find(found->second.begin(), found->second.end(), peer) != found->second.end();
}
