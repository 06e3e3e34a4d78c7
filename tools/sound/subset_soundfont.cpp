// Writes a copy of a General MIDI soundfont that holds only the presets a song selects (and
// those every channel starts with), so that the synthesiser parses a few dozen zones instead of
// thousands. The samples are copied unchanged, as are the zones of the presets kept: the song
// sounds sample for sample as with the whole soundfont.
//
//   subset_soundfont <song.mid> <output.sf2> <soundfont>...
//
// The first soundfont given that exists is used; with none, or one that cannot be read as a
// SoundFont 2, nothing is written and the status is still 0: the game then takes the whole one.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Preset = std::pair<int, int>;  // bank, program

std::optional<Bytes> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::uint32_t Le(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i)
        v = (v << 8) | b.at(at + std::size_t(i));
    return v;
}

void PutLe(Bytes& b, std::size_t at, std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i)
        b.at(at + std::size_t(i)) = std::uint8_t(v >> (8 * i));
}

std::uint32_t Be(const Bytes& b, std::size_t at, int size) {
    std::uint32_t v = 0;
    for (int i = 0; i < size; ++i)
        v = (v << 8) | b.at(at + std::size_t(i));
    return v;
}

// --- the song's presets

std::uint32_t VariableLength(const Bytes& b, std::size_t& at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
        const std::uint8_t byte = b.at(at++);
        v = (v << 7) | (byte & 0x7F);
        if (!(byte & 0x80)) break;
    }
    return v;
}

// The presets a Standard MIDI File selects, with the ones every channel starts with: program
// 0 of bank 0, and of bank 128 on the drum channel.
std::set<Preset> SongPresets(const Bytes& midi) {
    std::set<Preset> presets{{0, 0}, {128, 0}};
    std::array<int, 16> bank{};
    bank[9] = 128;
    std::size_t at = 14;  // past the header chunk
    while (at + 8 <= midi.size()) {
        const std::size_t end = at + 8 + Be(midi, at + 4, 4);
        const bool track = std::memcmp(&midi[at], "MTrk", 4) == 0;
        std::size_t i = at + 8;
        std::uint8_t status = 0;
        while (track && i < end && i < midi.size()) {
            VariableLength(midi, i);
            if (midi.at(i) & 0x80) status = midi.at(i++);
            const int channel = status & 0x0F;
            if (status == 0xFF) {
                ++i;  // the meta event's type
                i += VariableLength(midi, i);
            } else if (status == 0xF0 || status == 0xF7) {
                i += VariableLength(midi, i);
            } else if ((status & 0xF0) == 0xC0) {
                presets.insert({bank[std::size_t(channel)], midi.at(i++)});
            } else if ((status & 0xF0) == 0xD0) {
                ++i;
            } else if ((status & 0xF0) == 0xB0 && midi.at(i) == 0 && channel != 9) {
                bank[std::size_t(channel)] = midi.at(i + 1);
                i += 2;
            } else {
                i += 2;
            }
        }
        at = end;
    }
    return presets;
}

// --- the soundfont

struct Chunk {
    std::size_t data = 0, size = 0;  // where its bytes start, and how many
};

// The sub-chunks of a RIFF list whose bytes are [from, to), by their ids.
std::map<std::string, Chunk> Chunks(const Bytes& b, std::size_t from, std::size_t to) {
    std::map<std::string, Chunk> found;
    while (from + 8 <= to) {
        const std::string id(reinterpret_cast<const char*>(&b[from]), 4);
        const std::size_t size = Le(b, from + 4, 4);
        if (from + 8 + size > to) break;
        const std::string key =
            id == "LIST" ? std::string(reinterpret_cast<const char*>(&b[from + 8]), 4) : id;
        found[key] = {from + 8, size};
        from += 8 + size + (size & 1);
    }
    return found;
}

// One of the hydra's record tables: `count` records of `size` bytes, the last a terminal one.
struct Table {
    const Bytes* file;
    Chunk chunk;
    std::size_t size;
    std::size_t count() const { return chunk.size / size; }
    std::size_t at(std::size_t i) const { return chunk.data + i * size; }
    std::uint32_t field(std::size_t i, std::size_t offset, int bytes) const {
        return Le(*file, at(i) + offset, bytes);
    }
    Bytes record(std::size_t i) const {
        return Bytes(file->begin() + std::ptrdiff_t(at(i)),
                     file->begin() + std::ptrdiff_t(at(i) + size));
    }
};

constexpr int InstrumentGenerator = 41, SampleIdGenerator = 53;

class Subset {
public:
    Subset(const Bytes& sf, const std::map<std::string, Chunk>& hydra)
        : phdr_{&sf, hydra.at("phdr"), 38},
          pbag_{&sf, hydra.at("pbag"), 4},
          pmod_{&sf, hydra.at("pmod"), 10},
          pgen_{&sf, hydra.at("pgen"), 4},
          inst_{&sf, hydra.at("inst"), 22},
          ibag_{&sf, hydra.at("ibag"), 4},
          imod_{&sf, hydra.at("imod"), 10},
          igen_{&sf, hydra.at("igen"), 4},
          shdr_{&sf, hydra.at("shdr"), 46} {}

    // The hydra's chunk bodies for the presets kept, by id, in the file's order.
    std::vector<std::pair<std::string, Bytes>> keep(const std::set<Preset>& wanted) {
        Out presets, instruments;
        for (std::size_t p = 0; p + 1 < phdr_.count(); ++p) {
            if (!wanted.count({int(phdr_.field(p, 22, 2)), int(phdr_.field(p, 20, 2))})) continue;
            Bytes header = phdr_.record(p);
            PutLe(header, 24, std::uint32_t(presets.bags.size() / 4), 2);
            append(presets.headers, header);
            copyZones(phdr_.field(p, 24, 2), phdr_.field(p + 1, 24, 2), pbag_, pmod_, pgen_,
                      InstrumentGenerator, instrumentIds_, presets);
        }
        // The instruments in the order the presets named them, each with its new number.
        for (std::size_t n = 0; n < instrumentOrder_.size(); ++n) {
            const std::size_t i = instrumentOrder_[n];
            Bytes header = inst_.record(i);
            PutLe(header, 20, std::uint32_t(instruments.bags.size() / 4), 2);
            append(instruments.headers, header);
            copyZones(inst_.field(i, 20, 2), inst_.field(i + 1, 20, 2), ibag_, imod_, igen_,
                      SampleIdGenerator, sampleIds_, instruments);
        }
        finish(presets, phdr_, 24);
        finish(instruments, inst_, 20);
        return {{"phdr", presets.headers},     {"pbag", presets.bags},
                {"pmod", presets.mods},        {"pgen", presets.gens},
                {"inst", instruments.headers}, {"ibag", instruments.bags},
                {"imod", instruments.mods},    {"igen", instruments.gens}};
    }

private:
    struct Out {
        Bytes headers, bags, mods, gens;
    };

    static void append(Bytes& to, const Bytes& from) {
        to.insert(to.end(), from.begin(), from.end());
    }

    // The zones [from, to) of a preset or instrument, with the generator that names the next
    // level down (`link`) renumbered through `ids`.
    void copyZones(std::size_t from, std::size_t to, const Table& bags, const Table& mods,
                   const Table& gens, int link, std::map<std::size_t, std::size_t>& ids, Out& out) {
        for (std::size_t z = from; z < to; ++z) {
            Bytes bag(4);
            PutLe(bag, 0, std::uint32_t(out.gens.size() / 4), 2);
            PutLe(bag, 2, std::uint32_t(out.mods.size() / 10), 2);
            append(out.bags, bag);
            for (std::size_t m = bags.field(z, 2, 2); m < bags.field(z + 1, 2, 2); ++m)
                append(out.mods, mods.record(m));
            for (std::size_t g = bags.field(z, 0, 2); g < bags.field(z + 1, 0, 2); ++g) {
                Bytes gen = gens.record(g);
                if (int(gens.field(g, 0, 2)) == link)
                    PutLe(gen, 2, renumber(gens.field(g, 2, 2), ids, link), 2);
                append(out.gens, gen);
            }
        }
    }

    std::uint32_t renumber(std::size_t old, std::map<std::size_t, std::size_t>& ids, int link) {
        auto found = ids.find(old);
        if (found != ids.end()) return std::uint32_t(found->second);
        auto& order = link == InstrumentGenerator ? instrumentOrder_ : sampleOrder_;
        ids[old] = order.size();
        order.push_back(old);
        return std::uint32_t(order.size() - 1);
    }

    // The terminal records: a header naming the end of the bags, and empty bag, mod and gen.
    static void finish(Out& out, const Table& headers, std::size_t bagField) {
        Bytes last = headers.record(headers.count() - 1);
        PutLe(last, bagField, std::uint32_t(out.bags.size() / 4), 2);
        append(out.headers, last);
        Bytes bag(4);
        PutLe(bag, 0, std::uint32_t(out.gens.size() / 4), 2);
        PutLe(bag, 2, std::uint32_t(out.mods.size() / 10), 2);
        append(out.bags, bag);
        append(out.mods, Bytes(10));
        append(out.gens, Bytes(4));
    }

public:
    // The headers of the samples named, with the other half of each stereo pair, and the
    // terminal record; their points are moved from `points` (16-bit, as the smpl chunk holds
    // them) into `kept`, each followed by the 46 points of silence that a soundfont keeps after
    // every sample.
    Bytes samples(const Bytes& points, Bytes& kept) {
        for (std::size_t n = 0; n < sampleOrder_.size(); ++n) {
            const std::uint32_t type = shdr_.field(sampleOrder_[n], 44, 2);
            if (type & 6)
                renumber(shdr_.field(sampleOrder_[n], 42, 2), sampleIds_, SampleIdGenerator);
        }
        Bytes out;
        for (std::size_t old : sampleOrder_) {
            Bytes header = shdr_.record(old);
            if (shdr_.field(old, 44, 2) & 6) {
                PutLe(header, 42, std::uint32_t(sampleIds_.at(shdr_.field(old, 42, 2))), 2);
            }
            const std::uint32_t start = shdr_.field(old, 20, 4), end = shdr_.field(old, 24, 4);
            const auto moved = std::uint32_t(kept.size() / 2);
            for (std::size_t field : {20, 24, 28, 32})
                PutLe(header, field, shdr_.field(old, field, 4) - start + moved, 4);
            const std::size_t from = std::size_t(start) * 2;
            const std::size_t to = std::min(points.size(), std::size_t(end) * 2);
            if (from < to)
                kept.insert(kept.end(), points.begin() + std::ptrdiff_t(from),
                            points.begin() + std::ptrdiff_t(to));
            kept.resize(kept.size() + 46 * 2);
            append(out, header);
        }
        append(out, shdr_.record(shdr_.count() - 1));
        return out;
    }

private:
    Table phdr_, pbag_, pmod_, pgen_, inst_, ibag_, imod_, igen_, shdr_;
    std::map<std::size_t, std::size_t> instrumentIds_, sampleIds_;  // old number -> new
    std::vector<std::size_t> instrumentOrder_, sampleOrder_;        // new number -> old
};

void PutChunk(Bytes& out, const std::string& id, const Bytes& body) {
    out.insert(out.end(), id.begin(), id.end());
    const std::size_t at = out.size();
    out.resize(out.size() + 4);
    PutLe(out, at, std::uint32_t(body.size()), 4);
    out.insert(out.end(), body.begin(), body.end());
    if (body.size() & 1) out.push_back(0);
}

Bytes ListOf(const Bytes& sf, const Chunk& list, const std::string& type) {
    Bytes body(type.begin(), type.end());
    body.insert(body.end(), sf.begin() + std::ptrdiff_t(list.data + 4),
                sf.begin() + std::ptrdiff_t(list.data + list.size));
    return body;
}

// Where the major version number of the file's format lies (ifil, in the INFO list).
std::size_t ifil(const Bytes& sf, const std::map<std::string, Chunk>& lists) {
    const Chunk info = lists.at("INFO");
    const auto fields = Chunks(sf, info.data + 4, info.data + info.size);
    const auto found = fields.find("ifil");
    return found == fields.end() || found->second.size < 4 ? 0 : found->second.data;
}

std::optional<Bytes> SubsetOf(const Bytes& sf, const std::set<Preset>& presets) {
    if (sf.size() < 12 || std::memcmp(&sf[0], "RIFF", 4) != 0 || std::memcmp(&sf[8], "sfbk", 4))
        return std::nullopt;
    const auto lists = Chunks(sf, 12, std::min(sf.size(), std::size_t(8 + Le(sf, 4, 4))));
    for (const char* id : {"INFO", "sdta", "pdta"})
        if (!lists.count(id)) return std::nullopt;
    const Chunk pdta = lists.at("pdta");
    const auto hydra = Chunks(sf, pdta.data + 4, pdta.data + pdta.size);
    for (const char* id : {"phdr", "pbag", "pmod", "pgen", "inst", "ibag", "imod", "igen", "shdr"})
        if (!hydra.count(id)) return std::nullopt;
    // Only plain 16-bit samples are moved; 24-bit ones (an sm24 chunk) or compressed ones
    // (SoundFont 3) are left to the whole soundfont.
    const Chunk sdta = lists.at("sdta");
    const auto sampleChunks = Chunks(sf, sdta.data + 4, sdta.data + sdta.size);
    if (!sampleChunks.count("smpl") || sampleChunks.count("sm24") ||
        Le(sf, ifil(sf, lists), 2) != 2)
        return std::nullopt;
    const Chunk smpl = sampleChunks.at("smpl");
    const Bytes points(sf.begin() + std::ptrdiff_t(smpl.data),
                       sf.begin() + std::ptrdiff_t(smpl.data + smpl.size));

    Subset subset(sf, hydra);
    Bytes hydraBody{'p', 'd', 't', 'a'};
    for (const auto& [id, body] : subset.keep(presets))
        PutChunk(hydraBody, id, body);
    Bytes kept;
    PutChunk(hydraBody, "shdr", subset.samples(points, kept));
    Bytes sampleBody{'s', 'd', 't', 'a'};
    PutChunk(sampleBody, "smpl", kept);

    Bytes riff{'s', 'f', 'b', 'k'};
    PutChunk(riff, "LIST", ListOf(sf, lists.at("INFO"), "INFO"));
    PutChunk(riff, "LIST", sampleBody);
    PutChunk(riff, "LIST", hydraBody);
    Bytes file;
    PutChunk(file, "RIFF", riff);
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: subset_soundfont <song.mid> <output.sf2> <soundfont>...\n");
        return 2;
    }
    const auto midi = ReadFile(argv[1]);
    if (!midi || midi->size() < 14) return 1;
    std::filesystem::remove(argv[2]);
    for (int i = 3; i < argc; ++i) {
        std::error_code error;
        if (!std::filesystem::is_regular_file(argv[i], error)) continue;
        const auto sf = ReadFile(argv[i]);
        const auto subset = sf ? SubsetOf(*sf, SongPresets(*midi)) : std::nullopt;
        if (!subset) return 0;
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(subset->data()), std::streamsize(subset->size()));
        return out ? 0 : 1;
    }
    return 0;
}
