/*
 * Drives the share buttons with the process-wide sharer swapped for a lambda that records each
 * request and answers with `accept`, so a test can read what a button would send and can also play
 * a refusal. Buttons are used either by operation name through call(), as a scene would, or
 * directly. The sharer and the settings outlive a single test, so SetUp and TearDown swap and
 * restore them around each one.
 */
#include <gtest/gtest.h>

#include "game/props/share_buttons.h"
#include "game/props/share_service.h"
#include "platform/app/settings.h"
#include "props_fixture.h"

namespace game::test {
namespace {

class Share : public PropsTest {
 protected:
  void SetUp() override {
    PropsTest::SetUp();
    // setSharer returns the sharer it replaces, which TearDown puts back. The lambda holds `this`,
    // so it must not stay installed longer than the fixture lives.
    previous = share::setSharer([this](const share::Request& r) {
      sent.push_back(r);
      return accept;
    });
  }
  void TearDown() override {
    share::setSharer(previous);
    fo::services::setSettings({});
    PropsTest::TearDown();
  }
  share::Sharer previous;
  std::vector<share::Request> sent;
  bool accept = true;
};

const std::string kHostile = "it's \"great\" $(rm -rf ~) `id`; echo pwned\nsecond line | cat > /tmp/x";

TEST_F(Share, HostileTextReachesTheSystemAsOneUnchangedRequest) {
  fo::Object& o = make("ShareButtons");
  auto& app = o.addComponent<ShareApp>();
  app.subject = kHostile;
  app.body = kHostile + " body";
  auto& net = o.addComponent<ShareNetwork>();
  net.link = kHostile;
  net.subject = "not shared";
  // Both components answer the one call, hence 2, and their requests arrive in the order the
  // components were added.
  EXPECT_EQ(o.call("shareText"), 2);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].subject, kHostile);
  EXPECT_EQ(sent[0].text, kHostile + " body");
  EXPECT_EQ(sent[1].subject, "") << "the network button shares only its link";
  EXPECT_EQ(sent[1].text, kHostile);
}

TEST_F(Share, AppButtonSharesTheStorePageFromTheSettings) {
  fo::Object& plain = make("Default");
  EXPECT_EQ(plain.addComponent<ShareApp>().subject, "Let's play this amazing thrilling game!!");

  fo::services::Settings s;
  s.set("storePageUrl", "https://example.com/field-ops");
  fo::services::setSettings(s);
  fo::Object& o = make("ShareButton");
  o.addComponent<ShareApp>().shareText();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].text, "https://example.com/field-ops");
}

TEST_F(Share, ConfirmationShowsForTwoSecondsOnlyWhenTheSystemTookTheText) {
  fo::Object& o = make("ShareButton");
  auto& net = o.addComponent<ShareNetwork>();
  fo::Object& note = make("Copied");
  note.setActive(false);
  net.confirmation = &note;
  net.link = "https://example.com";

  accept = false;
  net.shareText();
  EXPECT_FALSE(note.activeSelf()) << "a refused share confirms nothing";
  accept = true;
  net.shareText();
  EXPECT_TRUE(note.activeSelf());
  seconds(1);
  net.shareText();
  // This is 2.5 s after the first accepted share but 1.5 s after the second, so without a restart
  // the note would be gone. The next 0.6 s make 2.1 s, past the limit.
  seconds(1.5f);
  EXPECT_TRUE(note.activeSelf()) << "the second share restarts the time";
  seconds(0.6f);
  EXPECT_FALSE(note.activeSelf());

  make("Plain").addComponent<ShareApp>().shareText();  // no confirmation set: shares all the same
  // One refused, two accepted and the plain one: a refused request has still reached the sharer.
  EXPECT_EQ(sent.size(), 4u);
}

TEST_F(Share, DefaultSharerLogsTheText) {
  share::setSharer({});
  std::vector<std::string> lines;
  auto sink = fo::log::setSink([&](fo::log::Level, std::string_view m) { lines.emplace_back(m); });
  EXPECT_TRUE(share::shareText({"Hi", "https://example.com"}));
  fo::log::setSink(sink);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("https://example.com"), std::string::npos);
}

}  // namespace
}  // namespace game::test
