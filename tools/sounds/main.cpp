// Writes the sounds of the content pack from a description file:
//   rq_sound_generator OUTPUT_ROOT FILE.txt
// Each line is "notes PATH MS F1 F2 ..." (the notes one after another, MS milliseconds each,
// a frequency of 0 is a rest) or "silence PATH MS"; "#" starts a comment line.
// A name ending in ".mp3" gets an MP3 encoded with LAME (the mixer picks the music decoder by
// the extension); every other name gets a 16-bit mono PCM WAVE.
#include <lame/lame.h>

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

// Samples per second, shared by the tone maths, the WAVE header and the encoder, so pitch and
// duration agree in each.
constexpr int kRate = 22050;

// Writes the low byte first whatever the host's byte order, as RIFF files require.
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
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header counts as 36, plus the
  // samples.
  put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, kRate);
  // Bytes per second, then bytes per sample frame and bits per sample; the three must agree with
  // 16-bit mono.
  put32(out, kRate * 2);
  put16(out, 2);
  put16(out, 16);
  out.write("data", 4);
  put32(out, bytes);
  for (std::int16_t s : samples) put16(out, static_cast<std::uint16_t>(s));
  // Stream errors stick, so this single test also catches a failed open or an earlier failed
  // write.
  if (!out) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

// Encodes the whole sound in memory and opens the file afterwards, so a failed encode leaves an
// existing file untouched.
bool writeMp3(const std::string& path, std::vector<std::int16_t> samples) {
  std::error_code error;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  lame_global_flags* lame = lame_init();
  if (!lame) return false;
  lame_set_in_samplerate(lame, kRate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 64);
  lame_set_quality(lame, 5);
  // Without this LAME would reserve a first frame for a tag that has to be filled in after
  // encoding.
  lame_set_bWriteVbrTag(lame, 0);
  // LAME's worst case is 1.25 bytes per sample plus 7200, and the flush may need another 7200:
  // 22050 samples reserve 41962 bytes.
  std::vector<unsigned char> bytes(samples.size() * 5 / 4 + 7200 + 7200);
  // From here written is the byte count so far, or negative after a failure, which skips the
  // remaining steps but still reaches lame_close.
  int written = lame_init_params(lame) < 0 ? -1 : 0;
  if (written >= 0) {
    written = lame_encode_buffer(lame, samples.data(), samples.data(), static_cast<int>(samples.size()), bytes.data(),
                                 static_cast<int>(bytes.size()));
  }
  if (written >= 0) {
    // The encoder holds back samples until a frame is full; the flush appends these last frames
    // after the bytes already written.
    const int tail = lame_encode_flush(lame, bytes.data() + written, static_cast<int>(bytes.size()) - written);
    written = tail < 0 ? -1 : written + tail;
  }
  lame_close(lame);
  if (written <= 0) {
    std::fprintf(stderr, "cannot encode %s\n", path.c_str());
    return false;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), written);
  if (!out) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

// The length test comes first because the unsigned subtraction would wrap for a text shorter than
// the ending.
bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A soft square-and-sine tone with a short attack and an exponential release, so notes do not click.
void appendNote(std::vector<std::int16_t>& samples, double frequency, int milliseconds) {
  // A note of 200 ms becomes 4410 samples.
  const int count = kRate * milliseconds / 1000;
  for (int i = 0; i < count; ++i) {
    const double t = double(i) / kRate;
    // The attack rises over 5 ms, about 110 samples, while the release decays to about 5% (e to
    // the -3) by the note's end.
    const double envelope = std::min(1.0, i / (0.005 * kRate)) * std::exp(-3.0 * i / count);
    // The tone and its octave are weighted to sum to 1, so samples stay within 9000, well inside
    // 16 bits. A rest still appends its zero samples and so keeps its time.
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
  // Skipped lines are counted too, so the number in a message matches the file. A bad line adds an
  // error and the loop goes on to the next.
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
      // The cast widens the product before the division: 100000 ms passes through 2,205,000,000,
      // too large for a 32-bit int.
      samples.assign(static_cast<std::size_t>(kRate) * milliseconds / 1000, 0);
    } else if (kind == "notes") {
      // Reading stops at the line's end or at the first word that is not a number.
      double frequency = 0;
      while (words >> frequency) appendNote(samples, frequency, milliseconds);
    } else {
      std::fprintf(stderr, "%s:%d: unknown sound kind \"%s\"\n", argv[2], number, kind.c_str());
      ++errors;
      continue;
    }
    const std::string target = std::string(argv[1]) + "/" + path;
    const bool ok = endsWith(path, ".mp3") ? writeMp3(target, samples) : writeWave(target, samples);
    // A notes line without a frequency yields no samples and counts as an error even if its file
    // was written.
    if (samples.empty() || !ok) ++errors;
  }
  return errors == 0 ? 0 : 1;
}
