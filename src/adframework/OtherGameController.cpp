/*
 * Shows one picture from the manager's MgImgList each time the object is enabled and opens the
 * matching link when it is tapped. OnEnable moves the stored LastShownMGIndex on by one, wraps it
 * at the end of the list and keeps the result in OtherGameIndex. MGBtnClick later uses that same
 * index into MgLinkToList, so picture and link belong together by position. With no manager, no
 * list or no picture in the slot, the object switches itself off.
 */
#include "adframework/OtherGameController.h"

#include "adframework/AdManager.h"
#include "platform/core/GameObject.h"
#include "platform/net/OpenLink.h"
#include "platform/scenefile/Registry.h"
#include "platform/storage/Prefs.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"

void OtherGameController::OnEnable() {
  AdManager* manager = AdManager::instance.get();
  if (!manager || manager->M_Ad_Configs.MgImgLinkList.empty() || manager->MgImgList.empty()) {
    Close();
    return;
  }
  // The default of -1 makes the first run show slot 0; with three pictures the sequence is 0, 1,
  // 2, 0. The sum is made in long long so that a stored INT_MAX cannot overflow.
  long long next = static_cast<long long>(kb::Prefs::GetInt("LastShownMGIndex", -1)) + 1;
  // A stored position from a longer list of an earlier run (or a damaged one) starts over.
  OtherGameIndex = next < 0 || next >= static_cast<long long>(manager->MgImgList.size()) ? 0 : static_cast<int>(next);
  // Stored before the picture is checked, so an empty slot is passed over at the next appearance
  // instead of being tried again.
  kb::Prefs::SetInt("LastShownMGIndex", OtherGameIndex);
  const std::string& picture = manager->MgImgList[OtherGameIndex];
  if (picture.empty()) {
    Close();
    return;
  }
  if (OtherGameImage) OtherGameImage->sprite = picture;
  gameObject()->transform().SetLocalScale({0, 0, 0});
  // The exit popup that carries the tile stops the game's time, so the tile grows in real time.
  kb::Tween::Scale(gameObject(), kb::Vector3::One(), 1.f).SetDelay(0.3f).SetEase(kb::Ease::Spring).SetIgnoreTimeScale();
}

void OtherGameController::MGBtnClick() {
  AdManager* manager = AdManager::instance.get();
  if (manager) {
    const auto& links = manager->M_Ad_Configs.MgLinkToList;
    // The link list can be shorter than the picture list, so the index is checked again here;
    // without a link the tap only closes the tile.
    if (OtherGameIndex >= 0 && OtherGameIndex < static_cast<int>(links.size())) kb::OpenLink(links[OtherGameIndex]);
  }
  Close();
}

void OtherGameController::Close() { gameObject()->SetActive(false); }

KB_REGISTER_COMPONENT(OtherGameController) {
  r.Field("OtherGameImage", &OtherGameController::OtherGameImage)
      .Field("OtherGameIndex", &OtherGameController::OtherGameIndex)
      .Operation("MGBtnClick", &OtherGameController::MGBtnClick)
      .Operation("Close", &OtherGameController::Close);
}
