/*
 * Checks the address the store button opens: how query values are encoded, which texts pass as a
 * host, and what the button does when pressed in the headless game. Each button test sets or
 * clears the host variable first, then calls the shared helper, which launches the game, taps,
 * holds and returns the addresses a listener has gathered. The variable belongs to the whole
 * process, so it must be set before the launch and cleared after the test.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Log.h"
#include "shell/MenuButtons.h"
#include "shell/StoreLink.h"
#include "support/GameTest.h"

namespace lg {
namespace {

TEST(StoreLinkTest, QueryValuesArePercentEncoded) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Encoding works byte by byte: the two UTF-8 bytes c3 a9 of one letter give %C3%A9. A space
    // becomes %20, and a plus sign itself becomes %2B.
    for (Case c : {Case{"com.bramblokids.lettergarden", "com.bramblokids.lettergarden"},
                   Case{"A-Z_a~z.0-9", "A-Z_a~z.0-9"}, Case{"a b", "a%20b"}, Case{"x&y=z", "x%26y%3Dz"},
                   Case{"/?#%+", "%2F%3F%23%25%2B"}, Case{"\xc3\xa9", "%C3%A9"}, Case{"", ""}})
        EXPECT_EQ(StoreLink::PercentEncode(c.text), c.encoded) << c.text;
}

TEST(StoreLinkTest, OnlyPlainHostNamesAreHosts) {
    for (const char* good : {"play.google.com", "localhost", "store.example.org:8080", "10.0.0.2", "a-b.c"})
        EXPECT_TRUE(StoreLink::IsHostName(good)) << good;
    // A path, query, user part or scheme would change the address the host is put into. A port may
    // be left out, but after a colon it must be a number no higher than 65535, so 99999 fails.
    for (const char* bad : {"", "evil.com/path", "host?x=1", "user@host", "host:", "host:99999", "host:8a",
                            "-host", "host.", "ho st", "https://play.google.com"})
        EXPECT_FALSE(StoreLink::IsHostName(bad)) << bad;
}

// The store button opens the game's page; its host comes from the environment when it names one.
class StoreButtonTest : public GameTest {
  protected:
    ~StoreButtonTest() override { unsetenv(StoreLink::hostVariable); }
    std::vector<std::string> OpenedAfterTappingStore() {
        // The listener fills the member, so presses made after this method returns are recorded
        // too; the returned list is a copy taken at that moment.
        GetWorld().AddListener([this](const std::string& kind, const std::string& text) {
            if (kind == "open") opened.push_back(text);
        });
        Launch();
        Game().Advance(1.6);
        // A tap opens nothing; a grown-up's press held while the ring fills opens the page.
        Game().Tap(Game().Find("Store"));
        Game().Advance(0.5);
        EXPECT_TRUE(opened.empty());
        // Taken after the tap, so that only the sounds of the held press are compared.
        double pressed = Game().Now();
        Hold(Game().Find("Store"));
        EXPECT_EQ(Game().PlayedSince(pressed), (std::vector<std::string>{"sfx/press", "click"}));
        return opened;
    }
    std::vector<std::string> opened;
};

TEST_F(StoreButtonTest, OpensTheGamesPageOnTheDefaultStore) {
    unsetenv(StoreLink::hostVariable);
    EXPECT_EQ(OpenedAfterTappingStore(),
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.bramblokids.lettergarden"});
}

TEST_F(StoreButtonTest, HostComesFromTheEnvironment) {
    setenv(StoreLink::hostVariable, "store.example.org:8080", 1);
    EXPECT_EQ(OpenedAfterTappingStore(),
              std::vector<std::string>{
                  "https://store.example.org:8080/store/apps/details?id=com.bramblokids.lettergarden"});
}

// A press held again while the page comes up opens no second page; once it is up, one opens it again.
TEST_F(StoreButtonTest, PressesWhileThePageComesUpOpenOnePage) {
    unsetenv(StoreLink::hostVariable);
    ASSERT_EQ(OpenedAfterTappingStore().size(), 1u);
    Hold(Game().Find("Store"));
    // Still one: this full hold began right after the first page was opened.
    EXPECT_EQ(opened.size(), 1u);
    Game().Advance(MenuButtons::storePressPause);
    Hold(Game().Find("Store"));
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(StoreButtonTest, AHostSettingThatIsNoHostFallsBackAndIsLogged) {
    setenv(StoreLink::hostVariable, "evil.example/phish?x=", 1);
    Log::Clear();
    EXPECT_EQ(OpenedAfterTappingStore(),
              std::vector<std::string>{
                  "https://play.google.com/store/apps/details?id=com.bramblokids.lettergarden"});
    bool logged = false;
    for (const std::string& line : Log::Lines())
        logged |= line.find(StoreLink::hostVariable) != std::string::npos;
    EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace lg
