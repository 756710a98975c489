// Limits on failed logins, per peer and per account, and what a lock does not keep out.

#include <gtest/gtest.h>

#include "tests/service/service_fixture.h"

namespace {

constexpr const char* kRefused = "FALSE|账号或密码错误";
constexpr std::int64_t kWindow = 60;

class LoginLimitsTest : public ServiceFixture {
 protected:
  void Limit(std::size_t peer_failures, std::size_t account_failures) {
    ServiceOptions options;
    options.login_limits = {peer_failures, account_failures, kWindow};
    core_ = MakeCore(options);
  }
  // The reply to a whole login, nonce first, from peer.
  std::string LogIn(const std::string& peer, const std::string& user, const std::string& password) {
    peer_ = peer;
    return Login(SignedQuery(user, password, Nonce(user))).body;
  }
  void Fail(const std::string& peer, int times, const std::string& user = kUser) {
    for (int i = 0; i < times; ++i) ASSERT_EQ(LogIn(peer, user, "guess"), kRefused);
  }
  [[nodiscard]] bool Opens(const std::string& peer) { return LogIn(peer, kUser, kPassword).starts_with("TRUE|"); }
};

TEST_F(LoginLimitsTest, APeerPastItsFailuresIsRefusedWhateverItTriesUntilTheWindowHasPassed) {
  Limit(3, 100);
  Fail("192.0.2.1", 2);
  Fail("192.0.2.1", 1, "99999");  // unknown accounts count against the peer too
  EXPECT_EQ(LogIn("192.0.2.1", kUser, kPassword), kRefused);
  EXPECT_TRUE(Opens("192.0.2.2"));
  now_ += kWindow - 1;
  EXPECT_EQ(LogIn("192.0.2.1", kUser, kPassword), kRefused);
  now_ += 1;
  EXPECT_TRUE(Opens("192.0.2.1"));
}

TEST_F(LoginLimitsTest, AnAccountPastItsFailuresIsRefusedToNewPeersButNotToThePeersItLoggedInFrom) {
  Limit(100, 3);
  ASSERT_TRUE(Opens("192.0.2.1"));  // the owner's usual place
  Fail("198.51.100.1", 2);
  Fail("198.51.100.2", 1);
  EXPECT_EQ(LogIn("203.0.113.5", kUser, kPassword), kRefused);
  EXPECT_TRUE(Opens("192.0.2.1"));
  // The other account is not locked.
  EXPECT_TRUE(LogIn("203.0.113.5", "号码", "密码").starts_with("TRUE|"));
}

// Guesses that the lock refuses do not count, or guessing on would keep the lock for ever.
TEST_F(LoginLimitsTest, RefusedGuessesDoNotLengthenTheLock) {
  Limit(100, 3);
  Fail("198.51.100.1", 3);
  now_ += kWindow / 2;
  Fail("198.51.100.1", 5);
  EXPECT_EQ(LogIn("203.0.113.5", kUser, kPassword), kRefused);
  now_ += kWindow / 2;
  EXPECT_TRUE(Opens("203.0.113.5"));
}

TEST_F(LoginLimitsTest, TheDefaultsLetAFewTyposThroughAndStopAThousandGuesses) {
  const LoginLimits defaults;
  Fail("192.0.2.1", static_cast<int>(defaults.account_failures) - 1);
  EXPECT_TRUE(Opens("192.0.2.2"));
  int opened = 0;
  for (int i = 0; i < 1000; ++i) {
    opened += LogIn("198.51.100.1", kUser, i == 999 ? kPassword : "guess").starts_with("TRUE|");
  }
  EXPECT_EQ(opened, 0);
}

}  // namespace
