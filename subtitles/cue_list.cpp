#include "cue_list.h"

namespace {
// Levels kept in the probe tree at most: 2^16 - 1 nodes of 8 bytes.
constexpr int kMaxTreeLevels = 16;
// Shorter lists are searched directly.
constexpr size_t kMinTreeCues = 1024;
}  // namespace

void CueList::Append(const TTimeSpan& cue) {
  records_.push_back({cue.StartTime, cue.EndTime, arena_.size()});
  arena_.append(cue.Text);
  treeStale_ = true;
}

void CueList::Clear() {
  std::vector<Record>().swap(records_);
  std::string().swap(arena_);
  std::vector<ProbeNode>().swap(tree_);
  treeStale_ = true;
}

size_t CueList::MemoryBytes() const {
  return sizeof(*this) + records_.capacity() * sizeof(Record) + arena_.capacity() +
         tree_.capacity() * sizeof(ProbeNode);
}

const std::vector<CueList::ProbeNode>& CueList::ProbeTree() const {
  if (treeStale_) BuildProbeTree();
  return tree_;
}

void CueList::BuildProbeTree() const {
  treeStale_ = false;
  tree_.clear();
  if (records_.size() < kMinTreeCues) return;
  // A range [lo, hi] splits into ranges of (hi - lo) / 2 rounded down and up,
  // so at depth d the shortest has hi - lo = (n - 1) / 2^d rounded down. Keep
  // the levels whose ranges all have hi - lo >= 2, where the bisection never
  // takes its last step.
  int levels = 0;
  while (levels < kMaxTreeLevels && ((records_.size() - 1) >> levels) >= 2) ++levels;
  struct Range {
    size_t Lo;
    size_t Hi;
  };
  const size_t nodes = (size_t{1} << levels) - 1;
  tree_.resize(nodes);
  std::vector<Range> ranges(nodes);
  ranges[0] = {0, records_.size() - 1};
  for (size_t k = 0; k < nodes; ++k) {
    const Range r = ranges[k];
    const size_t mid = r.Lo + (r.Hi - r.Lo) / 2;
    tree_[k] = {records_[mid].Start, records_[mid].End};
    if (2 * k + 2 < nodes) {
      ranges[2 * k + 1] = {r.Lo, mid};
      ranges[2 * k + 2] = {mid, r.Hi};
    }
  }
}
