/*
 * Reads a picture description line by line and writes the PNG files it asks for. Reader::run()
 * hands the words of a line to start() while no picture is open and to block() while one is:
 * "picture" opens canvas_, drawing commands paint on it, "end" saves and closes it. The other
 * kinds draw and save a whole picture from a single line. A bad line is reported and counted in
 * result_ and reading goes on, so one run can show several mistakes.
 */
#include "tools/pictures/description.h"

#include "tools/pictures/canvas.h"
#include "tools/pictures/png_file.h"
#include "tools/pictures/styles.h"
#include "tools/pictures/text.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

namespace pictures {
namespace {

// Splits a line into words; "quoted text" is one word without its quotes.
std::vector<std::string> tokens(const std::string& line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    if (line[i] == '"') {
      const std::size_t end = line.find('"', i + 1);
      // A missing closing quote makes the rest of the line the word. There is no escape for a
      // quote inside the text.
      out.push_back(line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
      i = end == std::string::npos ? line.size() : end + 1;
    } else {
      std::size_t end = i;
      while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
      out.push_back(line.substr(i, end - i));
      i = end;
    }
  }
  return out;
}

std::optional<Colour> colourOf(const std::string& word) {
  if ((word.size() != 7 && word.size() != 9) || word[0] != '#') return std::nullopt;
  char* end = nullptr;
  const unsigned long value = std::strtoul(word.c_str() + 1, &end, 16);
  if (*end != '\0') return std::nullopt;
  // The casts keep the low byte of each shift: #3c9c3c becomes 60, 156, 60 and opaque, while the
  // fourth pair in #a0e0ff90 is alpha 144.
  if (word.size() == 7) return Colour{std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value), 255};
  return Colour{std::uint8_t(value >> 24), std::uint8_t(value >> 16), std::uint8_t(value >> 8), std::uint8_t(value)};
}

class Reader {
 public:
  // The painter and the word stream are borrowed and must outlive the reader; a null `words` turns
  // the box listing off.
  Reader(std::string file, const std::string& outputRoot, TextPainter& text, std::ostream* words)
      : file_(std::move(file)), root_(outputRoot), text_(text), words_(words) {}

  RunResult run() {
    std::ifstream in(file_);
    if (!in) {
      fail("cannot read the file");
      return result_;
    }
    std::string line;
    while (std::getline(in, line)) {
      // Counted before blank lines and # comments are skipped, so messages give the line as an
      // editor shows it.
      ++lineNumber_;
      const std::vector<std::string> w = tokens(line);
      if (w.empty() || w[0][0] == '#') continue;
      if (canvas_) {
        block(w);
      } else {
        start(w);
      }
    }
    // A picture still open at the end of the file is not saved.
    if (canvas_) fail("picture " + path_ + " has no \"end\"");
    return result_;
  }

 private:
  void fail(const std::string& message) {
    std::fprintf(stderr, "%s:%d: %s\n", file_.c_str(), lineNumber_, message.c_str());
    ++result_.errors;
  }

  int number(const std::string& word) {
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    // strtol() stops at the first character it cannot use, so "12px" is refused. An empty word
    // needs its own test because there `end` already points at the terminator. The caller goes on
    // with 0.
    if (word.empty() || *end != '\0') {
      fail("\"" + word + "\" is not a number");
      return 0;
    }
    return static_cast<int>(value);
  }

  Colour colour(const std::string& word) {
    if (auto c = colourOf(word)) return *c;
    fail("\"" + word + "\" is not a colour");
    return {};
  }

  bool arity(const std::vector<std::string>& w, std::size_t count) {
    // `count` includes the command word itself. After a false result the caller's else-if chain
    // runs on to its last branch.
    if (w.size() == count) return true;
    fail("\"" + w[0] + "\" takes " + std::to_string(count - 1) + " values");
    return false;
  }

  // The words drawn were drawn `inset` pixels in from the saved picture's top-left corner.
  void save(const Canvas& canvas, const std::string& path, int inset = 0) {
    for (const TextPainter::Box& box : text_.takeDrawn()) {
      if (words_) *words_ << path << ' ' << box.x + inset << ' ' << box.y + inset << ' ' << box.width << ' ' << box.height << '\n';
    }
    for (const TextPainter::Box& box : pieces_) {
      if (words_) *words_ << "frame " << path << ' ' << box.x << ' ' << box.y << ' ' << box.width << ' ' << box.height << '\n';
    }
    // Emptied even when no listing is wanted, or the next picture would inherit these pieces.
    pieces_.clear();
    if (writePng(canvas, root_ + "/" + path)) {
      ++result_.written;
    } else {
      ++result_.errors;
    }
  }

  void start(const std::vector<std::string>& w) {
    const std::string& kind = w[0];
    text_.takeDrawn();  // what a picture that failed drew is not another's
    if (kind == "picture" && arity(w, 4)) {
      path_ = w[1];
      // From here on run() sends lines to block(), until "end" resets canvas_.
      canvas_.emplace(number(w[2]), number(w[3]));
    } else if (kind == "icon" && arity(w, 7)) {
      save(drawIcon(number(w[2]), number(w[3]), colour(w[4]), w[5], w[6], text_), w[1]);
    } else if (kind == "piece" && arity(w, 7)) {
      save(drawPiece(number(w[2]), number(w[3]), colour(w[4]), w[5], w[6], text_), w[1]);
    } else if (kind == "head" && arity(w, 7)) {
      save(drawIcon(number(w[2]), number(w[3]), colour(w[4]), w[5], w[6], number(w[3]) / 4, text_), w[1]);
    } else if (kind == "portrait" && w.size() == 9) {
      // The optional ninth word adds a transparent border: a 100x120 portrait with margin 4 is
      // saved as 108x128. The same margin goes to save() as the inset, so the listed text boxes
      // match the larger picture. The plain size test lets the eight-word form reach the next
      // branch without an error.
      const int margin = number(w[8]);
      const int width = number(w[2]), height = number(w[3]);
      Canvas framed(width + 2 * margin, height + 2 * margin);
      framed.draw(drawPortrait(width, height, colour(w[4]), w[5], w[6], w[7], text_), margin, margin);
      save(framed, w[1], margin);
    } else if (kind == "portrait" && arity(w, 8)) {
      save(drawPortrait(number(w[2]), number(w[3]), colour(w[4]), w[5], w[6], w[7], text_), w[1]);
    } else if (kind == "button" && arity(w, 6)) {
      save(drawButton(number(w[2]), number(w[3]), colour(w[4]), w[5], text_), w[1]);
    } else if (kind != "picture" && kind != "icon" && kind != "piece" && kind != "head" && kind != "portrait" && kind != "button") {
      // A known kind with the wrong number of words has already been reported by arity(); the
      // names in the condition prevent a second message.
      fail("unknown picture kind \"" + kind + "\"");
    }
  }

  void block(const std::vector<std::string>& w) {
    Canvas& c = *canvas_;
    const std::string& op = w[0];
    const auto n = [&](std::size_t i) { return number(w[i]); };
    if (op == "end") {
      // Saved before the reset, since `c` refers to the canvas held in canvas_.
      save(c, path_);
      canvas_.reset();
    } else if (op == "pieces" && arity(w, 5)) {
      // Paints nothing; the box waits in pieces_ until save() lists it.
      pieces_.push_back({n(1), n(2), n(3), n(4)});
    } else if (op == "fill" && arity(w, 2)) {
      c.fill(colour(w[1]));
    } else if (op == "vgrad" && arity(w, 3)) {
      c.verticalGradient(0, 0, c.width(), c.height(), colour(w[1]), colour(w[2]));
    } else if (op == "rect" && arity(w, 6)) {
      c.rect(n(1), n(2), n(3), n(4), colour(w[5]));
    } else if (op == "round" && arity(w, 7)) {
      c.roundRect(n(1), n(2), n(3), n(4), n(5), colour(w[6]));
    } else if (op == "frame" && arity(w, 8)) {
      // The thickness comes before the colour; 0 would fill the shape just as "round" does.
      c.roundRect(n(1), n(2), n(3), n(4), n(5), colour(w[7]), n(6));
    } else if (op == "rgrad" && arity(w, 8)) {
      c.roundGradient(n(1), n(2), n(3), n(4), n(5), colour(w[6]), colour(w[7]));
    } else if (op == "circle" && arity(w, 5)) {
      c.circle(n(1), n(2), n(3), colour(w[4]));
    } else if (op == "ring" && arity(w, 6)) {
      c.ring(n(1), n(2), n(3), n(4), colour(w[5]));
    } else if (op == "diamond" && arity(w, 6)) {
      c.diamond(n(1), n(2), n(3), n(4), colour(w[5]));
    } else if (op == "star" && arity(w, 5)) {
      c.star(n(1), n(2), n(3), colour(w[4]));
    } else if (op == "shield" && arity(w, 6)) {
      c.shield(n(1), n(2), n(3), n(4), colour(w[5]));
    } else if (op == "line" && arity(w, 7)) {
      c.line(n(1), n(2), n(3), n(4), n(5), colour(w[6]));
    } else if ((op == "text" || op == "textl") && arity(w, 6)) {
      const auto align = op == "text" ? TextPainter::Align::Centre : TextPainter::Align::Left;
      // A text that fails counts as an error, but the picture stays open and is still saved at
      // "end".
      if (!text_.draw(c, w[5], n(1), n(2), n(3), colour(w[4]), align)) fail("cannot draw the text");
    } else if (op != "pieces" && op != "fill" && op != "vgrad" && op != "rect" && op != "round" && op != "frame" && op != "rgrad" &&
               op != "circle" && op != "ring" && op != "diamond" && op != "star" && op != "shield" && op != "line" &&
               op != "text" && op != "textl") {
      // As in start(), only names missing from the list above get here, not wrong word counts.
      fail("unknown drawing command \"" + op + "\"");
    }
  }

  std::string file_;
  std::string root_;
  TextPainter& text_;
  std::ostream* words_;
  RunResult result_;
  int lineNumber_ = 0;
  std::string path_;
  // Empty between pictures; run() chooses between start() and block() by it.
  std::optional<Canvas> canvas_;
  std::vector<TextPainter::Box> pieces_;  // where the picture being drawn holds the pieces of frames
};

}  // namespace

RunResult drawDescriptionFile(const std::string& descriptionFile, const std::string& outputRoot, TextPainter& text,
                              std::ostream* words) {
  return Reader(descriptionFile, outputRoot, text, words).run();
}

}  // namespace pictures
