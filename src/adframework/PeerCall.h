#pragma once
// Calls into the popups and helpers the framework opens that this game does not have yet
// (gift box, watch-to-unlock, the coins-added popup, the coin credit). Each is reached as
// the live instance of its registered class, by the name in the one table in PeerCall.cpp,
// so the framework works with whichever of them the running game has and logs the ones it
// lacks. Once a class exists, its callers call it typed and its line leaves the table.

#include <string>

namespace PeerCall {

enum class Peer {
  GiftBox,        // GiftBoxPopUp.Open
  WatchToUnlock,  // WatchToUnlockPopUp.Open
  CoinsAdded,     // CoinsAddedPopUp.Open(amount)
  AddCoins,       // CallbacksController.AddCoins(amount)
};

// Runs the peer's operation (with `arg` when it takes one) on the live instance of its
// class; false and a logged line when there is none.
bool Call(Peer peer, const std::string& arg = "");
// Whether a live instance of the peer's class exists.
bool Exists(Peer peer);

// The same for any registered class and operation named at run time (the command line's
// --call): the live instance of `component`.
bool Call(const std::string& component, const std::string& operation, const std::string& arg = "");

}  // namespace PeerCall
