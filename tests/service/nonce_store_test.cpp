// Nonces: one login each, within five minutes, for the user they were issued to.

#include <gtest/gtest.h>

#include <set>

#include "tools/service/nonce_store.h"
#include "tests/support/case_name.h"

namespace {

constexpr std::int64_t kIssued = 1'800'000'000;
constexpr const char* kPeer = "192.0.2.1";
using Verdict = NonceStore::Verdict;

TEST(NonceStore, ANonceIsGoodOnceForItsUser) {
  NonceStore store;
  const std::string nonce = store.Issue("10001", kPeer, kIssued).value();
  EXPECT_EQ(nonce.size(), 32u);
  EXPECT_EQ(store.Spend("10001", nonce, kIssued + 1), Verdict::vFresh);
  EXPECT_EQ(store.Spend("10001", nonce, kIssued + 2), Verdict::vSpent);
}

struct AgeCase {
  std::int64_t age;
  Verdict verdict;
};

void PrintTo(const AgeCase& c, std::ostream* out) { *out << "age " << c.age; }

class NonceAge : public ::testing::TestWithParam<AgeCase> {};

TEST_P(NonceAge, ExpiresAfterFiveMinutes) {
  NonceStore store;
  const std::string nonce = store.Issue("10001", kPeer, kIssued).value();
  EXPECT_EQ(store.Spend("10001", nonce, kIssued + GetParam().age), GetParam().verdict);
}

INSTANTIATE_TEST_SUITE_P(Ages, NonceAge,
                         ::testing::Values(AgeCase{0, Verdict::vFresh}, AgeCase{300, Verdict::vFresh},
                                           AgeCase{301, Verdict::vExpired}, AgeCase{-1, Verdict::vExpired}),
    [](const ::testing::TestParamInfo<AgeCase>& param_info) {
                           return param_info.param.age < 0 ? "MinusSeconds" + std::to_string(-param_info.param.age)
                                                     : "Seconds" + std::to_string(param_info.param.age);
                         });

TEST(NonceStore, ANonceNamedForAnotherUserIsSpentAllTheSame) {
  NonceStore store;
  const std::string nonce = store.Issue("10001", kPeer, kIssued).value();
  EXPECT_EQ(store.Spend("10002", nonce, kIssued), Verdict::vOtherUser);
  EXPECT_EQ(store.Spend("10001", nonce, kIssued), Verdict::vSpent);
}

TEST(NonceStore, NoncesNeverIssuedAreUnknown) {
  NonceStore store;
  (void)store.Issue("10001", kPeer, kIssued).value();
  EXPECT_EQ(store.Spend("10001", "", kIssued), Verdict::vUnknown);
  EXPECT_EQ(store.Spend("10001", "0123456789abcdef0123456789abcdef", kIssued), Verdict::vUnknown);
}

TEST(NonceStore, ExpiredNoncesAreForgottenWhenTheNextIsIssued) {
  NonceStore store;
  const std::string old = store.Issue("10001", kPeer, kIssued).value();
  (void)store.Issue("10001", kPeer, kIssued + 301);
  EXPECT_EQ(store.Size(), 1u);
  EXPECT_EQ(store.Spend("10001", old, kIssued + 301), Verdict::vUnknown);
}

// Issues nonces for other users from peer until the store refuses; returns how many it issued.
std::size_t Flood(NonceStore& store, const std::string& peer, std::size_t most = NonceStore::kCapacity) {
  std::size_t issued = 0;
  while (issued < most && store.Issue("flood" + std::to_string(issued), peer, kIssued)) ++issued;
  return issued;
}

struct FloodCase {
  const char* name;
  const char* flooding_peer;
};

void PrintTo(const FloodCase& c, std::ostream* out) { *out << c.name; }

class NonceFlood : public ::testing::TestWithParam<FloodCase> {};

// A peer's nonces are bounded, and the requests past its bound are refused: a waiting nonce
// is never taken back to make room, whoever floods.
TEST_P(NonceFlood, RefusesThePeerPastItsBoundAndKeepsTheWaitingNonce) {
  NonceStore store;
  const std::string waiting = store.Issue("10001", kPeer, kIssued).value();
  const bool own_peer = std::string(GetParam().flooding_peer) == kPeer;
  EXPECT_EQ(Flood(store, GetParam().flooding_peer), NonceStore::kPerPeer - (own_peer ? 1 : 0));
  EXPECT_FALSE(store.Issue("10001", GetParam().flooding_peer, kIssued + 1).has_value());
  EXPECT_EQ(store.Spend("10001", waiting, kIssued + 2), Verdict::vFresh);
  // The user's peer gets nonces again as its own are spent.
  EXPECT_TRUE(store.Issue("10001", kPeer, kIssued + 3).has_value());
}

INSTANTIATE_TEST_SUITE_P(Cases, NonceFlood,
                         ::testing::Values(FloodCase{"FromAnotherPeer", "198.51.100.7"},
                                           FloodCase{"FromTheUsersOwnPeer", kPeer}),
                         ByCaseName());

TEST(NonceStore, AFloodFromManyPeersFillsTheStoreAndTakesNoWaitingNonce) {
  NonceStore store;
  const std::string waiting = store.Issue("10001", kPeer, kIssued).value();
  std::size_t issued = 1;
  // Enough peers to fill the store twice over, if nothing bounded it.
  for (std::size_t peer = 0; peer < 2 * NonceStore::kCapacity / NonceStore::kPerPeer; ++peer) {
    issued += Flood(store, "peer" + std::to_string(peer), NonceStore::kPerPeer + 1);
  }
  EXPECT_EQ(issued, NonceStore::kCapacity);
  EXPECT_EQ(store.Size(), NonceStore::kCapacity);
  EXPECT_FALSE(store.Issue("10002", "203.0.113.9", kIssued).has_value());
  EXPECT_EQ(store.Spend("10001", waiting, kIssued + 1), Verdict::vFresh);
  // The spent nonce gives way to the next request, and the store stays within its bound.
  EXPECT_TRUE(store.Issue("10002", "203.0.113.9", kIssued + 1).has_value());
  EXPECT_EQ(store.Size(), NonceStore::kCapacity);
  // Once the flood's nonces have expired, nonces are issued again.
  EXPECT_TRUE(store.Issue("10002", "203.0.113.9", kIssued + NonceStore::kLifetimeSeconds + 1).has_value());
}

TEST(NonceStore, NoncesAreDistinct) {
  NonceStore store;
  std::set<std::string> seen;
  for (int peer = 0; peer < 100; ++peer) {
    for (std::size_t i = 0; i < NonceStore::kPerPeer; ++i) {
      seen.insert(store.Issue("10001", std::to_string(peer), kIssued).value());
    }
  }
  EXPECT_EQ(seen.size(), 100 * NonceStore::kPerPeer);
}

}  // namespace
