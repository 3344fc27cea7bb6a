#include "platform/ui/Text.h"

#include "platform/scenefile/Registry.h"

namespace kb {

namespace {
[[maybe_unused]] const RegisterEnum<TextAlign> kTextAlignNames(
    "TextAlign", {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
                  {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
}  // namespace

KB_REGISTER_COMPONENT(Text) {
  // Graphic's members are named through Text so that the registry sees one class.
  r.Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field<Color>("color", &Text::color)
      .Field("alignment", &Text::alignment)
      .Field("bold", &Text::bold)
      .Field("wrap", &Text::wrap)
      .Field("bestFit", &Text::bestFit)
      .Field("minFontSize", &Text::minFontSize)
      .Field<bool>("raycastTarget", &Text::raycastTarget);
}

}  // namespace kb
