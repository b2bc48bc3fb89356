#pragma once

// The box that tells the player the game's own data is damaged: the word "record_error" of
// "customWord.plist", as the main map shows it for a damaged board map, with one button. It comes
// when a content file the game needs cannot be read (missing, unreadable or damaged), over the
// screen the player is on once it stands (never over a fade), and stays until it is confirmed: a
// scene change before that brings it back on the next screen. One box however many files fail,
// and a file read again later brings none; each file is named once in the log. The screens themselves go on without the file as they can.

#include <string>

namespace DamagedDataBox {

// Tagged so, on the running scene, above every screen and popup.
inline constexpr int kTag = 10087;
inline constexpr int kZOrder = 1000000;

// Becomes the file system's notice of files that cannot be read; forgets a box still to come.
void install();
void report(const std::string& fullPath);
// A box is on the stage or on its way to it.
bool isWanted();
// Since install, a box was wanted but could not be built with its button (its own pictures are
// among the damaged files), so the log alone told.
bool wasWithheld();

}  // namespace DamagedDataBox
