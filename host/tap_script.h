#pragma once

// The host's input script files: one step a line, played in order, each after the one before.
//
//   # a comment (also after a step)
//   wait-for MainMenuLayer 30   wait until a node of that class is on the stage, a screen or a
//                               popup on one (at most 30 s, else the script stops and fails)
//   wait 0.5                    let half a second of run time pass
//   wait-tutorial 5 30          wait until the tutorial record is 5 (-1: no tutorial runs), at
//                               most 30 s as a wait-for
//   tap 480 130                 tap at a design point (960 x 640, origin bottom left)
//   tap-if RQNoticePanel 480 50 tap there only while a node of that class is on the stage: for a
//                               popup that only comes sometimes (a server's notice)
//   drag 300 200 600 400 0.5    press at the first design point, move to the second over half a
//                               second of frames (0.25 s unless given), release there
//   back                        press the back key
//   type Sir Ren                type the rest of the line (up to a "#") into the text field that
//                               listens, a character a frame, as the window's keyboard does;
//                               with no field listening the script stops and fails at once
//   screenshot menu.png         write a PNG of the next frame
//
// Waiting for a screen rather than for a time keeps a script right however long loading and the
// game server take. Times are run time: frames x 1/60 s when the step is fixed.

#include <string>
#include <vector>

#include "host/host_options.h"

namespace host {

inline constexpr double kDefaultSceneWaitSeconds = 30;
inline constexpr double kDefaultDragSeconds = 0.25;

// Reads a script's text into steps appended to `steps`. False, with the line and what is wrong in
// `error`, for a step it does not know or a bad value; `steps` is then unchanged.
bool parseTapScript(const std::string& text, std::vector<ScriptedInput>& steps, std::string& error);

// Reads the file and parses it; the error names the file.
bool readTapScript(const std::string& path, std::vector<ScriptedInput>& steps, std::string& error);

}  // namespace host
