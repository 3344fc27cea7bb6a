/*
 * Runs two downloads side by side, one for the configuration and one for the promotion, and copies
 * their values into the AdManager's M_Ad_Configs. Each text is parsed into a document the reader
 * keeps, then read item by item through XmlItemReader, whose XmlItemError ends the reading at the
 * first bad item. Values copied before that point stay in force. Pictures come last: they are
 * fetched by further coroutines, registered as sprites and handed to the manager by sprite name.
 */
#include "adframework/XMLReader.h"

#include <algorithm>
#include <limits>

#include "adframework/AdManager.h"
#include "adframework/ExitPopUp.h"
#include "adframework/MenuAdPage.h"
#include "adframework/XmlItemReader.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/net/WebClient.h"
#include "platform/scenefile/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprites.h"

kb::Slot<XMLReader> XMLReader::Instance;

namespace {

constexpr int kGiftAmounts = 20;
constexpr int kMaxMoreGames = 10;

std::shared_ptr<kb::WebRequest> Fetch(const std::string& url, bool picture) {
  return picture ? kb::WebClient::Main().GetPicture(url) : kb::WebClient::Main().GetText(url);
}

// The lambda holds its own shared_ptr, so the request lives as long as the wait does. Done does
// not mean successful: callers still have to look at Result().ok.
auto Finished(const std::shared_ptr<kb::WebRequest>& request) {
  return kb::WaitUntil([request] { return request->IsDone(); });
}

// A downloaded picture as a sprite; an empty name (and the reason in `error`) when it is not one.
std::string PictureToSprite(kb::WebRequest& request, const std::string& spriteName, std::string& error) {
  if (!request.Result().ok) {
    error = request.Result().error;
    return "";
  }
  kb::DecodedPicture picture = request.TakePicture();
  std::string sprite = kb::Sprites::Register(spriteName, std::move(picture.rgba), picture.width, picture.height);
  // A refused registration gives the same empty name as a failed download, so callers need to test
  // only the returned name.
  if (sprite.empty()) error = "the pictures held have no room for it";
  return sprite;
}

void Replace(std::vector<int>& list, std::vector<int> values) { list = std::move(values); }
void Append(std::vector<int>& list, const std::vector<int>& values) { list.insert(list.end(), values.begin(), values.end()); }

// The i-th value switches the i-th entry; values beyond the array are ignored.
template <class Entry>
void ApplySwitches(std::vector<Entry>& entries, const std::vector<int>& values) {
  // Only the value 1 switches an entry on. With five entries, the list 1_0_2 turns the first on
  // and the next two off, and the last two keep their setting.
  for (size_t i = 0; i < values.size() && i < entries.size(); ++i) entries[i].IsActive = values[i] == 1;
}

}  // namespace

void XMLReader::Awake() { Instance = this; }

void XMLReader::Start() {
  IsXmlDataLoaded = false;
  StartCoroutine(LoadAllCommonXML());
  StartCoroutine(LoadMenuAdXML());
}

kb::Routine XMLReader::LoadAllCommonXML() {
  AdManager* manager = AdManager::instance.get();
  if (!manager) {
    kb::Log::Error("XMLReader: no AdManager to apply the configuration to");
    co_return;
  }
  if (!manager->isWifi_OR_Data_Availble()) {
    kb::Log::Info("Network Issue while Loading ALL XML");
    // Offline, the built-in defaults are final for this run: the flag is raised and the ad index
    // is set up from them, as ApplyAdTypes would do after a download.
    IsXmlDataLoaded = true;
    manager->SetInitialAdIndex();
    co_return;
  }
  auto request = Fetch(manager->AllCommonUrl, false);
  co_await Finished(request);
  if (!request->Result().ok) {
    kb::Log::Error("common configuration not loaded=", request->Result().error);
    co_return;
  }
  ApplyCommonText(std::string(request->Result().Text()));
}

void XMLReader::ApplyCommonText(const std::string& text) {
  kb::XmlParseResult parsed = kb::XmlDocument::Parse(text);
  if (!parsed.Ok()) kb::Log::Error("exception ex=", parsed.error);
  // The document moves into the member before MainNode is taken from it, so the node comes from
  // the document that stays with the reader. A parse error is logged but does not return here; a
  // document without GameData is turned away in ReadAllCommonXmlData.
  commonDocument_ = std::move(parsed.document);
  MainNode = commonDocument_.Child("GameData");
  ReadAllCommonXmlData();
}

XmlItemReader XMLReader::Item(const char* element) const { return XmlItemReader(MainNode.Child(element), element); }

void XMLReader::ReadAllCommonXmlData() {
  AdManager* manager = AdManager::instance.get();
  if (!manager) return;
  // The order of these calls decides what survives a bad item. If AdType has a malformed list, for
  // example, the delay, version and popup levels are already applied, while the AdIn switches, the
  // debug flag and the more-games links keep their earlier values.
  try {
    if (!MainNode) throw XmlItemError("the common configuration has no \"GameData\" element");
    ApplyAdDelay(*manager);
    ApplyVersion(*manager);
    ApplyPopUpLevels(*manager);
    ApplyWatchToUnlock(*manager);
    ApplyAdTypes(*manager);
    ApplyAdIn(*manager);
    ApplyDebug(*manager);
    ApplyMoreGames(*manager);
  } catch (const XmlItemError& e) {
    kb::Log::Error("common configuration stopped at a bad item: ", e.what());
    return;
  }
  // Reached only when the whole configuration was accepted, so no more-games picture is fetched
  // for a file that stopped halfway.
  StartMoreGamesDownloads(*manager);
  IsXmlDataLoaded = true;
}

void XMLReader::ApplyAdDelay(AdManager& manager) {
  XmlItemReader item = Item("Addelay");
  int delay = item.RequiredInt("Addelay");
  manager.M_Ad_Configs.AdDelay = delay;
  // Puts the last ad one full delay before time zero: with a delay of 30 this is -30, so the time
  // passed since then is already 30 at time 0.
  manager.M_Ad_Configs.LastAdShownTime = -static_cast<float>(delay);
  // The required delay is read first, which also proves that the element exists before this
  // optional attribute is asked for.
  manager.M_Ad_Configs.AdStartFromlvl = item.OptionalInt("AdStartLvl").value_or(0);
}

void XMLReader::ApplyVersion(AdManager& manager) {
  manager.M_Ad_Configs.CurrentVersion = Item("Version").RequiredText("Version");
}

void XMLReader::ApplyPopUpLevels(AdManager& manager) {
  XmlItemReader item = Item("PopUpLvls");
  Ad_Configs& config = manager.M_Ad_Configs;
  Replace(config.RatingPopInLevels, item.RequiredList("RateInLvls"));
  Replace(config.SharingPopInLevels, item.RequiredList("ShareInLvls"));
  auto giftLevels = item.OptionalList("GiftInLvls");
  if (!giftLevels) return;
  // The gift levels are added to those already in the record, unlike the rating and sharing
  // levels, which are replaced. Once GiftInLvls is present, GiftCoins becomes required.
  Append(config.GiftPopInLevels, *giftLevels);
  int coins = item.RequiredInt("GiftCoins");
  // Up to 900 is added to the amount; a value that would overflow is no amount at all.
  if (coins > std::numeric_limits<int>::max() - 900)
    throw XmlItemError("\"PopUpLvls\" attribute \"GiftCoins\": " + std::to_string(coins) + " is out of range");
  // Fills the list with random amounts in steps of 100 above the base. A base of 200 and a draw of
  // 3 give 500.
  for (int i = 0; i < kGiftAmounts; ++i) config.GiftBoxCoinsList.push_back(coins + 100 * kb::Random::Range(1, 10));
}

void XMLReader::ApplyWatchToUnlock(AdManager& manager) {
  kb::XmlNode element = MainNode.Child("WatchToUnlockPop");
  // The whole element may be absent, but once it is there both of its lists are required.
  if (!element) return;
  XmlItemReader item(element, "WatchToUnlockPop");
  Append(manager.M_Ad_Configs.WatchToUnlockPopList_LC, item.RequiredList("LCCount"));
  Append(manager.M_Ad_Configs.WatchToUnlockPopList_LF, item.RequiredList("LFCount"));
}

void XMLReader::ApplyAdTypes(AdManager& manager) {
  XmlItemReader item = Item("AdType");
  Ad_Configs& config = manager.M_Ad_Configs;
  Replace(config.RotationAdsList, item.RequiredList("RotationType"));
  Replace(config.RotationVideoAdsList, item.RequiredList("RotationRewardType"));
  Replace(config.RotationBannerAdsList, item.RequiredList("RotationBannerType"));
  Replace(config.AdPriorityList, item.RequiredList("AdPriority"));
  // Must follow the four replacements, so that the starting index is set with the new lists in
  // place.
  manager.SetInitialAdIndex();
}

void XMLReader::ApplyAdIn(AdManager& manager) {
  XmlItemReader item = Item("AdIn");
  Ad_Configs& config = manager.M_Ad_Configs;
  ApplySwitches(config.M_Ad_ButtonAction, item.RequiredList("pages"));
  ApplySwitches(config.M_Ad_BannerAtPage, item.RequiredList("BannerAdPages"));
  config.IsRwdAdBreakEnabled = item.RequiredInt("RwdAdBreak");
  config.IsAdsOn = item.RequiredInt("AdsOn");
  config.IsMenuAdOn = item.RequiredInt("MenuAdOn");
  // No promotion page or no ads: nothing is worth waiting for before the menu.
  if (config.IsMenuAdOn == 0 || config.IsAdsOn == 0) manager.RestartOpenMenu(0, true);
}

void XMLReader::ApplyDebug(AdManager& manager) {
  manager.M_Ad_Configs.IsDebugOn = Item("Debug").RequiredInt("IsOn");
  // Takes effect at once: a value other than 1 disables the log for the items and downloads that
  // follow as well.
  kb::Log::SetEnabled(manager.M_Ad_Configs.IsDebugOn == 1);
}

void XMLReader::ApplyMoreGames(AdManager& manager) {
  MoreGamesNode = MainNode.Child("moregames");
  if (!MoreGamesNode) return;
  XmlItemReader item(MoreGamesNode, "moregames");
  Ad_Configs& config = manager.M_Ad_Configs;
  // Emptied before the switch is read, so an element with IsMgOn absent or not 1 leaves no
  // more-games entries behind.
  config.MgImgLinkList.clear();
  config.MgLinkToList.clear();
  manager.MgImgList.clear();
  if (item.OptionalInt("IsMgOn").value_or(0) != 1) return;
  for (int n = 1; n <= kMaxMoreGames; ++n)
    if (auto link = item.Text("mgImgLink" + std::to_string(n))) config.MgImgLinkList.push_back(*link);
  // Looks for no more targets than there are picture links: three pictures found means mgLinkto1
  // to mgLinkto3.
  for (size_t k = 1; k <= config.MgImgLinkList.size(); ++k)
    if (auto link = item.Text("mgLinkto" + std::to_string(k))) config.MgLinkToList.push_back(*link);
}

void XMLReader::StartMoreGamesDownloads(AdManager& manager) {
  const auto& links = manager.M_Ad_Configs.MgImgLinkList;
  // One empty slot is made for each link up front, so a picture can be stored by its index whether
  // or not earlier ones arrived.
  manager.MgImgList.assign(links.size(), std::string());
  if (!links.empty()) StartCoroutine(DownloadImg(links.front(), 0));
}

kb::Routine XMLReader::LoadMenuAdXML() {
  AdManager* manager = AdManager::instance.get();
  if (!manager) co_return;
  if (!manager->isWifi_OR_Data_Availble()) {
    kb::Log::Info("Network Issue while Loading ALL XML 2");
    co_return;
  }
  auto request = Fetch(manager->M_Ad_Configs.MenuAdUrl, false);
  co_await Finished(request);
  if (!request->Result().ok) {
    kb::Log::Error("promotion file not loaded=", request->Result().error);
    co_return;
  }
  kb::XmlParseResult parsed = kb::XmlDocument::Parse(request->Result().Text());
  promotionDocument_ = std::move(parsed.document);
  MainMenuAdNode = promotionDocument_.Child("games");
  ReadMenuAdXmlData();
}

void XMLReader::ReadMenuAdXmlData() {
  AdManager* manager = AdManager::instance.get();
  if (!manager || !MainMenuAdNode) return;
  kb::XmlNode entry;
  // An entry named after the package wins over the general Landscape or Portrait entry. If neither
  // exists, the first required attribute below throws and names the orientation.
  if (!manager->PackageIdentifier.empty()) entry = MainMenuAdNode.Child(manager->PackageIdentifier);
  const char* orientation = manager->b_IslandScape ? "Landscape" : "Portrait";
  if (!entry) entry = MainMenuAdNode.Child(orientation);
  Ad_Configs& config = manager->M_Ad_Configs;
  try {
    XmlItemReader item(entry, entry ? entry.Name() : orientation);
    // Both values are read before either is stored, so a missing linkto cannot leave a new picture
    // with an old target. The exit pair below follows the same rule.
    std::string menuImage = item.RequiredText("mimg");
    std::string menuLink = item.RequiredText("linkto");
    config.MenuAdImgLink = menuImage;
    config.MenuAdLinkTo = menuLink;
    if (auto exitImage = item.Text("Eimg")) {
      std::string exitLink = item.RequiredText("Elinkto");
      config.ExitAdImgLink = *exitImage;
      config.ExitAdLinkTo = exitLink;
    }
  } catch (const XmlItemError& e) {
    kb::Log::Error("promotion file stopped at a bad item: ", e.what());
    return;
  }
  // Tests the record, not the file, so an exit picture link that was already in the record is
  // fetched even when the entry has no Eimg.
  if (!config.MenuAdImgLink.empty()) StartCoroutine(LoadMenuAd());
  if (!config.ExitAdImgLink.empty()) StartCoroutine(LoadExitAd());
}

kb::Routine XMLReader::LoadMenuAd() {
  AdManager* manager = AdManager::instance.get();
  if (!manager) co_return;
  auto request = Fetch(manager->M_Ad_Configs.MenuAdImgLink, true);
  co_await Finished(request);
  std::string error;
  std::string sprite = PictureToSprite(*request, "promotion/menu", error);
  if (sprite.empty()) {
    kb::Log::Error("menuAd not loaded=", error);
    co_return;
  }
  // The manager may have gone while the download was waiting, so it is looked up again before
  // anything is stored.
  if (!(manager = AdManager::instance.get())) co_return;
  manager->MenuAdTexture = sprite;
  // A menu page that is already open gets the picture now; the name kept in the manager serves
  // later readers.
  if (MenuAdPage::instance && MenuAdPage::instance->MenuAdImg) MenuAdPage::instance->MenuAdImg->sprite = sprite;
}

kb::Routine XMLReader::LoadExitAd() {
  AdManager* manager = AdManager::instance.get();
  if (!manager) co_return;
  auto request = Fetch(manager->M_Ad_Configs.ExitAdImgLink, true);
  co_await Finished(request);
  std::string error;
  std::string sprite = PictureToSprite(*request, "promotion/exit", error);
  if (sprite.empty()) {
    kb::Log::Error("LoadExitAd not loaded=", error);
    co_return;
  }
  if (!(manager = AdManager::instance.get())) co_return;
  manager->ExitAdTexture = sprite;
  if (ExitPopUp::instance) ExitPopUp::instance->SetExitAdTexture();
}

// Fills slot Index, then starts itself for the next one, so the pictures arrive one after another.
// The url is taken by value because the coroutine outlives the caller's reference to the list
// entry.
kb::Routine XMLReader::DownloadImg(std::string url, int Index) {
  AdManager* manager = AdManager::instance.get();
  if (!manager) co_return;
  int found = IsFoundMGLink(Index);
  NextMGIndex = Index + 1;
  if (found != -1) {
    if (static_cast<size_t>(Index) < manager->MgImgList.size()) manager->MgImgList[Index] = manager->MgImgList[found];
  } else {
    auto request = Fetch(url, true);
    co_await Finished(request);
    if (!(manager = AdManager::instance.get())) co_return;
    std::string error;
    std::string sprite = PictureToSprite(*request, "moregames/" + std::to_string(Index), error);
    // A picture that did not come leaves its slot empty; the tile skips empty slots.
    if (sprite.empty()) kb::Log::Error("more games picture ", Index, " not loaded=", error);
    if (static_cast<size_t>(Index) < manager->MgImgList.size()) manager->MgImgList[Index] = sprite;
  }
  const auto& config = manager->M_Ad_Configs;
  // Going on needs both a picture link and a target at the next index. With five pictures and
  // three targets, the chain ends after index 2.
  if (static_cast<size_t>(NextMGIndex) < config.MgLinkToList.size() &&
      static_cast<size_t>(NextMGIndex) < config.MgImgLinkList.size())
    StartCoroutine(DownloadImg(config.MgImgLinkList[NextMGIndex], NextMGIndex));
}

int XMLReader::IsFoundMGLink(int Index) const {
  AdManager* manager = AdManager::instance.get();
  if (!manager) return -1;
  const auto& links = manager->M_Ad_Configs.MgImgLinkList;
  if (Index < 0 || static_cast<size_t>(Index) >= links.size()) return -1;
  // Finds another slot with the same link whose picture has arrived. For links A, B, A and index 2
  // it returns 0 if slot 0 is filled; if that download failed it returns -1 and the picture is
  // requested again.
  for (size_t i = 0; i < links.size() && i < manager->MgImgList.size(); ++i) {
    if (static_cast<int>(i) == Index) continue;
    if (links[i] == links[Index] && !manager->MgImgList[i].empty()) return static_cast<int>(i);
  }
  return -1;
}

KB_REGISTER_COMPONENT(XMLReader) {
  r.Field("IsXmlDataLoaded", &XMLReader::IsXmlDataLoaded).Field("NextMGIndex", &XMLReader::NextMGIndex);
}
