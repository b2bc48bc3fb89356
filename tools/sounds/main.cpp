// Writes the sounds of the content pack from a description file:
//   rq_sound_generator OUTPUT_ROOT FILE.txt
// Each line is "notes PATH MS F1 F2 ..." (the notes one after another, MS milliseconds each,
// a frequency of 0 is a rest) or "silence PATH MS"; "#" starts a comment line.
// Every file is a 16-bit mono PCM WAVE, whatever its extension: the audio engine recognises
// the format from the file's content, and no MP3 encoder is part of the build.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

void put32(std::ofstream& out, std::uint32_t v) {
  const char b[4] = {char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  out.write(b, 4);
}
void put16(std::ofstream& out, std::uint16_t v) {
  const char b[2] = {char(v), char(v >> 8)};
  out.write(b, 2);
}

bool writeWave(const std::string& path, const std::vector<std::int16_t>& samples) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, bytes);
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  if (!out) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

// A soft square-and-sine tone with a short attack and an exponential release, so notes do not click.
void appendNote(std::vector<std::int16_t>& samples, double frequency, int milliseconds) {
  const int count = kRate * milliseconds / 1000;
  for (int i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    const double envelope = std::min(1.0, i / (0.005 * kRate)) * std::exp(-3.0 * i / count);
    const double wave = frequency > 0 ? 0.7 * std::sin(2 * M_PI * frequency * t) +
                                            0.3 * std::sin(2 * M_PI * 2 * frequency * t)
                                      : 0.0;
    samples.push_back(static_cast<std::int16_t>(wave * envelope * 9000));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s OUTPUT_ROOT FILE.txt\n", argv[0]);
    return 2;
  }
  std::ifstream in(argv[2]);
  if (!in) {
    std::fprintf(stderr, "cannot read %s\n", argv[2]);
    return 1;
  }
  int errors = 0;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    std::string kind, path;
    if (!(words >> kind) || kind[0] == '#') continue;
    int milliseconds = 0;
    if (!(words >> path >> milliseconds) || milliseconds <= 0) {
      std::fprintf(stderr, "%s:%d: expected KIND PATH MS\n", argv[2], number);
      ++errors;
      continue;
    }
    std::vector<std::int16_t> samples;
    if (kind == "silence") {
      samples.assign(static_cast<std::size_t>(kRate) * milliseconds / 1000, 0);
    } else if (kind == "notes") {
      double frequency = 0;
      while (words >> frequency) appendNote(samples, frequency, milliseconds);
    } else {
      std::fprintf(stderr, "%s:%d: unknown sound kind \"%s\"\n", argv[2], number, kind.c_str());
      ++errors;
      continue;
    }
    if (samples.empty() || !writeWave(std::string(argv[1]) + "/" + path, samples)) ++errors;
  }
  return errors == 0 ? 0 : 1;
}
