// Cross-correlation of a long track against shorter ones through FFTW: the
// long track's spectrum is made once and reused for every short one.
#pragma once

#include <cstddef>
#include <vector>

class Correlator {
 public:
  // track: the long signal; longest: the length of the longest signal that
  // will be correlated against it.
  Correlator(const std::vector<double>& track, size_t longest);
  ~Correlator();
  Correlator(const Correlator&) = delete;
  Correlator& operator=(const Correlator&) = delete;

  // r[L] = sum over i of probe[i] x track[i + L], for every lag L from
  // -(probe.size() - 1) to track.size() - 1, stored at index
  // L + probe.size() - 1.
  std::vector<double> Correlate(const std::vector<double>& probe) const;

 private:
  struct Plans;
  size_t trackSize_;
  size_t size_;  // the transform's length, a power of two
  Plans* plans_;
};
