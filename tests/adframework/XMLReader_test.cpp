// The configuration reader against a real HTTP server on the loopback interface: the common
// file applied in full or up to its first bad item, transport failures, the promotion file
// and the promotion and more-games pictures.

#include "adframework/XMLReader.h"

#include <gtest/gtest.h>

#include <set>

#include "adframework/ExitPopUp.h"
#include "adframework/MenuAdPage.h"
#include "platform/ui/Image.h"
#include "FrameworkTestSupport.h"

namespace {

using fwtest::FrameworkRun;
using fwtest::LoopbackServer;
using fwtest::RunOptions;

// One literal text edit of the sample file: the first occurrence of from becomes to.
struct Replacement {
  std::string from, to;
};

// A common file that sets every item to something other than the defaults.
std::string CommonFile(const std::vector<Replacement>& changes = {}) {
  // Values differ from the defaults so that an item that was not applied stands out, such as a
  // delay of 45 against 30 or rating levels 3_7 against 2_5. The Unknown element must be skipped
  // by the reader, and it also marks the place where tests put a moregames element.
  std::string text = R"(<?xml version="1.0"?>
<GameData>
  <Debug IsOn="2"/>
  <Addelay Addelay="45" AdStartLvl="3"/>
  <Version Version="7"/>
  <PopUpLvls RateInLvls="3_7" ShareInLvls="4_12" GiftInLvls="4" GiftCoins="100"/>
  <WatchToUnlockPop LCCount="6_11" LFCount="4_8"/>
  <AdType RotationType="1_1" RotationRewardType="1_0" RotationBannerType="1_0" AdPriority="1_0_1"/>
  <AdIn pages="0_1_0_0_1_1" BannerAdPages="1_0_0_0_0_0_0_0_0_0_1_1" RwdAdBreak="1" AdsOn="1" MenuAdOn="1"/>
  <Unknown Something="1"/>
</GameData>
)";
  // Edits run in order, each on the result of the one before. A text that is not found fails the
  // test, so a misspelt edit cannot pass by quietly serving the unchanged file.
  for (auto& c : changes) {
    auto at = text.find(c.from);
    EXPECT_NE(at, std::string::npos) << c.from;
    if (at != std::string::npos) text.replace(at, c.from.size(), c.to);
  }
  return text;
}

// Frames enough for the files, the pictures and the more-games chain (each frame's downloads
// are settled before it runs), and short of the 3-second menu wait.
constexpr int kDownloadFrames = 30;

// A server together with run options that point at it. Tests declare it before the FrameworkRun,
// so the run is destroyed first and the server outlives every download the game starts.
struct Served {
  LoopbackServer server;
  // Builds the addresses from the port the server was given. A path the test never serves answers
  // 404, so a test about one file simply leaves the other absent.
  RunOptions Options(const std::string& commonPath = "/common.xml", const std::string& promoPath = "/promo.xml") {
    RunOptions o;
    o.configUrl = server.Url(commonPath);
    o.promoUrl = server.Url(promoPath);
    return o;
  }
};

TEST(XMLReaderTest, GoodCommonFileIsAppliedInFull) {
  Served s;
  s.server.Serve("/common.xml", CommonFile());
  FrameworkRun run(s.Options());
  ASSERT_TRUE(run.booted);
  run.Frames(kDownloadFrames);

  EXPECT_TRUE(run.reader().IsXmlDataLoaded);
  // Fields are compared as text, in the form scenario checks read them, with lists joined by
  // underscores. LastAdShownTime is derived rather than read from the file: it is the delay
  // negated, so 45 gives -45.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"AdDelay", "45"},
      {"LastAdShownTime", "-45"},
      {"AdStartFromlvl", "3"},
      {"CurrentVersion", "7"},
      {"RatingPopInLevels", "3_7"},
      {"SharingPopInLevels", "4_12"},
      {"GiftPopInLevels", "4"},
      {"WatchToUnlockPopList_LC", "6_11"},
      {"WatchToUnlockPopList_LF", "4_8"},
      {"RotationAdsList", "1_1"},
      {"RotationVideoAdsList", "1_0"},
      {"RotationBannerAdsList", "1_0"},
      {"AdPriorityList", "1_0_1"},
      // Actions 6 to 8 keep their state; the banner list's extra values are ignored.
      {"M_Ad_ButtonAction", "0_1_0_0_1_1_0_0_0"},
      {"M_Ad_BannerAtPage", "1_0_0_0_0_0_0_0_0_0"},
      {"IsRwdAdBreakEnabled", "1"},
      {"IsAdsOn", "1"},
      {"IsMenuAdOn", "1"},
      {"IsDebugOn", "2"},
  };
  for (auto& [field, value] : expected) EXPECT_EQ(FrameworkRun::Field(field), value) << field;
  EXPECT_FALSE(kb::Log::Enabled()) << "only 1 switches the log output on";

  // 20 gift amounts, each 100 plus 100 times a draw from 1 to 9.
  const auto& coins = run.config().GiftBoxCoinsList;
  // The file gives only the base amount; the reader fills the list itself.
  ASSERT_EQ(coins.size(), 20u);
  std::set<int> seen;
  for (int c : coins) {
    // A draw of 1 gives 200 and a draw of 9 gives 1000, so only whole hundreds between them can
    // appear.
    EXPECT_TRUE(c >= 200 && c <= 1000 && c % 100 == 0) << c;
    seen.insert(c);
  }
  // Twenty even draws from nine values agree with a chance of one in nine to the power of
  // nineteen, so this check does not fail by luck.
  EXPECT_GT(seen.size(), 1u) << "every amount the same: the draw is not random";
  // The rotation lists were handed to the controller's preferences and the indices rebuilt.
  EXPECT_EQ(run.manager().AdIndexAtRAdsList, 0);
  EXPECT_EQ(run.manager().AdIndexAtVideoRAdsList, 0);
  EXPECT_EQ(run.manager().AdIndexAtBannerAdsList, 0);
}

TEST(XMLReaderTest, DebugOneSwitchesTheLogOutputOn) {
  Served s;
  s.server.Serve("/common.xml", CommonFile({{R"(IsOn="2")", R"(IsOn="1")"}}));
  FrameworkRun run(s.Options());
  // Must come before the first frame: the game has booted, but the downloaded file has not been
  // applied yet.
  EXPECT_FALSE(kb::Log::Enabled()) << "the manager starts from the record's debug switch, 0";
  run.Frames(kDownloadFrames);
  EXPECT_TRUE(kb::Log::Enabled());
}

TEST(XMLReaderTest, ExtremeDelayIsTakenWithoutOverflow) {
  Served s;
  // The lowest int is chosen because its negation does not fit an int, and the last-shown time is
  // computed by negating the delay.
  s.server.Serve("/common.xml", CommonFile({{R"(Addelay="45")", R"(Addelay="-2147483648")"}}));
  FrameworkRun run(s.Options());
  run.Frames(kDownloadFrames);
  EXPECT_TRUE(run.reader().IsXmlDataLoaded);
  // Written as a subtraction because 2147483648 is too large for an int literal, so the minus sign
  // would be applied to a wider type.
  EXPECT_EQ(run.config().AdDelay, -2147483647 - 1);
  // Two to the power of 31 is exact in a float, so the negation has to happen in floating point to
  // give this positive value.
  EXPECT_FLOAT_EQ(run.config().LastAdShownTime, 2147483648.f);
}

TEST(XMLReaderTest, AdStartLvlAbsentMeansZeroAndAnEqualVersionIsApplied) {
  Served s;
  // Version 0 equals the version the record starts with, which must not be taken as a reason to
  // skip the file.
  s.server.Serve("/common.xml", CommonFile({{R"( AdStartLvl="3")", ""}, {R"(Version="7")", R"(Version="0")"}}));
  FrameworkRun run(s.Options());
  // Planted after the boot and before the file arrives. The default is 0 as well, so without the 5
  // the test could not tell an absent attribute from one that was never handled.
  run.config().AdStartFromlvl = 5;
  run.Frames(kDownloadFrames);
  // This carries the version half of the test, since CurrentVersion reads "0" whether or not the
  // file was applied.
  EXPECT_TRUE(run.reader().IsXmlDataLoaded);
  EXPECT_EQ(run.config().AdStartFromlvl, 0);
  EXPECT_EQ(run.config().CurrentVersion, "0");
}

// Each stop rule: the items before the bad one keep their new values, the later ones keep
// theirs, the reader does not count the file as loaded, and the log names the element and the
// attribute it stopped at, with what is wrong there.
struct StopCase {
  const char* name;
  std::vector<Replacement> change;
  // Record fields and the text each must read after the stop, taken from both sides of the bad
  // item.
  std::vector<std::pair<std::string, std::string>> fields;
  // The end of the log line, after the fixed prefix that the test adds.
  std::string reason;
};

// Needs no shared state; each case builds its own server and game.
class XMLReaderStopTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(XMLReaderStopTest, KeepsEarlierItemsAndStaysNotLoaded) {
  Served s;
  s.server.Serve("/common.xml", CommonFile(GetParam().change));
  FrameworkRun run(s.Options());
  run.Frames(kDownloadFrames);
  EXPECT_FALSE(run.reader().IsXmlDataLoaded);
  for (auto& [field, value] : GetParam().fields) EXPECT_EQ(FrameworkRun::Field(field), value) << field;
  // Prefix and reason are searched as one text, so the right reason in some other message does not
  // count.
  EXPECT_TRUE(kb::Log::HistoryContains("common configuration stopped at a bad item: " + GetParam().reason))
      << GetParam().reason;
}

// The cases show that the reading order is the reader's own, not the file's: Addelay, Version,
// PopUpLvls, WatchToUnlockPop, AdType, AdIn, Debug, moregames. Debug stands first in the file, yet
// a bad Debug value finds IsMenuAdOn already set. A list is taken whole or not at all: "3_x"
// leaves 2_5 although 3 is readable. Attributes of one element are applied one by one, so
// GiftInLvls stays when GiftCoins is bad. 2147483600 fits an int but is only 47 below its limit,
// so adding even 100 would overflow.
INSTANTIATE_TEST_SUITE_P(
    StopRules, XMLReaderStopTest,
    ::testing::Values(
        StopCase{"MissingAddelay", {{R"(Addelay="45" )", ""}}, {{"AdDelay", "30"}, {"AdStartFromlvl", "0"}, {"CurrentVersion", "0"}},
                 "\"Addelay\" attribute \"Addelay\" is missing"},
        StopCase{"BadAdStartLvl", {{R"(AdStartLvl="3")", R"(AdStartLvl="3x")"}}, {{"AdDelay", "45"}, {"CurrentVersion", "0"}},
                 "\"Addelay\" attribute \"AdStartLvl\": \"3x\" is not a whole number"},
        StopCase{"MissingVersionElement",
                 {{R"(<Version Version="7"/>)", ""}},
                 {{"AdDelay", "45"}, {"AdStartFromlvl", "3"}, {"CurrentVersion", "0"}, {"RatingPopInLevels", "2_5"}},
                 "element \"Version\" is missing"},
        StopCase{"NonIntegerRatePiece",
                 {{"3_7", "3_x"}},
                 {{"CurrentVersion", "7"}, {"RatingPopInLevels", "2_5"}, {"SharingPopInLevels", "50"}},
                 "\"PopUpLvls\" attribute \"RateInLvls\": piece \"x\" of \"3_x\" is not a whole number"},
        StopCase{"EmptySharePiece",
                 {{"4_12", "4_"}},
                 {{"RatingPopInLevels", "3_7"}, {"SharingPopInLevels", "50"}, {"GiftPopInLevels", ""}},
                 "\"PopUpLvls\" attribute \"ShareInLvls\": piece \"\" of \"4_\" is not a whole number"},
        StopCase{"GiftLevelsWithoutCoins",
                 {{R"( GiftCoins="100")", ""}},
                 {{"SharingPopInLevels", "4_12"}, {"GiftPopInLevels", "4"}, {"GiftBoxCoinsList", ""},
                  {"WatchToUnlockPopList_LC", ""}},
                 "\"PopUpLvls\" attribute \"GiftCoins\" is missing"},
        StopCase{"GiftCoinsThatWouldOverflow",
                 {{R"(GiftCoins="100")", R"(GiftCoins="2147483600")"}},
                 {{"GiftPopInLevels", "4"}, {"GiftBoxCoinsList", ""}, {"WatchToUnlockPopList_LC", ""}},
                 "\"PopUpLvls\" attribute \"GiftCoins\": 2147483600 is out of range"},
        StopCase{"FractionInWatchToUnlock",
                 {{"4_8", "4.5"}},
                 {{"WatchToUnlockPopList_LC", "6_11"}, {"WatchToUnlockPopList_LF", ""}, {"RotationAdsList", "1"}},
                 "\"WatchToUnlockPop\" attribute \"LFCount\": piece \"4.5\" of \"4.5\" is not a whole number"},
        StopCase{"MissingAdPriority",
                 {{R"( AdPriority="1_0_1")", ""}},
                 {{"RotationBannerAdsList", "1_0"}, {"AdPriorityList", "1_1_1"}, {"M_Ad_ButtonAction", "0_0_0_0_1_1_0_0_0"}},
                 "\"AdType\" attribute \"AdPriority\" is missing"},
        StopCase{"MissingAdIn",
                 {{R"(<AdIn pages="0_1_0_0_1_1" BannerAdPages="1_0_0_0_0_0_0_0_0_0_1_1" RwdAdBreak="1" AdsOn="1" MenuAdOn="1"/>)", ""}},
                 {{"AdPriorityList", "1_0_1"}, {"M_Ad_ButtonAction", "0_0_0_0_1_1_0_0_0"}, {"IsDebugOn", "0"}},
                 "element \"AdIn\" is missing"},
        StopCase{"MissingMenuAdOn",
                 {{R"( MenuAdOn="1")", ""}},
                 {{"M_Ad_ButtonAction", "0_1_0_0_1_1_0_0_0"}, {"IsRwdAdBreakEnabled", "1"}, {"IsAdsOn", "1"}, {"IsDebugOn", "0"}},
                 "\"AdIn\" attribute \"MenuAdOn\" is missing"},
        StopCase{"WordForDebug", {{R"(IsOn="2")", R"(IsOn="two")"}}, {{"IsMenuAdOn", "1"}, {"IsRwdAdBreakEnabled", "1"}, {"IsDebugOn", "0"}},
                 "\"Debug\" attribute \"IsOn\": \"two\" is not a whole number"},
        StopCase{"BadMoreGamesSwitch",
                 {{R"(<Unknown Something="1"/>)", R"(<moregames IsMgOn="yes" mgImgLink1="http://127.0.0.1:9/a.bmp"/>)"}},
                 {{"IsDebugOn", "2"}, {"MgImgLinkList", "[]"}},
                 "\"moregames\" attribute \"IsMgOn\": \"yes\" is not a whole number"}),
    [](const auto& info) { return std::string(info.param.name); });

// A body that is not the common file, or no body at all: nothing is applied.
struct TransportCase {
  const char* name;
  std::string body;
  int status;
  // Tells the two kinds of failure apart: "exception ex=" for a body that arrived but could not be
  // parsed, "common configuration not loaded=" for a download that was refused.
  const char* logged;
};

class XMLReaderTransportTest : public ::testing::TestWithParam<TransportCase> {};

TEST_P(XMLReaderTransportTest, NothingIsAppliedAndTheGameGoesOn) {
  Served s;
  s.server.Serve("/common.xml", GetParam().body, GetParam().status);
  FrameworkRun run(s.Options());
  run.Frames(kDownloadFrames);
  // Exactly one request: the failure is not followed by another try within these frames.
  EXPECT_EQ(s.server.Hits("/common.xml"), 1);
  EXPECT_FALSE(run.reader().IsXmlDataLoaded);
  // The defaults. The complete sample would have set 45, 7 and 3_7, so anything taken from a
  // refused body shows here.
  EXPECT_EQ(run.config().AdDelay, 30);
  EXPECT_EQ(run.config().CurrentVersion, "0");
  EXPECT_EQ(FrameworkRun::Field("RatingPopInLevels"), "2_5");
  EXPECT_TRUE(kb::Log::HistoryContains(GetParam().logged));
  // The menu still opens after the boot's wait.
  run.RunFor(4);
  // A failed configuration must not keep the player on the boot scene.
  EXPECT_EQ(run.Scene(), "MenuScene");
}

// Valid XML past the 1 MiB cap: only the cap can refuse it.
std::string OverTheCap() {
  // The filler alone is 1024 * 1024 bytes, so the sample around it takes the body over the limit.
  // It sits in an XML comment before the closing tag, which keeps the document well formed and its
  // items unchanged.
  std::string text = CommonFile();
  text.insert(text.find("</GameData>"), "<!--" + std::string(1024 * 1024, 'x') + "-->");
  return text;
}

// Unparsable has a good Addelay before the break, and the delay must still be 30: the whole text
// is parsed before any item is applied. The 404 and 500 cases send the complete good file, so the
// status alone has to rule it out.
INSTANTIATE_TEST_SUITE_P(
    Failures, XMLReaderTransportTest,
    ::testing::Values(TransportCase{"Unparsable", R"(<GameData><Addelay Addelay="45"/><Version)", 200, "exception ex="},
                      TransportCase{"NotXmlAtAll", "{\"Addelay\": 45}", 200, "exception ex="},
                      TransportCase{"NotFound", CommonFile(), 404, "common configuration not loaded="},
                      TransportCase{"ServerError", CommonFile(), 500, "common configuration not loaded="},
                      TransportCase{"OverTheCap", OverTheCap(), 200, "common configuration not loaded="}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XMLReaderTest, StalledServerHoldsNothingUp) {
  Served s;
  // Both the common and the promotion file hang, so neither download can stand in for the other.
  FrameworkRun run(s.Options("/stall", "/stall"));
  // No settling: the host never answers, and the frames must go on regardless.
  run.RunFor(4, /*settle=*/false);
  EXPECT_EQ(run.Scene(), "MenuScene");
  EXPECT_FALSE(run.reader().IsXmlDataLoaded);
  EXPECT_EQ(run.config().AdDelay, 30);
  EXPECT_TRUE(run.manager().MenuAdTexture.empty());
  // Shows that the menu opened while the downloads were still running, not because they had failed
  // and ended.
  EXPECT_GT(kb::WebClient::Main().ActiveCount(), 0u) << "both files are still being waited for";
}

// The files are on offer and the addresses are right, so the absence of requests comes from the
// reachability answer alone.
TEST(XMLReaderTest, OfflineStartUsesTheDefaultsAndFetchesNothing) {
  Served s;
  s.server.Serve("/common.xml", CommonFile());
  RunOptions options = s.Options();
  options.online = false;
  FrameworkRun run(options);
  // Checked before any frame: with no network the defaults count as the loaded configuration from
  // the boot on.
  EXPECT_TRUE(run.reader().IsXmlDataLoaded);
  run.Frames(kDownloadFrames);
  // Counts requests to every path, which covers the promotion file and the pictures too.
  EXPECT_EQ(s.server.TotalHits(), 0);
  EXPECT_TRUE(kb::Log::HistoryContains("Network Issue while Loading ALL XML"));
  EXPECT_TRUE(kb::Log::HistoryContains("Network Issue while Loading ALL XML 2"));
  // The record's own values, untouched by the served file, which would have changed each of these
  // lists.
  EXPECT_EQ(FrameworkRun::Field("M_Ad_ButtonAction"), "0_0_0_0_1_1_0_0_0");
  EXPECT_EQ(FrameworkRun::Field("M_Ad_BannerAtPage"), "0_0_0_0_0_0_1_0_0_0");
  EXPECT_EQ(FrameworkRun::Field("RatingPopInLevels"), "2_5");
  EXPECT_EQ(FrameworkRun::Field("SharingPopInLevels"), "50");
  EXPECT_EQ(run.manager().AdIndexAtRAdsList, 0);
}

TEST(XMLReaderTest, MenuAdOnZeroOpensTheMenuWithoutTheWait) {
  // Either switch alone is enough to drop the wait, so each is turned off while the other stays
  // on.
  for (const char* change : {R"(MenuAdOn="0")", R"(AdsOn="0")"}) {
    SCOPED_TRACE(change);
    Served s;
    // Finds the attribute to edit from the wanted result: a change that begins with "Menu"
    // replaces MenuAdOn, the other one AdsOn.
    std::string from = std::string(change).find("Menu") == 0 ? R"(MenuAdOn="1")" : R"(AdsOn="1")";
    s.server.Serve("/common.xml", CommonFile({{from, change}}));
    FrameworkRun run(s.Options());
    // Far short of the three-second menu wait, so the menu can be open by now only if the wait was
    // skipped.
    run.Frames(20);  // a third of a second
    EXPECT_TRUE(run.reader().IsXmlDataLoaded);
    EXPECT_EQ(run.Scene(), "MenuScene");
  }
}

// --- the promotion file ----------------------------------------------------------------

std::string PromotionFile(const LoopbackServer& server, bool withOwnEntry) {
  // The game's own entry is an element named after its package identifier. It has a menu picture
  // but no exit picture, and it comes first in the file.
  std::string own = withOwnEntry ? "<com.example.kerbside mimg=\"" + server.Url("/own-menu.bmp") +
                                       "\" linkto=\"market://details?id=own\"/>"
                                 : "";
  // Only Landscape names an exit picture. Each entry has its own picture and link, so the values
  // in the record tell which entry was chosen.
  return "<games>" + own + "<Landscape mimg=\"" + server.Url("/land-menu.bmp") +
         "\" linkto=\"market://details?id=land\" Eimg=\"" + server.Url("/land-exit.bmp") +
         "\" Elinkto=\"market://details?id=land-exit\"/><Portrait mimg=\"" + server.Url("/port-menu.bmp") +
         "\" linkto=\"market://details?id=port\"/></games>";
}

// The first two switches are the input, the rest is the expected outcome. exitPicture says whether
// the chosen entry names an exit picture.
struct PromotionCase {
  const char* name;
  bool ownEntry;
  bool landscape;
  const char* menuPicture;
  const char* menuLink;
  bool exitPicture;
};

class PromotionTest : public ::testing::TestWithParam<PromotionCase> {};

TEST_P(PromotionTest, EntryByPackageIdentifierThenOrientation) {
  const PromotionCase& c = GetParam();
  Served s;
  s.server.Serve("/promo.xml", PromotionFile(s.server, c.ownEntry));
  // Every picture is served, including those that should not be chosen. A wrong choice would load
  // normally and is caught by the addresses and links, not by a missing file.
  for (const char* path : {"/own-menu.bmp", "/land-menu.bmp", "/land-exit.bmp", "/port-menu.bmp"})
    s.server.Serve(path, fwtest::Picture());
  RunOptions options = s.Options();
  // The two build settings the choice depends on: the identifier to look for and the orientation
  // to fall back on.
  options.settings = {{"packageIdentifier", "com.example.kerbside"}, {"landscape", c.landscape ? "true" : "false"}};
  FrameworkRun run(options);
  run.Frames(kDownloadFrames);

  EXPECT_EQ(run.config().MenuAdImgLink, s.server.Url(c.menuPicture));
  EXPECT_EQ(run.config().MenuAdLinkTo, c.menuLink);
  EXPECT_EQ(s.server.Hits(c.menuPicture), 1);
  // Has to hold before the sprite is compared, because two empty names would also be equal.
  ASSERT_FALSE(run.manager().MenuAdTexture.empty());
  ASSERT_TRUE(MenuAdPage::instance && MenuAdPage::instance->MenuAdImg);
  EXPECT_EQ(MenuAdPage::instance->MenuAdImg->sprite, run.manager().MenuAdTexture);
  // Both ways are checked: an entry with no exit picture must leave the address and the texture
  // empty.
  EXPECT_EQ(run.config().ExitAdImgLink.empty(), !c.exitPicture);
  EXPECT_EQ(run.manager().ExitAdTexture.empty(), !c.exitPicture);
  if (c.exitPicture) {
    EXPECT_EQ(run.config().ExitAdLinkTo, "market://details?id=land-exit");
    ASSERT_TRUE(ExitPopUp::instance && ExitPopUp::instance->ExitAdImg_L);
    EXPECT_EQ(ExitPopUp::instance->ExitAdImg_L->sprite, run.manager().ExitAdTexture);
  }
}

// The own entry wins in both orientations, and in landscape it does not borrow the exit picture of
// the Landscape entry: an entry is used on its own, never merged with another.
INSTANTIATE_TEST_SUITE_P(
    Entries, PromotionTest,
    ::testing::Values(PromotionCase{"OwnEntryLandscape", true, true, "/own-menu.bmp", "market://details?id=own", false},
                      PromotionCase{"OwnEntryPortrait", true, false, "/own-menu.bmp", "market://details?id=own", false},
                      PromotionCase{"Landscape", false, true, "/land-menu.bmp", "market://details?id=land", true},
                      PromotionCase{"Portrait", false, false, "/port-menu.bmp", "market://details?id=port", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XMLReaderTest, PromotionEntryWithoutItsLinkAppliesNothingAndFetchesNoPicture) {
  Served s;
  // Only linkto is left out. The exit picture and its link are complete, yet they must not be
  // applied either, because the entry is taken as a whole.
  s.server.Serve("/promo.xml", "<games><Landscape mimg=\"" + s.server.Url("/m.bmp") + "\" Eimg=\"" +
                                   s.server.Url("/e.bmp") + "\" Elinkto=\"x\"/></games>");
  FrameworkRun run(s.Options());
  run.Frames(kDownloadFrames);
  EXPECT_EQ(run.config().MenuAdImgLink, "");
  EXPECT_EQ(run.config().ExitAdImgLink, "");
  // Counts cannot be negative, so a sum of 0 means that neither picture was requested.
  EXPECT_EQ(s.server.Hits("/m.bmp") + s.server.Hits("/e.bmp"), 0);
  EXPECT_TRUE(kb::Log::HistoryContains("promotion file stopped at a bad item: \"Landscape\" attribute \"linkto\" is missing"));
}

TEST(XMLReaderTest, EmptyMenuPictureAddressAndBrokenPicturesStayAbsent) {
  Served s;
  // An empty mimg is present, unlike a missing attribute, so the entry is accepted and its link
  // applied; there is just no picture to fetch.
  s.server.Serve("/promo.xml", "<games><Landscape mimg=\"\" linkto=\"x\" Eimg=\"" + s.server.Url("/e.bmp") +
                                   "\" Elinkto=\"y\"/></games>");
  s.server.Serve("/e.bmp", "this is not a picture");
  FrameworkRun run(s.Options());
  run.Frames(kDownloadFrames);
  EXPECT_EQ(run.config().MenuAdLinkTo, "x");
  EXPECT_TRUE(run.manager().MenuAdTexture.empty());
  // The file was fetched, so the empty texture below comes from the failed decoding and not from a
  // skipped download.
  EXPECT_EQ(s.server.Hits("/e.bmp"), 1);
  EXPECT_TRUE(run.manager().ExitAdTexture.empty());
  EXPECT_TRUE(kb::Log::HistoryContains("LoadExitAd not loaded="));
}

TEST(XMLReaderTest, AMenuPictureWhoseFrameClaimsTooMuchIsRefusedBeforeDecoding) {
  // 35 bytes: a 1x1 screen holding one 65535x65535 frame.
  const std::string bomb("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\xFF\xFF\x00\x00\x00"
                         ",\x00\x00\x00\x00\xFF\xFF\xFF\xFF\x00\x02\x02\x44\x01\x00;",
                         35);
  Served s;
  // The entry names no exit picture, so the menu picture is the only one in play.
  s.server.Serve("/promo.xml", "<games><Landscape mimg=\"" + s.server.Url("/bomb.gif") + "\" linkto=\"x\"/></games>");
  s.server.Serve("/bomb.gif", bomb);
  FrameworkRun run(s.Options());
  run.Frames(kDownloadFrames);
  EXPECT_TRUE(run.manager().MenuAdTexture.empty());
  // At four bytes a pixel such a frame would need about 17 GB. The message has to name the claimed
  // size and the limit, which shows that the header was judged before memory was taken for the
  // pixels.
  EXPECT_TRUE(kb::Log::HistoryContains(
      "menuAd not loaded=GIF frame of 65535x65535 exceeds the limit of 4096x4096; refused before decoding"));
  // A refused picture costs only itself; the boot goes on to the menu.
  run.RunFor(4);
  EXPECT_EQ(run.Scene(), "MenuScene");
}

// --- more games ------------------------------------------------------------------------

struct MoreGamesCase {
  const char* name;
  std::vector<std::pair<int, const char*>> images;  // attribute number, picture path
  std::vector<int> links;                          // attribute numbers
  std::vector<const char*> expectImages;           // MgImgLinkList, as paths
  // Links that remain after pairing, which is never more than the number of images.
  int expectLinks;
  // Picture path and the exact number of requests it must have received, 0 included.
  std::vector<std::pair<const char*, int>> hits;
  std::vector<std::pair<int, int>> sameSlots;  // slots that share a picture
  std::vector<int> emptySlots;
};

class MoreGamesTest : public ::testing::TestWithParam<MoreGamesCase> {};

// Builds the moregames element from the case, lets the game fetch it, and then compares the
// address lists with the picture slots and the request counts.
TEST_P(MoreGamesTest, PairsImagesWithLinksAndFetchesEachAddressOnce) {
  const MoreGamesCase& c = GetParam();
  Served s;
  std::string element = "<moregames IsMgOn=\"1\"";
  // The number goes into the attribute name, so {4, "/c.bmp"} becomes mgImgLink4 with the server's
  // address for /c.bmp.
  for (auto& [n, path] : c.images) element += " mgImgLink" + std::to_string(n) + "=\"" + s.server.Url(path) + "\"";
  for (int k : c.links) element += " mgLinkto" + std::to_string(k) + "=\"market://details?id=g" + std::to_string(k) + "\"";
  element += "/>";
  // Takes the place of the Unknown element, so the rest of the file stays valid and the load can
  // complete.
  s.server.Serve("/common.xml", CommonFile({{R"(<Unknown Something="1"/>)", element}}));
  for (const char* path : {"/a.bmp", "/b.bmp", "/c.bmp"}) s.server.Serve(path, fwtest::Picture());
  FrameworkRun run(s.Options());
  run.Frames(kDownloadFrames);

  EXPECT_TRUE(run.reader().IsXmlDataLoaded);
  std::vector<std::string> expectImages;
  for (const char* p : c.expectImages) expectImages.push_back(s.server.Url(p));
  EXPECT_EQ(run.config().MgImgLinkList, expectImages);
  EXPECT_EQ(static_cast<int>(run.config().MgLinkToList.size()), c.expectLinks);
  // Links keep their order and are paired by position, so entry k of the list is the k-th link the
  // case supplied.
  for (int k = 0; k < c.expectLinks; ++k)
    EXPECT_EQ(run.config().MgLinkToList[k], "market://details?id=g" + std::to_string(c.links[k]));
  const auto& slots = run.manager().MgImgList;
  // One slot for every image address, even for those whose picture is never fetched. The index
  // checks below depend on this size.
  ASSERT_EQ(slots.size(), expectImages.size());
  for (auto& [path, n] : c.hits) EXPECT_EQ(s.server.Hits(path), n) << path;
  for (auto& [a, b] : c.sameSlots) {
    // Checked first, since two slots that both failed to load would also compare equal.
    EXPECT_FALSE(slots[a].empty());
    EXPECT_EQ(slots[a], slots[b]);
  }
  for (size_t i = 0; i < slots.size(); ++i) {
    // A slot the case does not list as empty must hold a picture, so a download that failed
    // unnoticed is caught here.
    bool shouldBeEmpty = std::find(c.emptySlots.begin(), c.emptySlots.end(), static_cast<int>(i)) != c.emptySlots.end();
    EXPECT_EQ(slots[i].empty(), shouldBeEmpty) << "slot " << i;
  }
}

// In GapsCloseUp the images are numbered 1, 2 and 4; the third is missing, so /c.bmp moves up to
// the third place and pairs with link g3. SharedAddress asks for /a.bmp once and uses the result
// in slots 0 and 1. In OnlyLinkedImagesAreFetched /b.bmp has no link: its address stays in the
// list, but it gets no request and slot 1 stays empty. A second link with a single image is
// dropped.
INSTANTIATE_TEST_SUITE_P(
    Lists, MoreGamesTest,
    ::testing::Values(
        MoreGamesCase{"GapsCloseUp", {{1, "/a.bmp"}, {2, "/b.bmp"}, {4, "/c.bmp"}}, {1, 2, 3},
                      {"/a.bmp", "/b.bmp", "/c.bmp"}, 3, {{"/a.bmp", 1}, {"/b.bmp", 1}, {"/c.bmp", 1}}, {}, {}},
        MoreGamesCase{"SharedAddress", {{1, "/a.bmp"}, {2, "/a.bmp"}, {3, "/b.bmp"}}, {1, 2, 3},
                      {"/a.bmp", "/a.bmp", "/b.bmp"}, 3, {{"/a.bmp", 1}, {"/b.bmp", 1}}, {{0, 1}}, {}},
        MoreGamesCase{"OnlyLinkedImagesAreFetched", {{1, "/a.bmp"}, {2, "/b.bmp"}}, {1},
                      {"/a.bmp", "/b.bmp"}, 1, {{"/a.bmp", 1}, {"/b.bmp", 0}}, {}, {1}},
        MoreGamesCase{"LinksBeyondTheImagesAreIgnored", {{1, "/a.bmp"}}, {1, 2}, {"/a.bmp"}, 1, {{"/a.bmp", 1}}, {}, {}},
        MoreGamesCase{"NoImages", {}, {1}, {}, 0, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(XMLReaderTest, MoreGamesSwitchedOffEmptiesTheLists) {
  Served s;
  // The element has no IsMgOn attribute, which counts as off rather than as a bad item, so the
  // file still loads in full and the image and link it names are ignored.
  s.server.Serve("/common.xml", CommonFile({{R"(<Unknown Something="1"/>)",
                                              R"(<moregames mgImgLink1="http://127.0.0.1:9/a.bmp" mgLinkto1="x"/>)"}}));
  FrameworkRun run(s.Options());
  // Planted before the file is applied, so that an empty list afterwards means it was cleared and
  // not merely never filled.
  run.config().MgImgLinkList = {"left over"};
  run.Frames(kDownloadFrames);
  EXPECT_TRUE(run.reader().IsXmlDataLoaded);
  EXPECT_TRUE(run.config().MgImgLinkList.empty());
  EXPECT_TRUE(run.config().MgLinkToList.empty());
  EXPECT_TRUE(run.manager().MgImgList.empty());
}

}  // namespace
