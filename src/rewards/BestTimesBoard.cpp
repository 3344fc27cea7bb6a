/*
 * Writes the stored best time of each level into text columns, one multi-line string per column.
 * Open shows the object and calls Refresh, which builds the strings anew; Close hides it again.
 */
#include "rewards/BestTimesBoard.h"

#include "effects/PopupSlide.h"
#include "platform/core/GameObject.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Text.h"
#include "rewards/LocalAchievements.h"

void BestTimesBoard::Awake() {
  instance = this;
  gameObject()->SetActive(false);
}

void BestTimesBoard::Open() {
  gameObject()->SetActive(true);
  Refresh();
  PopupSlide::SlideIn(PopUp);
}

void BestTimesBoard::Refresh() {
  for (size_t column = 0; column < Columns.size(); ++column) {
    if (!Columns[column]) continue;
    std::string lines;
    for (int row = 0; row < kLevelsPerColumn; ++row) {
      // Levels count from 1 while columns and rows count from 0: column 2, row 0 gives 2 * 10 + 0
      // + 1 = level 21.
      const int level = static_cast<int>(column) * kLevelsPerColumn + row + 1;
      // Ends a column early once the levels run out; a column wholly past the last level gets an
      // empty text.
      if (level > LocalAchievements::kLevels) break;
      if (row) lines += "\n";
      lines += "Level " + std::to_string(level) + (level < 10 ? "    " : "  ") +
               LocalAchievements::FormatTime(LocalAchievements::BestTime(level));
    }
    Columns[column]->text = lines;
  }
}

void BestTimesBoard::Close() { gameObject()->SetActive(false); }

KB_REGISTER_COMPONENT(BestTimesBoard) {
  r.Field("PopUp", &BestTimesBoard::PopUp)
      .Field("Columns", &BestTimesBoard::Columns)
      .Operation("Open", &BestTimesBoard::Open)
      .Operation("Close", &BestTimesBoard::Close);
}
