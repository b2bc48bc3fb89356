// Draws the pictures of one or more description files into the asset tree:
//   rq_picture_generator FONT.ttf OUTPUT_ROOT FILE.pics...
#include "tools/pictures/description.h"
#include "tools/pictures/text.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s FONT.ttf OUTPUT_ROOT FILE.pics...\n", argv[0]);
    return 2;
  }
  pictures::TextPainter text(argv[1]);
  if (!text.ok()) return 1;
  int errors = 0;
  for (int i = 3; i < argc; ++i) errors += pictures::drawDescriptionFile(argv[i], argv[2], text).errors;
  return errors == 0 ? 0 : 1;
}
