/*
 * Turns a Replay into bytes and back, in memory or through a file. The bytes are one JSON header
 * line and then an event stream, whose first line holds the start store and whose other lines hold
 * one event each. Encoding builds the stream first, compresses it if it is large enough and writes
 * the header last, because the header states the sizes. Decoding checks the stored size, then the
 * decoded size, then each line and the event count against that header. The first problem ends the
 * reading and comes back as text, without a partial replay.
 */
#include "game/session/ReplayFile.h"

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {

// File-local helpers, in a namespace of their own so that unity builds never mix them up with
// another file's.
namespace {
namespace replayio {

using RJson = nlohmann::json;

// A stream this small is left as text: it stays readable in an editor and compression gains little.
constexpr std::size_t kCompressFrom = 4096;
// The header is one short line; anything longer is not a replay.
constexpr std::size_t kMaxHeaderBytes = 64 * 1024;
// A decoded stream larger than this is refused before any memory is reserved for it (days of play).
constexpr std::uint64_t kMaxStreamBytes = 512ull * 1024 * 1024;
// The same limit holds for the header's width and height and for later screen events.
constexpr int kMaxScreenSide = 16384;

// Gives compact JSON on a single line. Line breaks inside strings are escaped, so a raw newline
// can only end a record, which both the header split and readEvents depend on. Invalid UTF-8 is
// replaced, where the default handler would throw and lose the whole replay.
std::string dumpLine(const RJson& j) {
    return j.dump(-1, ' ', false, RJson::error_handler_t::replace);
}

// These short names are part of the file format. readEvent compares against the same strings, so a
// new kind needs a case here, one in eventJson and a branch there.
const char* kindName(ReplayEvent::Kind k) {
    switch (k) {
        case ReplayEvent::Kind::Pointer:
            return "p";
        case ReplayEvent::Kind::Text:
            return "t";
        case ReplayEvent::Kind::Dt:
            return "dt";
        case ReplayEvent::Kind::Screen:
            return "screen";
        case ReplayEvent::Kind::Pause:
            return "pause";
        case ReplayEvent::Kind::Command:
            return "cmd";
        case ReplayEvent::Kind::Key:
            return "key";
    }
    // Reached only by a value outside the listed kinds; readEvent does not accept this name.
    return "?";
}

// An event becomes [frame, kind, arguments...]. A pointer event in frame 12 with flags 1 at (100,
// 200) gives [12,"p",1,100.0,200.0]. The argument positions must match the indexes that readEvent
// uses.
RJson eventJson(const ReplayEvent& e) {
    RJson j = RJson::array({e.frame, kindName(e.kind)});
    switch (e.kind) {
        case ReplayEvent::Kind::Pointer:
            j.insert(j.end(), {e.flags, e.x, e.y});
            break;
        case ReplayEvent::Kind::Dt:
            j.push_back(e.x);
            break;
        case ReplayEvent::Kind::Screen:
            // The event keeps the size in its float fields x and y; the casts write it as whole
            // numbers.
            j.insert(j.end(), {static_cast<int>(e.x), static_cast<int>(e.y)});
            break;
        case ReplayEvent::Kind::Pause:
            j.push_back(e.flags);
            break;
        case ReplayEvent::Kind::Command:
            // The text holds the words joined by newlines. They are written as an array and joined
            // again by readEvent.
            j.push_back(splitCommandWords(e.text));
            break;
        case ReplayEvent::Kind::Text:
        case ReplayEvent::Kind::Key:
            j.push_back(e.text);
            break;
    }
    return j;
}

// The values are sorted into three objects by type, because the JSON number alone would not tell a
// saved int from a saved float. A 3 under "ints" is read back as an int32, a 3 under "floats" as a
// float.
RJson startJson(const ReplayStart& s) {
    RJson ints = RJson::object(), floats = RJson::object(), strings = RJson::object();
    for (const auto& [key, value] : s.store) {
        if (auto* i = std::get_if<std::int32_t>(&value)) ints[key] = *i;
        if (auto* f = std::get_if<float>(&value)) floats[key] = *f;
        if (auto* t = std::get_if<std::string>(&value)) strings[key] = *t;
    }
    RJson j = {{"store", {{"ints", ints}, {"floats", floats}, {"strings", strings}}}};
    // Null says that there was no remote config, which is different from one that was an empty
    // string.
    j["remoteConfig"] = s.remoteConfig ? RJson(*s.remoteConfig) : RJson(nullptr);
    return j;
}

// Every line ends with a newline, the last one included. readEvents uses that to notice a stream
// that stops in the middle of a line.
std::string streamText(const Replay& r) {
    std::string out = dumpLine(startJson(r.start)) + '\n';
    for (const ReplayEvent& e : r.events) out += dumpLine(eventJson(e)) + '\n';
    return out;
}

// Here bytes is the size of the stream as text and stored is its size in the file. For plain
// encoding the two are equal. decodeReplay and decodeStream check one each.
RJson headerJson(const Replay& r, const std::string& encoding, std::size_t bytes, std::size_t stored) {
    const ReplayStart& s = r.start;
    return {{"format", Replay::kFormat},
            {"version", Replay::kVersion},
            {"variant", s.variant},
            {"seed", s.seed},
            {"dt", s.dt},
            {"width", s.width},
            {"height", s.height},
            {"scene", s.scene},
            {"developer", s.developer},
            {"analytics", s.analytics},
            {"contentHash", s.contentHash},
            {"frames", r.frames},
            {"seconds", r.seconds},
            {"events", r.events.size()},
            {"encoding", encoding},
            {"bytes", bytes},
            {"stored", stored}};
}

// compressBound gives the worst case, so the buffer is large enough even for text that does not
// shrink. An empty result means failure, and encodeReplay then keeps the plain text.
std::string deflateText(const std::string& text) {
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
                  static_cast<uLong>(text.size()), 6) != Z_OK)
        return {};
    // compress2 has set size to the bytes it really used; the rest of the worst-case buffer is cut
    // off.
    out.resize(size);
    return out;
}

// ---- Reading ----

// Reads the header's fields; each check names the field and what it expected.
class HeaderReader {
  public:
    // Only a reference is kept, so the parsed header must outlive the reader.
    explicit HeaderReader(const RJson& j) : j_(j) {}
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }

    // The range is checked on the double before the conversion to T, so a value too large for T
    // never reaches the cast. That holds only while the caller passes limits that fit T.
    template <class T>
    T number(const char* key, double lo, double hi) {
        // After a failure each further read returns a default at once. readHeader can therefore
        // read its fields in a row and test for failure at the end, and the message is about the
        // first bad field.
        if (failed()) return T{};
        auto it = j_.find(key);
        // The type test has to come before the conversions, because get<double>() throws on a
        // value such as a string.
        if (it == j_.end() || !it->is_number() || !std::isfinite(it->get<double>()) ||
            it->get<double>() < lo || it->get<double>() > hi) {
            error_ = std::string("the header's \"") + key + "\" must be a number from " + fmtNum(lo) +
                     " to " + fmtNum(hi);
            return T{};
        }
        return it->get<T>();
    }
    std::string text(const char* key) {
        if (failed()) return {};
        auto it = j_.find(key);
        if (it == j_.end() || !it->is_string()) {
            error_ = std::string("the header's \"") + key + "\" must be a string";
            return {};
        }
        return it->get<std::string>();
    }
    bool flag(const char* key) {
        if (failed()) return false;
        auto it = j_.find(key);
        if (it == j_.end() || !it->is_boolean()) {
            error_ = std::string("the header's \"") + key + "\" must be true or false";
            return false;
        }
        return it->get<bool>();
    }
    // An earlier error is kept, so a follow-up problem cannot hide the first cause.
    void fail(std::string why) {
        if (!failed()) error_ = std::move(why);
    }

  private:
    static std::string fmtNum(double v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    const RJson& j_;
    std::string error_;
};

// Letters, digits, '-' and '_' pass, so "easy_2" is accepted while "../x" and an empty name are
// not. The variant name goes into a folder path when content is loaded, so it must not contain
// separators or dots. The unsigned char parameter matters because isalnum is undefined for
// negative values.
bool plainVariantName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char ch) {
        return std::isalnum(ch) || ch == '-' || ch == '_';
    });
}

// What the header claims about the stream. It is needed only while decoding, so it is kept apart
// from the Replay that the caller receives.
struct StreamShape {
    std::string encoding;
    std::uint64_t bytes = 0, stored = 0, events = 0;
};

bool readHeader(const RJson& j, Replay& r, StreamShape& shape, std::string& error) {
    // A header that is not an object gives the end iterator, so it fails the test below in the
    // same way as a missing format.
    const auto format = j.is_object() ? j.find("format") : j.end();
    if (format == j.end() || !format->is_string() || format->get<std::string>() != Replay::kFormat) {
        error = "not a jellypress replay (the first line is not its header)";
        return false;
    }
    HeaderReader h(j);
    // Checked before the other fields, so a replay of another version is reported as that and not
    // as one with some missing field.
    const int version = h.number<int>("version", 0, 1e9);
    if (!h.failed() && version != Replay::kVersion) {
        error = "replay version " + std::to_string(version) + " is not supported (this build reads version " +
                std::to_string(Replay::kVersion) + ")";
        return false;
    }
    ReplayStart& s = r.start;
    s.variant = h.text("variant");
    if (!h.failed() && !plainVariantName(s.variant)) h.fail("the header's \"variant\" is not a variant name");
    // The upper limit is 2^32 - 1, the largest value a 32-bit seed can hold.
    s.seed = h.number<std::uint32_t>("seed", 0, 4294967295.0);
    s.dt = h.number<float>("dt", 1e-4, 1);
    s.width = h.number<int>("width", 1, kMaxScreenSide);
    s.height = h.number<int>("height", 1, kMaxScreenSide);
    s.scene = h.text("scene");
    s.developer = h.flag("developer");
    s.analytics = h.flag("analytics");
    s.contentHash = h.text("contentHash");
    r.frames = h.number<std::int64_t>("frames", 0, 1e12);
    r.seconds = h.number<double>("seconds", 0, 1e12);
    // Each event takes at least one byte of the stream, so the stream's size limit is also a limit
    // for their number.
    shape.events = h.number<std::uint64_t>("events", 0, static_cast<double>(kMaxStreamBytes));
    shape.encoding = h.text("encoding");
    shape.bytes = h.number<std::uint64_t>("bytes", 0, static_cast<double>(kMaxStreamBytes));
    shape.stored = h.number<std::uint64_t>("stored", 0, static_cast<double>(kMaxStreamBytes));
    if (!h.failed() && shape.encoding != "plain" && shape.encoding != "zlib")
        h.fail("the header's \"encoding\" must be \"plain\" or \"zlib\", got \"" + shape.encoding + "\"");
    // On failure the replay may be partly filled; decodeReplay drops it and returns nullopt.
    error = h.error();
    return !h.failed();
}

bool decodeStream(const std::string& stored, const StreamShape& shape, std::string& text,
                  std::string& error) {
    if (shape.encoding == "plain") {
        text = stored;
    } else {
        // zlib never packs more than about 1032 bytes into one, so a larger claim is a made-up
        // header: refused before it is given the memory.
        if (shape.bytes > shape.stored * 1032 + 64) {
            // With 100 stored bytes the limit is 100 * 1032 + 64 = 103264, so a header that claims
            // 200000 ends here.
            error = "the header's stream sizes do not fit (" + std::to_string(shape.stored) +
                    " bytes cannot hold " + std::to_string(shape.bytes) + ")";
            return false;
        }
        // The buffer has exactly the claimed size. If the data unpacks to more than that,
        // uncompress stops with Z_BUF_ERROR instead of writing past the end.
        text.assign(shape.bytes, '\0');
        uLongf size = static_cast<uLongf>(shape.bytes);
        const int rc =
            uncompress(reinterpret_cast<Bytef*>(text.data()), &size,
                       reinterpret_cast<const Bytef*>(stored.data()), static_cast<uLong>(stored.size()));
        if (rc != Z_OK) {
            error = rc == Z_BUF_ERROR ? "the event stream is cut short or longer than the header says"
                                      : "the event stream is damaged (it does not decompress)";
            return false;
        }
        // Data that unpacks to less than was claimed shrinks the text here, and the size check
        // below then reports it.
        text.resize(size);
    }
    // Both encodings pass through this check. For plain text it compares the bytes taken from the
    // file with the header's size.
    if (text.size() != shape.bytes) {
        error = "the event stream holds " + std::to_string(text.size()) + " bytes, the header says " +
                std::to_string(shape.bytes);
        return false;
    }
    return true;
}

// The size is tested first because indexing past the end of a const JSON array is undefined.
bool isNumber(const RJson& j, std::size_t i) {
    return j.size() > i && j[i].is_number();
}

// A number that fits a float (a larger one would not convert to it).
bool isFloat(const RJson& j) {
    return j.is_number() && std::isfinite(j.get<double>()) && std::fabs(j.get<double>()) <= FLT_MAX;
}
// A pointer position: off the screen is possible, absurdly far is not.
bool isCoordinate(const RJson& j, std::size_t i) {
    return j.size() > i && isFloat(j[i]) && std::fabs(j[i].get<double>()) <= 1e7;
}

bool readStore(const RJson& j, ReplayStart& s, std::string& error) {
    const RJson* store = j.is_object() && j.contains("store") ? &j["store"] : nullptr;
    if (!store || !store->is_object()) {
        error = "the stream's first line must hold the start store";
        return false;
    }
    // All three parts must be present, even when empty, as startJson writes them. Their first
    // letters differ, and the code below uses that letter to choose the check and the stored type.
    for (const char* part : {"ints", "floats", "strings"}) {
        auto it = store->find(part);
        if (it == store->end() || !it->is_object()) {
            error = std::string("the start store's \"") + part + "\" must be an object";
            return false;
        }
        for (const auto& [key, v] : it->items()) {
            const bool ok = part[0] == 'i' ? v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
                                                 v.get<std::int64_t>() <= INT32_MAX
                            : part[0] == 'f' ? isFloat(v)
                                             : v.is_string();
            if (!ok) {
                error = std::string("the start store's ") + part + " key \"" + key + "\" holds a wrong value";
                return false;
            }
            if (part[0] == 'i') s.store[key] = v.get<std::int32_t>();
            if (part[0] == 'f') s.store[key] = v.get<float>();
            if (part[0] == 's') s.store[key] = v.get<std::string>();
        }
    }
    // A missing entry counts as null. value() needs an object, which the store check at the top
    // has already ensured.
    const RJson rc = j.value("remoteConfig", RJson(nullptr));
    if (!rc.is_null() && !rc.is_string()) {
        error = "the start's \"remoteConfig\" must be a string or null";
        return false;
    }
    if (rc.is_string()) s.remoteConfig = rc.get<std::string>();
    return true;
}

// One event line; "" when good, else what is wrong with it.
std::string readEvent(const RJson& j, ReplayEvent& e) {
    using K = ReplayEvent::Kind;
    // Frame and kind are checked before they are read, since the conversions throw on a wrong
    // type.
    if (!j.is_array() || j.size() < 2 || !j[0].is_number_integer() || !j[1].is_string())
        return "expected [frame, kind, ...]";
    e.frame = j[0].get<std::int64_t>();
    const std::string kind = j[1].get<std::string>();
    // The coordinate checks come first and prove that index 2 exists. Flags below 8 use only the
    // lowest three bits, so they fit the 8-bit field.
    if (kind == "p" && isCoordinate(j, 3) && isCoordinate(j, 4) && j[2].is_number_unsigned() &&
        j[2].get<std::uint64_t>() < 8) {
        e.kind = K::Pointer;
        e.flags = static_cast<std::uint8_t>(j[2].get<unsigned>());
        e.x = j[3].get<float>(), e.y = j[4].get<float>();
    } else if (kind == "dt" && isNumber(j, 2) && j[2].get<double>() >= 1e-6 && j[2].get<double>() <= 1) {
        e.kind = K::Dt, e.x = j[2].get<float>();
    } else if (kind == "screen" && isNumber(j, 3) && j[2].get<double>() >= 1 && j[3].get<double>() >= 1 &&
               j[2].get<double>() <= kMaxScreenSide && j[3].get<double>() <= kMaxScreenSide) {
        e.kind = K::Screen, e.x = static_cast<float>(j[2].get<int>()),
        e.y = static_cast<float>(j[3].get<int>());
    } else if (kind == "pause" && j.size() > 2 && j[2].is_number_unsigned() &&
               j[2].get<std::uint64_t>() < 2) {
        e.kind = K::Pause, e.flags = static_cast<std::uint8_t>(j[2].get<unsigned>());
    } else if ((kind == "t" || kind == "key") && j.size() > 2 && j[2].is_string()) {
        // Text and key events have the same shape, one string, and differ only in their kind.
        e.kind = kind == "t" ? K::Text : K::Key, e.text = j[2].get<std::string>();
    } else if (kind == "cmd" && j.size() > 2 && j[2].is_array() && !j[2].empty()) {
        e.kind = K::Command;
        std::vector<std::string> words;
        for (const RJson& w : j[2]) {
            // The newline is the separator in joinCommandWords, so a word that contained one would
            // come back from splitCommandWords as two.
            if (!w.is_string() || w.get<std::string>().find('\n') != std::string::npos)
                return "a command's words must be one-line strings";
            words.push_back(w.get<std::string>());
        }
        e.text = joinCommandWords(words);
    } else {
        // Each branch above tests the kind together with its arguments, so a known kind with bad
        // arguments ends up here too.
        return "unknown event or wrong arguments for '" + kind + "'";
    }
    return {};
}

bool readEvents(const std::string& text, Replay& r, std::uint64_t expected, std::string& error) {
    std::size_t from = 0, line = 0;
    std::int64_t lastFrame = 0;
    // Only text that ends in a newline is taken as a line; from stands at the start of the next
    // one.
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1, ++line) {
        // The last argument turns exceptions off, so bad JSON gives a discarded value that is
        // tested below.
        RJson j = RJson::parse(text.begin() + static_cast<std::ptrdiff_t>(from),
                               text.begin() + static_cast<std::ptrdiff_t>(at), nullptr, false);
        const std::string where = "line " + std::to_string(line + 1) + " of the event stream: ";
        if (j.is_discarded()) {
            error = where + "not JSON";
            return false;
        }
        if (line == 0) {
            // readStore writes its own reason to error, and the line number is put in front of it.
            if (!readStore(j, r.start, error)) return error = where + error, false;
            continue;
        }
        if (line > expected) break;
        ReplayEvent e;
        if (std::string why = readEvent(j, e); !why.empty()) return error = where + why, false;
        // Events before a frame may follow the last frame (a command given just before the save).
        if (e.frame < lastFrame || e.frame < 1 || e.frame > r.frames + 1)
            return error = where + "frame " + std::to_string(e.frame) + " is out of order", false;
        // Frames may repeat, since several events can belong to one frame, but they may not go
        // back. With r.frames at 100, the numbers 1 to 101 are accepted.
        lastFrame = e.frame;
        r.events.push_back(std::move(e));
    }
    if (from != text.size()) return error = "the event stream's last line is cut short", false;
    if (line == 0) return error = "the event stream is empty (no start store)", false;
    // The counter includes the start store: after five events it stands at 6, and 6 - 1 is
    // compared with the header's count.
    if (line - 1 != expected) {
        error = "the event stream holds " + std::to_string(line - 1) + " events, the header says " +
                std::to_string(expected);
        return false;
    }
    return true;
}

}  // namespace replayio
}  // namespace

std::string encodeReplay(const Replay& replay) {
    using namespace replayio;
    const std::string text = streamText(replay);
    std::string stored = text, encoding = "plain";
    // A stream of 4095 bytes stays plain and one of 4096 is compressed. If compression fails, the
    // plain text is written, which is just as readable for decodeReplay.
    if (text.size() >= kCompressFrom) {
        if (std::string packed = deflateText(text); !packed.empty())
            stored = std::move(packed), encoding = "zlib";
    }
    // Built last because it needs both sizes. The compressed data may contain newline bytes, which
    // does no harm since decodeReplay splits at the first one only, and that ends the header.
    return dumpLine(headerJson(replay, encoding, text.size(), stored.size())) + '\n' + stored;
}

// Goes from the outside in: header line, stored size, decoding, then events. Each step relies on
// values the one before it has checked, so the order cannot be changed.
std::optional<Replay> decodeReplay(const std::string& bytes, std::string& error) {
    using namespace replayio;
    const std::size_t end = bytes.find('\n');
    // The length limit is applied before parsing, so a large file of another kind is not handed to
    // the JSON parser as a header.
    if (end == std::string::npos || end > kMaxHeaderBytes) {
        error = "not a jellypress replay (no header line)";
        return std::nullopt;
    }
    RJson header =
        RJson::parse(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(end), nullptr, false);
    Replay r;
    StreamShape shape;
    if (header.is_discarded()) {
        error = "not a jellypress replay (the header is not JSON)";
        return std::nullopt;
    }
    if (!readHeader(header, r, shape, error)) return std::nullopt;
    // The extra 1 is the newline after the header. In a file of 500 bytes with the newline at
    // index 299, the stream holds 500 - 299 - 1 = 200 bytes.
    const std::uint64_t held = bytes.size() - end - 1;
    // Compared before decoding, so a file that was cut off gets a message saying so and not one
    // about damaged data.
    if (held != shape.stored) {
        error = held < shape.stored
                    ? "the event stream is truncated: the header says " + std::to_string(shape.stored) +
                          " bytes, the file holds " + std::to_string(held)
                    : "the file holds " + std::to_string(held - shape.stored) +
                          " bytes more than the header's event stream";
        return std::nullopt;
    }
    std::string text;
    if (!decodeStream(bytes.substr(end + 1), shape, text, error)) return std::nullopt;
    if (!readEvents(text, r, shape.events, error)) return std::nullopt;
    return r;
}

// The newline goes between the words and not after the last, so {"a", "b"} gives "a\nb". No word
// may contain a newline itself.
std::string joinCommandWords(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) text += (i ? "\n" : "") + words[i];
    return text;
}

// Reverses joinCommandWords and keeps empty words: "a\n\nb" gives "a", "" and "b". Even empty text
// gives one empty word, so the array that eventJson writes is never empty, as readEvent requires.
std::vector<std::string> splitCommandWords(const std::string& text) {
    std::vector<std::string> words;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        words.push_back(text.substr(from, at - from));
    words.push_back(text.substr(from));
    return words;
}

// Returns an empty string on success, otherwise the message to show.
std::string writeReplayFile(const Replay& replay, const std::string& path) {
    using namespace replayio;
    // Binary mode keeps newlines as single bytes on every platform, which the sizes in the header
    // depend on. Opening the file already empties an earlier replay at this path.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write the replay '" + path + "'";
    const std::string bytes = encodeReplay(replay);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered data, so the test after it also catches a write that failed
    // only then, for example on a full disk.
    out.close();
    if (!out) return "cannot write the replay '" + path + "'";
    return {};
}

std::optional<Replay> readReplayFile(const std::string& path, std::string& error) {
    using namespace replayio;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read the replay '" + path + "'";
        return std::nullopt;
    }
    std::error_code ec;
    // The size is checked before the file is read into memory. When file_size fails it returns the
    // largest possible value, so ec must be tested too; without that, a path whose size is unknown
    // would be refused as too large.
    if (std::filesystem::file_size(path, ec) > kMaxHeaderBytes + kMaxStreamBytes && !ec) {
        error = "the replay '" + path + "' is refused: it is larger than any replay this build writes";
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::optional<Replay> r = decodeReplay(bytes, error);
    // Puts the path in front of the reason from decodeReplay, which sees only bytes and does not
    // know the file.
    if (!r) error = "the replay '" + path + "' is refused: " + error;
    return r;
}

}  // namespace game
