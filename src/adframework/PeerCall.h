#pragma once
// Calls into the popups and helpers the framework opens (rate and share pages, social
// buttons, share sheet). They are reached as
// their single live instance, by registered class and operation name, so the framework
// works with whichever of them the running game has and logs the ones it lacks.

#include <string>

namespace PeerCall {

// Runs `operation` (with `arg` when it takes one) on the live instance of the registered
// component class `component`; false and a logged line when there is none.
bool Call(const std::string& component, const std::string& operation, const std::string& arg = "");
// Whether a live instance of the class exists.
bool Exists(const std::string& component);

}  // namespace PeerCall
