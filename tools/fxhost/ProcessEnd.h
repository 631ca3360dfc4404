#pragma once

// Ends fxhost once its output is printed and its files are written. What the process still holds (the
// documents, their change lists, the loaded tables) would otherwise be freed piece by piece by the
// destructors of statics, which costs as much as a step of the run and changes nothing the user sees.
//
// Flushes the standard streams, then leaves at once with status. In a build with the address sanitizer it
// returns status instead, so that the caller returns from main and everything is freed and checked for
// leaks as usual.
int FinishProcess(int status);
