#pragma once
// Shared by the benchmark programs that print their results as ratios to a baseline.
#include <benchmark/benchmark.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace tw::bench {

// Keeps each result's time per iteration so the summary can divide by the baseline.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> ns;
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the median stands for the benchmark.
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      const std::string name = r.run_name.str();
      if (r.run_type == Run::RT_Aggregate) {
        if (r.aggregate_name == "median") ns[name] = r.GetAdjustedRealTime() * Scale(r.time_unit);
      } else if (!medians_.count(name)) {
        ns[name] = r.GetAdjustedRealTime() * Scale(r.time_unit);
      }
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") medians_.insert(name);
    }
    ConsoleReporter::ReportRuns(runs);
  }

 private:
  static double Scale(benchmark::TimeUnit u) {
    switch (u) {
      case benchmark::kNanosecond: return 1.0;
      case benchmark::kMicrosecond: return 1e3;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kSecond: return 1e9;
    }
    return 1.0;
  }
  std::set<std::string> medians_;
};

}  // namespace tw::bench
