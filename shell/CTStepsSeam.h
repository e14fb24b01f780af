#pragma once
// The seam through which tests replace a family of job steps: the steps in force are the
// installed ones, else the real ones, which run the real packages.
#include <atomic>

/// The steps of family TSteps in force; any thread may ask.
template <class TSteps>
class TStepsSeam {
 public:
  static TSteps& InForce() {
    TSteps* installed = installed_.load();
    return installed != nullptr ? *installed : real_;
  }
  /// Installs steps (not owned; nullptr restores the real ones). Install before any job or task
  /// that takes a step starts, and restore after the last has ended.
  static void Install(TSteps* steps) { installed_.store(steps); }

 private:
  inline static TSteps real_;
  inline static std::atomic<TSteps*> installed_{nullptr};
};

/// Installs steps for the life of this object.
template <class TSteps>
class TScopedSteps {
 public:
  explicit TScopedSteps(TSteps& steps) { TStepsSeam<TSteps>::Install(&steps); }
  ~TScopedSteps() { TStepsSeam<TSteps>::Install(nullptr); }
  TScopedSteps(const TScopedSteps&) = delete;
  TScopedSteps& operator=(const TScopedSteps&) = delete;
};
