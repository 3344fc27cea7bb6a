/*
 * Registers the image's fields and fill method names with the scene-file registry, and gives the
 * fill amount as display text.
 */
#include "platform/ui/Image.h"

#include "platform/scenefile/Registry.h"

namespace kb {

namespace {
// The numbers must match the order of the FillMethod enumerators.
[[maybe_unused]] const RegisterEnum<FillMethod> kFillMethodNames(
    "FillMethod", {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}});
}  // namespace

KB_REGISTER_COMPONENT(Image) {
  r.Field("sprite", &Image::sprite)
      .Field<Color>("color", &Image::color)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillAmount", &Image::fillAmount)
      .Field("cornerRadius", &Image::cornerRadius)
      .Field<bool>("raycastTarget", &Image::raycastTarget)
      .Field("preserveAspect", &Image::preserveAspect);
}

std::string Image::DisplayValue() const { return FieldTraits<float>::Text(fillAmount); }

}  // namespace kb
