#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace engine {

// What SQLite will make of a save's write-ahead log, found by reading the log itself before
// SQLite opens it. SQLite replays the log up to its first frame whose checksum or salt does not
// match and drops everything after it, by design: a process killed in the middle of a write
// leaves such a frame as the last one written. Frames of the same log after the bad one whose
// checksums follow from the frame before them were written after it, so the bad frame is
// damage, not a cut-short write; when one of them ends a transaction, committed progress would
// be dropped without a word. A bad frame that is the last one written cannot be told apart
// from a cut-short write: nothing acknowledged is lost in that case, and damage there goes
// unseen. A damaged header loses the whole log and is always reported.
class WalCheck {
public:
    // Reads the log at `path`; a missing or empty log is sound.
    static WalCheck Inspect(const std::string& path);

    // The page images SQLite takes from the log at `path`, by page number (the last committed
    // image of each); `pageSize` is the log's.
    static std::map<uint32_t, std::string> CommittedPages(const std::string& path, uint32_t& pageSize);

    // Committed transactions after a damaged frame, that SQLite would leave out.
    bool DroppedCommits() const { return droppedCommits_ > 0; }
    // The last frame written is bad: a write cut short (normal after a kill) or damage.
    bool DamagedTail() const { return damagedTail_; }
    // One sentence for the log: what is damaged and what is left out.
    const std::string& Finding() const { return finding_; }

private:
    int droppedCommits_ = 0;
    bool damagedTail_ = false;
    std::string finding_;
};

}  // namespace engine
