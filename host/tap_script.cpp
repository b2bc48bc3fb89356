/*
 * Turns script text into ScriptedInput steps, one line at a time. readTapScript loads the file and
 * hands its text to parseTapScript, which drops comments and blank lines and gives each remaining
 * line to parseStep. The first word there selects the step, and small readers check its arguments.
 * Errors travel back as text, with the line number and then the path put in front. New steps
 * gather in a local list and reach the caller's list only once the whole text has parsed.
 */
#include "host/tap_script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

using Kind = ScriptedInput::Kind;

// The whole word must be a number: "12px" leaves `end` at the "p" and is refused. So are negative
// values, infinities, NaN and anything above 1e9. `out` is written only on success.
bool readNumber(const std::string& word, double& out) {
    if (word.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(word.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(value) || value < 0 || value > 1e9) return false;
    out = value;
    return true;
}

// A C++ class name as the stage reports it ("MainMenuLayer", "engine::Layer").
bool isClassName(const std::string& word) {
    // Only the characters are checked. Whether such a class exists is not known here, so a
    // misspelt wait-for name shows up later, as a time-out.
    if (word.empty() || (word[0] >= '0' && word[0] <= '9')) return false;
    for (char c : word) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        c == ':';
        if (!ok) return false;
    }
    return true;
}

// A tutorial record: -1 (none runs) or a tutorial's number.
bool readRecord(const std::string& word, int& out) {
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(word.c_str(), &end, 10);
    // strtol reads an empty word as 0 with `end` on the terminator, so that case needs its own
    // test.
    if (word.empty() || errno != 0 || *end != '\0' || value < -1 || value > 1000) return false;
    out = int(value);
    return true;
}

// An optional last word: a time-out above 0, else `fallback`.
bool readTimeOut(const std::vector<std::string>& words, std::size_t at, double fallback, double& out) {
    // A missing word leaves the fallback in place: for "wait-for MainMenuLayer", `at` is 1 and
    // there is one word, so `out` stays 30. A word that is there must parse and be above 0; "0" is
    // refused rather than replaced by the fallback.
    out = fallback;
    return words.size() <= at || (readNumber(words[at], out) && out > 0);
}

std::string trimmed(const std::string& text) {
    // The carriage return is in the set so that a file with CRLF line ends parses like any other.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// One non-empty line without its comment; false with the reason in `error`.
bool parseStep(const std::string& line, ScriptedInput& step, std::string& error) {
    std::istringstream in(line);
    std::string verb;
    in >> verb;
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    // Returns false so that a branch can set the reason and leave in one statement.
    const auto refused = [&](std::string why) {
        error = std::move(why);
        return false;
    };
    const auto wrongCount = [&](const char* form) { return refused("\"" + verb + "\" takes " + form); };

    if (verb == "tap" || verb == "tap-if") {
        const bool conditional = verb == "tap-if";
        if (words.size() != (conditional ? 3u : 2u)) {
            return wrongCount(conditional ? "a class and a design point: tap-if CLASS X Y" : "a design point: tap X Y");
        }
        if (conditional && !isClassName(words[0])) return refused("\"" + words[0] + "\" is no class name");
        double x = 0, y = 0;
        // The point is the last two words in both forms, so tap and tap-if share this code.
        if (!readNumber(words[words.size() - 2], x) || !readNumber(words.back(), y)) {
            return refused("a tap's point is two numbers of 0 or more");
        }
        step.kind = conditional ? Kind::TapIfShown : Kind::Tap;
        if (conditional) step.text = words[0];
        step.designPoint = {float(x), float(y)};
        return true;
    }
    if (verb == "drag") {
        if (words.size() != 4 && words.size() != 5) return wrongCount("two design points: drag X1 Y1 X2 Y2 [SECONDS]");
        double coordinates[4] = {};
        for (int i = 0; i < 4; ++i) {
            if (!readNumber(words[i], coordinates[i])) {
                return refused("a drag's points are four numbers of 0 or more");
            }
        }
        // The time must be above 0 because ScriptPlayer::moveFinger divides by it.
        if (!readTimeOut(words, 4, kDefaultDragSeconds, step.seconds)) {
            return refused("a drag's time is a number of seconds above 0");
        }
        step.kind = Kind::Drag;
        step.designPoint = {float(coordinates[0]), float(coordinates[1])};
        step.dragTo = {float(coordinates[2]), float(coordinates[3])};
        return true;
    }
    if (verb == "back") {
        if (!words.empty()) return wrongCount("nothing");
        step.kind = Kind::Back;
        return true;
    }
    if (verb == "wait") {
        if (words.size() != 1) return wrongCount("a time: wait SECONDS");
        // Unlike a time-out, 0 is allowed here: the player finds the time already up and goes
        // straight on.
        if (!readNumber(words[0], step.seconds)) return refused("a wait is a number of seconds of 0 or more");
        step.kind = Kind::Wait;
        return true;
    }
    if (verb == "wait-for") {
        if (words.empty() || words.size() > 2) return wrongCount("a class and a time-out: wait-for CLASS [SECONDS]");
        if (!isClassName(words[0])) return refused("\"" + words[0] + "\" is no class name");
        if (!readTimeOut(words, 1, kDefaultSceneWaitSeconds, step.seconds)) {
            return refused("a wait-for's time-out is a number of seconds above 0");
        }
        step.kind = Kind::WaitForScene;
        step.text = words[0];
        return true;
    }
    if (verb == "wait-tutorial") {
        if (words.empty() || words.size() > 2) {
            return wrongCount("a tutorial record and a time-out: wait-tutorial RECORD [SECONDS]");
        }
        if (!readRecord(words[0], step.record)) return refused("a tutorial record is a whole number of -1 or more");
        if (!readTimeOut(words, 1, kDefaultSceneWaitSeconds, step.seconds)) {
            return refused("a wait-tutorial's time-out is a number of seconds above 0");
        }
        step.kind = Kind::WaitForTeach;
        return true;
    }
    // The rest of the line: a file name or a typed text may hold spaces.
    const std::string rest = trimmed(line.substr(line.find(verb) + verb.size()));
    // `rest` keeps runs of spaces inside the text, which splitting into `words` would lose. The
    // line arrives trimmed, so the verb is found at its very start.
    if (verb == "screenshot") {
        if (rest.empty()) return wrongCount("a file: screenshot FILE");
        step.kind = Kind::Screenshot;
        step.text = rest;
        return true;
    }
    if (verb == "type") {
        if (rest.empty()) return wrongCount("a text: type TEXT");
        step.kind = Kind::Type;
        step.text = rest;
        return true;
    }
    return refused("unknown step \"" + verb +
                   "\" (tap, tap-if, drag, back, type, wait, wait-for, wait-tutorial or screenshot)");
}

}  // namespace

bool parseTapScript(const std::string& text, std::vector<ScriptedInput>& steps, std::string& error) {
    std::vector<ScriptedInput> read;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in the file.
        ++number;
        // Without a "#", find gives npos and substr keeps the whole line. The cut comes before the
        // step is known, so a file name or typed text cannot contain a "#".
        line = trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        ScriptedInput step;
        step.line = number;
        std::string why;
        if (!parseStep(line, step, why)) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
        read.push_back(step);
    }
    steps.insert(steps.end(), read.begin(), read.end());
    return true;
}

bool readTapScript(const std::string& path, std::vector<ScriptedInput>& steps, std::string& error) {
    // Opened without waiting and checked on the open file: a FIFO or a device named as the script
    // would block the host before its first frame, or never end.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat info {};
    // A directory can be opened for reading too; the S_ISREG test refuses it. The descriptor is
    // closed only if the open succeeded.
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (fd >= 0) ::close(fd);
        error = "the script " + path + " cannot be read (it must be a regular file)";
        return false;
    }
    std::string text;
    char buffer[4096];
    ssize_t got = 0;
    // At the end of the file `got` is 0 and the loop ends. A read interrupted by a signal is tried
    // again; any other error leaves `got` negative for the check after the close.
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0 || (got < 0 && errno == EINTR)) {
        if (got > 0) text.append(buffer, std::size_t(got));
    }
    ::close(fd);
    if (got < 0) {
        error = "the script " + path + " cannot be read";
        return false;
    }
    if (!parseTapScript(text, steps, error)) {
        error = "the script " + path + ", " + error;
        return false;
    }
    return true;
}

}  // namespace host
