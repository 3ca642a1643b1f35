#pragma once
// The figures of a benchmark run in rounds, each round the floor and the
// program back to back, and the targets of a durable run at two sizes.
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The ratios (program / floor) of one size's rounds.
struct Figures {
  double ratioMin, ratioMedian;
};

// Prints whether the targets hold: at the large size the median ratio is at
// most 1.5, and at most 1.3 times the small size's. The exit status: 0 when both hold.
int printTargets(int small, int large, const Figures& a, const Figures& b) {
  const bool fast = b.ratioMedian <= 1.5;
  const bool flat = b.ratioMedian <= 1.3 * a.ratioMedian;
  std::printf("target ratio<=1.5 at N=%d (median): %s\n", large, fast ? "holds" : "FAILS");
  std::printf("target ratio at N=%d <= 1.3 x ratio at N=%d (medians %.2f, %.2f): %s\n", large, small, b.ratioMedian,
              a.ratioMedian, flat ? "holds" : "FAILS");
  return fast && flat ? 0 : 1;
}

}  // namespace
