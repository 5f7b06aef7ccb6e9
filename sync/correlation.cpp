#include "correlation.h"

#include <fftw3.h>

#include <algorithm>
#include <complex>
#include <mutex>
#include <stdexcept>

namespace {

// FFTW's planner is not thread-safe; its plans, once made, are.
std::mutex& PlannerLock() {
  static std::mutex lock;
  return lock;
}

// The shortest transform of at least n points whose length has no prime
// factor above 7: FFTW is as quick on those as on powers of two, and they
// waste at most a few percent where a power of two can nearly double the
// work (an hour of speech track and its probe take 720,000 points, not
// 1,048,576).
size_t FastSizeAtLeast(size_t n) {
  size_t best = 1;
  while (best < n) best <<= 1;
  for (size_t p7 = 1; p7 < best; p7 *= 7)
    for (size_t p5 = p7; p5 < best; p5 *= 5)
      for (size_t p3 = p5; p3 < best; p3 *= 3) {
        size_t size = p3;
        while (size < n) size <<= 1;
        best = std::min(best, size);
      }
  return best;
}

}  // namespace

struct Correlator::Plans {
  double* real = nullptr;
  fftw_complex* spectrum = nullptr;      // the probe's, then the product
  fftw_complex* trackSpectrum = nullptr;
  fftw_plan forward = nullptr;
  fftw_plan backward = nullptr;
  ~Plans() {
    std::lock_guard<std::mutex> hold(PlannerLock());
    if (forward) fftw_destroy_plan(forward);
    if (backward) fftw_destroy_plan(backward);
    fftw_free(real);
    fftw_free(spectrum);
    fftw_free(trackSpectrum);
  }
};

Correlator::Correlator(size_t trackSize, size_t longest)
    : trackSize_(trackSize), size_(FastSizeAtLeast(trackSize + longest + 1)), plans_(new Plans) {}

std::unique_ptr<Correlator> Correlator::Make(const std::vector<double>& track, size_t longest,
                                             const std::atomic<bool>* stop) {
  const auto stopped = [stop] { return stop && stop->load(std::memory_order_relaxed); };
  std::unique_ptr<Correlator> c(new Correlator(track.size(), longest));
  Plans& plans = *c->plans_;
  const size_t size = c->size_;
  const size_t bins = size / 2 + 1;
  const int n = static_cast<int>(size);
  {
    std::lock_guard<std::mutex> hold(PlannerLock());
    plans.real = fftw_alloc_real(size);
    plans.spectrum = fftw_alloc_complex(bins);
    plans.trackSpectrum = fftw_alloc_complex(bins);
    if (!plans.real || !plans.spectrum || !plans.trackSpectrum) throw std::bad_alloc();
    plans.forward = fftw_plan_dft_r2c_1d(n, plans.real, plans.spectrum, FFTW_ESTIMATE);
  }
  if (stopped()) return nullptr;
  {
    std::lock_guard<std::mutex> hold(PlannerLock());
    plans.backward = fftw_plan_dft_c2r_1d(n, plans.spectrum, plans.real, FFTW_ESTIMATE);
  }
  if (stopped()) return nullptr;
  std::fill(plans.real, plans.real + size, 0.0);
  std::copy(track.begin(), track.end(), plans.real);
  fftw_execute(plans.forward);
  std::copy_n(reinterpret_cast<const double*>(plans.spectrum), 2 * bins, reinterpret_cast<double*>(plans.trackSpectrum));
  return c;
}

Correlator::~Correlator() { delete plans_; }

std::vector<double> Correlator::Correlate(const std::vector<double>& probe) const {
  if (probe.empty() || probe.size() + trackSize_ >= size_) throw std::length_error("probe longer than planned");
  const size_t bins = size_ / 2 + 1;
  std::fill(plans_->real, plans_->real + size_, 0.0);
  std::copy(probe.begin(), probe.end(), plans_->real);
  fftw_execute(plans_->forward);
  // conj(P) x T gives the correlation of the probe against the track.
  auto* p = reinterpret_cast<std::complex<double>*>(plans_->spectrum);
  const auto* t = reinterpret_cast<const std::complex<double>*>(plans_->trackSpectrum);
  for (size_t k = 0; k < bins; ++k) p[k] = std::conj(p[k]) * t[k];
  fftw_execute(plans_->backward);
  const double scale = 1.0 / static_cast<double>(size_);
  const size_t lags = probe.size() - 1 + trackSize_;
  std::vector<double> r(lags);
  for (size_t j = 0; j < lags; ++j) {
    // Lag L = j - (probe.size() - 1); negative lags wrap to the end.
    const long long lag = static_cast<long long>(j) - static_cast<long long>(probe.size() - 1);
    const size_t at = lag >= 0 ? static_cast<size_t>(lag) : size_ - static_cast<size_t>(-lag);
    r[j] = plans_->real[at] * scale;
  }
  return r;
}
