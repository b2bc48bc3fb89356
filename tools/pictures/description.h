// Picture descriptions ("*.pics"): small text files that say what each picture of the pack
// looks like. One line per picture for the common kinds, or a block of drawing commands:
//
//   icon PATH W H COLOUR "GLYPH" "CAPTION"        plate with a large glyph and a caption
//   piece PATH W H COLOUR "GLYPH" "CAPTION"       an equipment icon: the caption across the middle
//                                                  and a small glyph in the top-left corner
//   head PATH W H COLOUR "GLYPH" "CAPTION"        an icon with a caption a quarter of its height
//   portrait PATH W H COLOUR SHAPE "NAME" "MARK" [MARGIN]
//                                                  figure (circle, diamond, shield) with its name
//                                                  ("" for none: a mirrored portrait must carry no words),
//                                                  with MARGIN clear pixels round it
//   button PATH W H COLOUR "TEXT"                  rounded button with a caption
//   picture PATH W H                               then commands until "end":
//     pieces X Y W H  (that part holds the pieces of frames: corners, edges and fills; draws nothing)
//     fill C | vgrad C1 C2 | rect X Y W H C | round X Y W H R C | frame X Y W H R T C
//     rgrad X Y W H R C1 C2 | circle X Y R C | ring X Y R T C | diamond X Y RX RY C
//     star X Y R C | shield X Y W H C | line X0 Y0 X1 Y1 T C
//     text X Y SIZE C "TEXT" | textl X Y SIZE C "TEXT"   (Y is the text's middle)
//
// Colours are #rrggbb or #rrggbbaa; coordinates are pixels from the top-left corner; PATH is
// relative to the asset tree; "#" starts a comment line.
#pragma once

#include <ostream>
#include <string>

namespace pictures {

class TextPainter;

struct RunResult {
  int written = 0;
  int errors = 0;
};

// Draws every picture of the description file into `outputRoot`. With `words`, each text drawn on
// a picture is listed there as "PATH X Y W H" (pixels from the picture's top-left corner), so that
// the tests know which pictures, and which parts of an atlas, carry words; where a picture holds
// the pieces of frames is listed there as "frame PATH X Y W H".
RunResult drawDescriptionFile(const std::string& descriptionFile, const std::string& outputRoot, TextPainter& text,
                              std::ostream* words = nullptr);

}  // namespace pictures
