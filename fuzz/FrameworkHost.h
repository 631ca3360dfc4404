// The process set up as a host sets up a bundle, for the targets that drive the framework: the framework's
// resource file current and recorded by main, and a preferences store in the scratch folder. No engine is
// loaded: the framework finds no host functions and its calls to them do nothing.
#pragma once

namespace fuzz {

// Once per process.
void StartFrameworkHost();
// Before each input: an empty preferences store, an empty legacy folder and no pending error.
void ResetFrameworkState();

}  // namespace fuzz
