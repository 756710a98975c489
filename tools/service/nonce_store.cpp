#include "tools/service/nonce_store.h"

#include <algorithm>

#include "tools/service/random_hex.h"

std::optional<std::string> NonceStore::Issue(const std::string& user, const std::string& peer, std::int64_t now) {
  Forget(now);
  const auto waiting = waiting_.find(peer);
  if (waiting != waiting_.end() && waiting->second >= kPerPeer) return std::nullopt;
  if (entries_.size() >= kCapacity && !ForgetOldestSpent()) return std::nullopt;
  std::string nonce;
  do {
    nonce = RandomHex(32);
  } while (entries_.contains(nonce));
  order_.push_back(entries_.emplace(nonce, Entry{user, peer, now, false}).first);
  ++waiting_[peer];
  return nonce;
}

NonceStore::Verdict NonceStore::Spend(const std::string& user, const std::string& nonce, std::int64_t now) {
  const auto found = entries_.find(nonce);
  if (found == entries_.end()) return Verdict::vUnknown;
  Entry& entry = found->second;
  if (entry.spent) return Verdict::vSpent;
  entry.spent = true;
  if (--waiting_[entry.peer] == 0) waiting_.erase(entry.peer);
  if (entry.user != user) return Verdict::vOtherUser;
  if (now - entry.issued > kLifetimeSeconds || now < entry.issued) return Verdict::vExpired;
  return Verdict::vFresh;
}

void NonceStore::Forget(std::int64_t now) {
  while (!order_.empty() && now - order_.front()->second.issued > kLifetimeSeconds) {
    Erase(order_.front());
    order_.pop_front();
  }
}

bool NonceStore::ForgetOldestSpent() {
  const auto spent = std::find_if(order_.begin(), order_.end(), [](Entries::iterator entry) { return entry->second.spent; });
  if (spent == order_.end()) return false;
  Erase(*spent);
  order_.erase(spent);
  return true;
}

void NonceStore::Erase(Entries::iterator entry) {
  if (!entry->second.spent && --waiting_[entry->second.peer] == 0) waiting_.erase(entry->second.peer);
  entries_.erase(entry);
}
