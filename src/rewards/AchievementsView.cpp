/*
 * Turns the achievement catalogue into coloured text rows with a line of totals below. Awake fills
 * the instance slot and switches the object off. Open switches it on, has Refresh read the unlock
 * states again and slides the popup in, so an achievement met since the last opening shows up.
 * Close hides the object and leaves the texts as they are.
 */
#include "rewards/AchievementsView.h"

#include "effects/PopupSlide.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"
#include "rewards/LocalAchievements.h"

namespace {
constexpr kb::Color kMet{1.f, 0.78f, 0.24f, 1.f};
constexpr kb::Color kNotYet{0.62f, 0.68f, 0.75f, 1.f};
}  // namespace

void AchievementsView::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void AchievementsView::Open() {
  gameObject()->SetActive(true);
  Refresh();
  PopupSlide::SlideIn(PopUp);
}

void AchievementsView::Refresh() {
  const auto& catalogue = LocalAchievements::Catalogue();
  if (Rows.size() < catalogue.size())
    kb::Log::Warning("the achievements view has ", Rows.size(), " rows for ", catalogue.size(), " achievements");
  int met = 0;
  for (size_t i = 0; i < catalogue.size(); ++i) {
    const bool unlocked = LocalAchievements::IsUnlocked(catalogue[i].id);
    met += unlocked ? 1 : 0;
    // Skipped only after the count above, so an achievement with a missing or null row still
    // enters the summary: with 12 in the catalogue and 10 rows, the last two are counted but not
    // listed.
    if (i >= Rows.size() || !Rows[i]) continue;
    Rows[i]->text = catalogue[i].title + "  -  " + catalogue[i].description + (unlocked ? "  (done)" : "");
    Rows[i]->color = unlocked ? kMet : kNotYet;
  }
  if (Summary) Summary->text = std::to_string(met) + " of " + std::to_string(catalogue.size()) + " achieved";
}

void AchievementsView::Close() { gameObject()->SetActive(false); }

KB_REGISTER_COMPONENT(AchievementsView) {
  r.Field("PopUp", &AchievementsView::PopUp)
      .Field("Rows", &AchievementsView::Rows)
      .Field("Summary", &AchievementsView::Summary)
      .Operation("Open", &AchievementsView::Open)
      .Operation("Close", &AchievementsView::Close);
}
