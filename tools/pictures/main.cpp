// Draws the pictures of one or more description files into the asset tree, listing where each
// picture carries words (and which pictures are frame pieces) in WORDS.txt when asked:
//   rq_picture_generator FONT.ttf OUTPUT_ROOT [--words WORDS.txt] FILE.pics...
// or lays finished pictures out on one contact sheet, each captioned with its file name:
//   rq_picture_generator FONT.ttf --sheet OUT.png PICTURE.png...
#include "tools/pictures/description.h"
#include "tools/pictures/png_file.h"
#include "tools/pictures/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

int contactSheet(pictures::TextPainter& text, const std::string& out, const std::vector<std::string>& files) {
  using pictures::Canvas;
  std::vector<Canvas> images;
  int cell = 64;
  for (const std::string& file : files) {
    Canvas image(1, 1);
    if (!pictures::readPng(file, image)) {
      std::fprintf(stderr, "not a PNG: %s\n", file.c_str());
      return 1;
    }
    cell = std::max({cell, image.width(), image.height()});
    images.push_back(std::move(image));
  }
  const int columns = std::max(1, std::min<int>(static_cast<int>(images.size()), 1200 / (cell + 16)));
  const int rows = (static_cast<int>(images.size()) + columns - 1) / columns;
  Canvas sheet(columns * (cell + 16), rows * (cell + 34));
  sheet.fill({40, 44, 52, 255});
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int x = static_cast<int>(i) % columns * (cell + 16) + 8, y = static_cast<int>(i) / columns * (cell + 34) + 6;
    sheet.draw(images[i], x + (cell - images[i].width()) / 2, y + (cell - images[i].height()) / 2);
    const std::string name = files[i].substr(files[i].find_last_of('/') + 1);
    text.draw(sheet, name, x + cell / 2, y + cell + 13, 12, {230, 230, 230, 255}, pictures::TextPainter::Align::Centre, cell + 12);
  }
  return pictures::writePng(sheet, out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s FONT.ttf OUTPUT_ROOT FILE.pics...\n       %s FONT.ttf --sheet OUT.png PICTURE.png...\n",
                 argv[0], argv[0]);
    return 2;
  }
  pictures::TextPainter text(argv[1]);
  if (!text.ok()) return 1;
  if (std::strcmp(argv[2], "--sheet") == 0) return contactSheet(text, argv[3], std::vector<std::string>(argv + 4, argv + argc));
  int first = 3;
  std::ofstream words;
  if (std::strcmp(argv[3], "--words") == 0 && argc > 5) {
    const std::filesystem::path list = argv[4];
    if (list.has_parent_path()) std::filesystem::create_directories(list.parent_path());
    words.open(list);
    if (!words) {
      std::fprintf(stderr, "cannot write %s\n", argv[4]);
      return 1;
    }
    first = 5;
  }
  int errors = 0;
  for (int i = first; i < argc; ++i) {
    errors += pictures::drawDescriptionFile(argv[i], argv[2], text, words.is_open() ? &words : nullptr).errors;
  }
  words.close();
  return errors == 0 && !words.fail() ? 0 : 1;
}
