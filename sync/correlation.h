// Cross-correlation of a long track against shorter ones through FFTW: the
// long track's spectrum is made once and reused for every short one.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

class Correlator {
 public:
  // track: the long signal; longest: the length of the longest signal that
  // will be correlated against it. Planning the transforms of an hour of
  // track takes a tenth of a second each, so stop, when set, is looked at
  // between the steps: nullptr when it was set before the correlator was
  // ready.
  static std::unique_ptr<Correlator> Make(const std::vector<double>& track, size_t longest,
                                          const std::atomic<bool>* stop = nullptr);
  ~Correlator();
  Correlator(const Correlator&) = delete;
  Correlator& operator=(const Correlator&) = delete;

  // r[L] = sum over i of probe[i] x track[i + L], for every lag L from
  // -(probe.size() - 1) to track.size() - 1, stored at index
  // L + probe.size() - 1.
  std::vector<double> Correlate(const std::vector<double>& probe) const;

 private:
  struct Plans;
  Correlator(size_t trackSize, size_t longest);
  size_t trackSize_;
  size_t size_;  // the transform's length, its prime factors 2, 3, 5 and 7
  Plans* plans_;
};
