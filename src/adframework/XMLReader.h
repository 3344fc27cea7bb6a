#pragma once
// Fetches the common configuration file and the promotion file once per process, applies
// them to the manager's configuration record and fetches the promotion and more-games
// pictures. Until a file is applied every reader sees the record's built-in defaults.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/net/XmlDocument.h"

class AdManager;
class XmlItemReader;

class XMLReader : public kb::Component {
 public:
  static kb::Slot<XMLReader> Instance;

  kb::XmlNode MainNode;        // the applied "GameData" element
  kb::XmlNode MainMenuAdNode;  // the applied "games" element
  bool IsXmlDataLoaded = false;
  kb::XmlNode MoreGamesNode;
  int NextMGIndex = 0;

  kb::Routine LoadAllCommonXML();
  kb::Routine LoadMenuAdXML();
  void ReadAllCommonXmlData();
  void ReadMenuAdXmlData();
  kb::Routine LoadMenuAd();
  kb::Routine LoadExitAd();
  kb::Routine DownloadImg(std::string url, int Index);
  int IsFoundMGLink(int Index) const;

  // Applies a common configuration text as if it had been downloaded (tools, benchmarks).
  void ApplyCommonText(const std::string& text);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ApplyAdDelay(AdManager& manager);
  void ApplyVersion(AdManager& manager);
  void ApplyPopUpLevels(AdManager& manager);
  void ApplyWatchToUnlock(AdManager& manager);
  void ApplyAdTypes(AdManager& manager);
  void ApplyAdIn(AdManager& manager);
  void ApplyDebug(AdManager& manager);
  void ApplyMoreGames(AdManager& manager);
  void StartMoreGamesDownloads(AdManager& manager);
  XmlItemReader Item(const char* element) const;

  kb::XmlDocument commonDocument_;
  kb::XmlDocument promotionDocument_;
};
