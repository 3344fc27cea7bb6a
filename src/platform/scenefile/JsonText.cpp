#include "platform/scenefile/JsonText.h"

namespace kb {
namespace {

using nlohmann::json;

struct TooDeep {};

}  // namespace

bool ParseJsonText(const std::string& text, json& out, std::string& error) {
  // The parser reports each array and object as it opens, with the number of those open
  // around it, before it builds anything of it.
  const json::parser_callback_t limitDepth = [](int depth, json::parse_event_t event, json&) {
    const bool opens = event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
    if (opens && depth >= kMaxJsonDepth) throw TooDeep{};
    return true;
  };
  try {
    out = json::parse(text, limitDepth);
    return true;
  } catch (const json::parse_error& e) {
    error = std::string("bad JSON at byte ") + std::to_string(e.byte) + ": " + e.what();
  } catch (const json::exception& e) {  // a number too large for a double, and the like
    error = std::string("bad JSON: ") + e.what();
  } catch (const TooDeep&) {
    error = "arrays and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
  }
  return false;
}

}  // namespace kb
