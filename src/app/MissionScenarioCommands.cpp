// Scenario checks of a running level: the clock the HUD shows and the open objectives.

#include <string>

#include "app/ScenarioCommands.h"
#include "missions/LevelManagerScript.h"
#include "platform/scenefile/Registry.h"

namespace kb::app {
namespace {

bool Number(const std::string& s, float& v) { return detail::ParseArgument(s, v); }

}  // namespace

// Both bounds are inclusive, so `expect timer 10 20` passes at exactly 10 or 20. The value is a
// static field, so no level manager instance is looked up.
KB_SCENARIO_EXPECT(timer, "expect timer LOW HIGH") {
  float low = 0, high = 0;
  if (args.size() != 2 || !Number(args[0], low) || !Number(args[1], high))
    return ctx.Malformed("expect timer needs two numbers of seconds");
  if (!ctx.RequireStarted()) return false;
  float v = LevelManagerScript::GamePlayTimer;
  return (v >= low && v <= high) ||
         ctx.Expected("GamePlayTimer between " + args[0] + " and " + args[1], FieldTraits<float>::Text(v));
}

// Builds one line of text from the open objectives and compares it with the arguments joined by
// spaces, so types, counts and their order must all match exactly.
KB_SCENARIO_EXPECT(objectives, "expect objectives N [TYPE:COUNT ...]") {
  int n = 0;
  if (args.empty() || !detail::ParseArgument(args[0], n)) return ctx.Malformed("expect objectives needs a count");
  if (!ctx.RequireStarted()) return false;
  LevelManagerScript* lm = LevelManagerScript::Instance.get();
  if (!lm) return ctx.Expected(args[0] + " open objectives", "no LevelManagerScript");
  // Types and counts, in list order; the clocks are left to `expect timer`.
  std::string actual = std::to_string(lm->_LevelTargetsobjects.size());
  for (const LevelObjects* o : lm->_LevelTargetsobjects)
    actual += " " + FieldTraits<eLEVEL_TYPE>::Text(o->_LevelType) + ":" + std::to_string(o->_iTargetCount);
  std::string expected = args[0];
  if (args.size() > 1) {
    for (size_t i = 1; i < args.size(); ++i) expected += " " + args[i];
  } else {
    // With only a count given, the text is cut at its first space: "2 A:1 B:3" becomes "2". An
    // empty list gives "0" with no space, and substr then keeps it whole.
    actual = actual.substr(0, actual.find(' '));
  }
  return expected == actual || ctx.Expected(expected + " (open objectives)", actual);
}

}  // namespace kb::app
