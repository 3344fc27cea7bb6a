#pragma once
// Calls into the popups and helpers the framework opens that this game does not have yet
// (gift box, watch-to-unlock, rate and share pages, social buttons, the share sheet, the coin
// credit). Each is reached as the live instance of its registered class, by the name in the
// one table in PeerCall.cpp, so the framework works with whichever of them the running game
// has and logs the ones it lacks. Once a class exists, its callers call it typed and its
// line leaves the table.

#include <string>

namespace PeerCall {

enum class Peer {
  GiftBox,            // GiftBoxPopUp.Open
  WatchToUnlock,      // WatchToUnlockPopUp.Open
  RatePage,           // RatePage.Open
  SharePage,          // SharePage.Open
  ShowSocialButtons,  // SocialBtnsController.Open
  HideSocialButtons,  // SocialBtnsController.Close
  NativeShare,        // NativeShareHandler.NativeShareLink
  AddCoins,           // CallbacksController.AddCoins(amount)
};

// Runs the peer's operation (with `arg` when it takes one) on the live instance of its
// class; false and a logged line when there is none.
bool Call(Peer peer, const std::string& arg = "");
// Whether a live instance of the peer's class exists.
bool Exists(Peer peer);

}  // namespace PeerCall
