// Scenario checks of what the game asked of the desktop (links opened, texts copied to the
// clipboard, the reminders of the recorded notification backend) and of a button that may
// have been made non-interactive.

#include <algorithm>
#include <string>

#include "app/ScenarioCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/net/OpenLink.h"
#include "platform/ui/Button.h"
#include "platform/scenefile/Registry.h"
#include "platform/services/RecordedNotifications.h"
#include "platform/services/Services.h"

namespace kb::app {
namespace {

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

RecordedNotifications* Recorded() { return dynamic_cast<RecordedNotifications*>(Services::Notifications()); }

bool MessageHas(const LocalNotification& n, const std::string& text) { return n.message.find(text) != std::string::npos; }

}  // namespace

KB_SCENARIO_EXPECT(opened, "expect opened LINK [COUNT]") {
  int want = -1;
  if (args.empty() || args.size() > 2 || (args.size() == 2 && !detail::ParseArgument(args[1], want)))
    return ctx.Malformed("expect opened needs a link and at most a count");
  const auto& links = ScenarioDesktopRecord().openedLinks;
  // A store link ("market://details?id=X") is opened on the desktop as the store's web page,
  // so a script may name the link as the game asks for it or as the browser receives it.
  const std::string link = DesktopAddressFor(args[0]).value_or(args[0]);
  const int count = static_cast<int>(std::count(links.begin(), links.end(), link));
  if (want < 0) return count > 0 || ctx.Expected(Quote(args[0]) + " opened", links.empty() ? "no link opened" : "last opened " + Quote(links.back()));
  return count == want || ctx.Expected(Quote(args[0]) + " opened " + args[1] + " times", std::to_string(count));
}

KB_SCENARIO_EXPECT(clipboard, "expect clipboard TEXT|none") {
  if (args.size() != 1) return ctx.Malformed("expect clipboard needs one text (quote it when it has blanks) or none");
  const auto& copied = ScenarioDesktopRecord().clipboard;
  const std::string actual = copied.empty() ? "none" : copied.back();
  return actual == args[0] || ctx.Expected("clipboard " + Quote(args[0]), Quote(actual));
}

// Counts since this launch, except pending: what the schedule holds now.
KB_SCENARIO_EXPECT(notifications, "expect notifications pending|scheduled|shown|withdrawn N [TEXT]") {
  int want = 0;
  if (args.size() < 2 || args.size() > 3 || !detail::ParseArgument(args[1], want))
    return ctx.Malformed("expect notifications needs pending, scheduled, shown or withdrawn, a count and maybe a text");
  if (!ctx.RequireStarted()) return false;
  RecordedNotifications* recorded = Recorded();
  if (!recorded) return ctx.Expected("the recorded notification backend", "another backend or none");
  const std::string kind = args[0];
  const std::string text = args.size() == 3 ? args[2] : "";
  auto count = [&text](const std::vector<LocalNotification>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&text](auto& n) { return MessageHas(n, text); }));
  };
  int actual = 0;
  if (kind == "pending") actual = count(recorded->pending());
  else if (kind == "scheduled") actual = count(recorded->scheduled());
  else if (kind == "shown") actual = count(recorded->shown());
  else if (kind == "withdrawn" && text.empty()) actual = recorded->withdrawn();
  else return ctx.Malformed("expect notifications needs pending, scheduled, shown or withdrawn (withdrawn without a text)");
  return actual == want ||
         ctx.Expected(args[1] + " " + kind + (text.empty() ? "" : " with " + Quote(text)), std::to_string(actual));
}

KB_SCENARIO_EXPECT(interactable, "expect interactable PATH true|false") {
  bool want = false;
  if (args.size() != 2 || !detail::ParseArgument(args[1], want))
    return ctx.Malformed("expect interactable needs a button's path and true or false");
  if (!ctx.RequireStarted()) return false;
  Engine& e = Engine::Get();
  GameObject* g = e.scenes().active().Find(args[0]);
  if (!g) g = e.scenes().survivors().Find(args[0]);
  Button* button = g ? g->GetComponent<Button>() : nullptr;
  if (!button) return ctx.Expected("a button at " + Quote(args[0]), g ? "no button there" : "no such object");
  return button->interactable == want || ctx.Expected(args[0] + " interactable = " + args[1], button->interactable ? "true" : "false");
}

}  // namespace kb::app
