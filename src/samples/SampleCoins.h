#pragma once
// The sample pages' own coin counter ("MyCoins"), apart from the game's balance.

#include <string>

namespace kb {
class Text;
}

namespace SampleCoins {

int Get();
void Add(int coins);
// "Coins:" followed by the counter.
void Show(kb::Text* label);

}  // namespace SampleCoins
