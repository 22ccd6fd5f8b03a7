#include "engine/store/WalCheck.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <vector>

namespace engine {

namespace {

constexpr size_t kHeaderSize = 32;
constexpr size_t kFrameHeaderSize = 24;
constexpr uint32_t kMagic = 0x377f0682;  // the low bit says which byte order the checksums use

uint32_t BigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

uint32_t LittleEndian(const uint8_t* p) {
    return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[0]);
}

struct Checksum {
    uint32_t s1 = 0;
    uint32_t s2 = 0;
    bool operator==(const Checksum&) const = default;
};

// SQLite's log checksum: a running Fletcher-like sum over pairs of 32-bit words.
Checksum Sum(bool bigEndian, const uint8_t* bytes, size_t size, Checksum sum) {
    uint32_t s1 = sum.s1;
    uint32_t s2 = sum.s2;
    for (size_t i = 0; i + 8 <= size; i += 8) {
        const uint8_t* p = bytes + i;
        uint32_t a = bigEndian ? BigEndian(p) : LittleEndian(p);
        uint32_t b = bigEndian ? BigEndian(p + 4) : LittleEndian(p + 4);
        s1 += a + s2;
        s2 += b + s1;
    }
    return {s1, s2};
}

Checksum Stored(const uint8_t* p) {
    return {BigEndian(p), BigEndian(p + 4)};
}

struct Frame {
    const uint8_t* header;
    const uint8_t* page;
    uint32_t pageNumber() const { return BigEndian(header); }
    bool commits() const { return BigEndian(header + 4) != 0; }
    Checksum stored() const { return Stored(header + 16); }
};

// A log read whole, with SQLite's own walk over it done.
struct LogFile {
    std::vector<uint8_t> bytes;
    bool soundHeader = false;
    bool bigEndian = false;
    uint32_t pageSize = 0;
    size_t frames = 0;
    size_t walked = 0;     // frames SQLite takes: the chain from the header's checksum
    size_t committed = 0;  // of them, up to and with the last commit
    int commits = 0;

    explicit LogFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        if (!in) return;
        bytes.resize(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
        in.seekg(0);
        if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())) ||
            bytes.size() < kHeaderSize)
            return;
        const uint8_t* header = bytes.data();
        const uint32_t magic = BigEndian(header);
        pageSize = BigEndian(header + 8);
        bigEndian = (magic & 1) != 0;
        const bool validPageSize = pageSize >= 512 && pageSize <= 65536 && (pageSize & (pageSize - 1)) == 0;
        soundHeader =
            (magic & ~1u) == kMagic && validPageSize && Sum(bigEndian, header, 24, {}) == Stored(header + 24);
        if (!soundHeader) return;
        frames = (bytes.size() - kHeaderSize) / (kFrameHeaderSize + pageSize);
        Checksum running = Stored(header + 24);
        for (; walked < frames; ++walked) {
            Frame f = At(walked);
            if (!SameLog(f) || f.pageNumber() == 0 || !Chains(f, running)) break;
            running = f.stored();
            if (f.commits()) {
                ++commits;
                committed = walked + 1;
            }
        }
    }

    Frame At(size_t i) const {
        const uint8_t* at = bytes.data() + kHeaderSize + i * (kFrameHeaderSize + pageSize);
        return Frame{at, at + kFrameHeaderSize};
    }
    bool SameLog(const Frame& f) const { return std::equal(f.header + 8, f.header + 16, bytes.data() + 16); }
    bool Chains(const Frame& f, Checksum before) const {
        return Sum(bigEndian, f.page, pageSize, Sum(bigEndian, f.header, 8, before)) == f.stored();
    }
};

}  // namespace

WalCheck WalCheck::Inspect(const std::string& path) {
    WalCheck check;
    const LogFile log(path);
    if (!log.soundHeader) {
        // SQLite ignores a log whose header is not sound, with every transaction in it.
        if (log.bytes.size() >= kHeaderSize + kFrameHeaderSize + 512) {
            check.droppedCommits_ = 1;
            check.finding_ =
                "the header of its log \"" + path + "\" is damaged, so SQLite leaves the whole log out";
        }
        return check;
    }
    if (log.walked == log.frames) return check;
    // A frame SQLite stops at. Later frames of the same log whose checksums follow from the
    // frame before them were written after it, whole; older logs' frames have other salts.
    int dropped = 0;
    for (size_t j = log.walked + 1; j < log.frames; ++j) {
        Frame f = log.At(j);
        if (log.SameLog(f) && log.Chains(f, log.At(j - 1).stored()) && f.commits()) ++dropped;
    }
    if (dropped == 0) {
        // The last frame written, or one of an older log: a write cut short looks the same.
        check.damagedTail_ = log.SameLog(log.At(log.walked));
        check.finding_ =
            "the last frames of its log \"" + path +
            "\" do not match their checksums (a write cut short, or damage) and SQLite leaves them out";
        return check;
    }
    check.droppedCommits_ = dropped;
    check.finding_ = "its log \"" + path + "\" is damaged after " + std::to_string(log.commits) +
                     " sound transaction(s), and SQLite would drop the " + std::to_string(dropped) +
                     " committed after the damage";
    return check;
}

std::map<uint32_t, std::string> WalCheck::CommittedPages(const std::string& path, uint32_t& pageSize) {
    std::map<uint32_t, std::string> pages;
    const LogFile log(path);
    pageSize = log.pageSize;
    for (size_t i = 0; i < log.committed; ++i) {
        Frame f = log.At(i);
        pages[f.pageNumber()].assign(reinterpret_cast<const char*>(f.page), log.pageSize);
    }
    return pages;
}

}  // namespace engine
