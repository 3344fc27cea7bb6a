// Scenario commands of the ad network and analytics:
//   ads scripted|local|fill=F,latency=S,watch=S   choose the ad network (before `start`)
//   ad interstitial|rewarded|banner load-ok|load-fail|show-fail|reward|close
//   expect event NAME [COUNT]                       analytics events logged so far
//   social open-screen|close-screen                  the social SDK's own screen covers the game

#include <string>

#include "app/GameHost.h"
#include "app/ScenarioCommands.h"
#include "app/ServicesSetup.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalSocialSdk.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/services/Services.h"

namespace kb::app {

namespace {

// Leaves count untouched when it returns false. Nine digits at most keep the value at or below
// 999999999, which fits an int, so stoi cannot throw for range.
bool ParseCount(const std::string& text, int& count) {
  if (text.empty() || text.size() > 9) return false;
  // Checked by hand because stoi would also take a sign, leading spaces or trailing text.
  for (char c : text)
    if (c < '0' || c > '9') return false;
  count = std::stoi(text);
  return true;
}

}  // namespace

KB_SCENARIO_COMMAND(ads, "ads scripted|local|fill=F,latency=S,watch=S") {
  if (args.size() != 1) return ctx.Malformed("ads needs one network: scripted, local or fill=F,latency=S,watch=S");
  if (ctx.started()) return ctx.Malformed("ads must come before start");
  auto* system = ctx.host().engine().GetSystem<ServicesSystem>();
  if (!system) return ctx.Fail("this game has no services");
  // Works on a copy of the host's options: only the network choice changes for MakeAdNetwork, and
  // the host's own options stay as they were.
  HostOptions options = ctx.host().options();
  options.ads = args[0];
  system->SetAds(MakeAdNetwork(options));
  return true;
}

KB_SCENARIO_COMMAND(ad, "ad interstitial|rewarded|banner load-ok|load-fail|show-fail|reward|close") {
  if (args.size() != 2) return ctx.Malformed("ad needs a kind and an answer");
  AdFormat format;
  AdAnswer answer;
  // Both words are parsed before the started check, so a misspelt command is reported as malformed
  // whether or not the game runs.
  if (!ParseAdFormat(args[0], format)) return ctx.Malformed("unknown ad kind \"" + args[0] + "\"");
  if (!ParseAdAnswer(args[1], answer)) return ctx.Malformed("unknown ad answer \"" + args[1] + "\"");
  if (!ctx.RequireStarted()) return false;
  // The cast gives nullptr both for another kind of network and for none at all, so one check
  // covers both.
  auto* scripted = dynamic_cast<ScriptedAdNetwork*>(Services::Ads());
  if (!scripted) return ctx.Fail("the ad network is not the scripted one (write `ads scripted` before start)");
  // An empty text means the answer was accepted; otherwise it holds the reason, which goes into
  // the failure message.
  std::string why = scripted->Answer(format, answer);
  if (!why.empty()) return ctx.Fail("ad " + args[0] + " " + args[1] + ": " + why);
  return true;
}

KB_SCENARIO_COMMAND(social, "social open-screen|close-screen") {
  // Settles that the word is one of the two allowed, which lets the branch below treat anything
  // but open-screen as close-screen.
  if (args.size() != 1 || (args[0] != "open-screen" && args[0] != "close-screen"))
    return ctx.Malformed("social needs open-screen or close-screen");
  if (!ctx.RequireStarted()) return false;
  auto* social = dynamic_cast<LocalSocialSdk*>(Services::Social());
  if (!social) return ctx.Fail("this game has no local social SDK");
  if (args[0] == "open-screen")
    social->OpenOwnScreen();
  else
    social->CloseOwnScreen();
  return true;
}

KB_SCENARIO_EXPECT(event, "expect event NAME [COUNT]") {
  if (args.empty() || args.size() > 2) return ctx.Malformed("expect event needs a name and an optional count");
  // A negative value stands for no count given, which ParseCount can never produce. Without a
  // count, one logged event or more is enough; with one, the number must match exactly, so a count
  // of 0 checks that the event was not logged.
  int want = -1;
  if (args.size() == 2 && !ParseCount(args[1], want))
    return ctx.Malformed("\"" + args[1] + "\" is not a count of events");
  auto* analytics = dynamic_cast<LocalAnalytics*>(Services::Analytics());
  if (!analytics) return ctx.Fail("this game keeps no analytics log");
  int got = analytics->EventCount(args[0]);
  if (want < 0) {
    if (got == 0) return ctx.Expected("event " + args[0] + " logged", "not logged");
    return true;
  }
  if (got != want)
    return ctx.Expected("event " + args[0] + " logged " + std::to_string(want) + " times",
                        std::to_string(got) + " times");
  return true;
}

}  // namespace kb::app
