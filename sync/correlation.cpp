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

size_t PowerOfTwoAtLeast(size_t n) {
  size_t p = 1;
  while (p < n) p <<= 1;
  return p;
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

Correlator::Correlator(const std::vector<double>& track, size_t longest)
    : trackSize_(track.size()), size_(PowerOfTwoAtLeast(track.size() + longest + 1)), plans_(new Plans) {
  const size_t bins = size_ / 2 + 1;
  {
    std::lock_guard<std::mutex> hold(PlannerLock());
    plans_->real = fftw_alloc_real(size_);
    plans_->spectrum = fftw_alloc_complex(bins);
    plans_->trackSpectrum = fftw_alloc_complex(bins);
    if (!plans_->real || !plans_->spectrum || !plans_->trackSpectrum) {
      delete plans_;
      throw std::bad_alloc();
    }
    const int n = static_cast<int>(size_);
    plans_->forward = fftw_plan_dft_r2c_1d(n, plans_->real, plans_->spectrum, FFTW_ESTIMATE);
    plans_->backward = fftw_plan_dft_c2r_1d(n, plans_->spectrum, plans_->real, FFTW_ESTIMATE);
  }
  std::fill(plans_->real, plans_->real + size_, 0.0);
  std::copy(track.begin(), track.end(), plans_->real);
  fftw_execute(plans_->forward);
  std::copy_n(reinterpret_cast<const double*>(plans_->spectrum), 2 * bins, reinterpret_cast<double*>(plans_->trackSpectrum));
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
