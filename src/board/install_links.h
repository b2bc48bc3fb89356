#pragma once

// Fills the BoardLinks slots that the board provides so far (the board log).
void installBoardLinks();
