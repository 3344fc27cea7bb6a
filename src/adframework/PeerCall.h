#pragma once
// Calls an operation of a component class's single live instance by registered class and
// operation name (a windowed run's --call, which opens a page for a look); the game's own
// code calls its peers by their types.

#include <string>

namespace PeerCall {

// Runs `operation` (with `arg` when it takes one) on the live instance of the registered
// component class `component`; false and a logged line when there is none.
bool Call(const std::string& component, const std::string& operation, const std::string& arg = "");
// Whether a live instance of the class exists.
bool Exists(const std::string& component);

}  // namespace PeerCall
