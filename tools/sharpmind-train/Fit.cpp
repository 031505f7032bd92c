// SPDX-License-Identifier: MIT
// Least-squares fitting of the pattern weights, stage by stage.
// How it is run: docs/sharpmind.md (Training the evaluation).
// Sources:
// - M. Buro, "Experiments with Multi-ProbCut and a New High-Quality
//   Evaluation Function for Othello", NECI technical report, 1997 (pattern
//   weights of each stage fitted by least squares on labelled positions).
// - R. S. Sutton, "Learning to Predict by the Methods of Temporal
//   Differences", Machine Learning 3, 1988 (a position labelled by the
//   value of a later one).
#include "sharpmind-train/Fit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

#include "sharpmind/Patterns.h"

namespace trainer {
namespace {

using sharpmind::Features;
using sharpmind::Layout;

float Predict(const std::vector<float>& weights, int stage, const Features& f) {
  const float* w = weights.data() + static_cast<size_t>(stage) * Layout().stageSize;
  float sum = 0;
  for (int i = 0; i < f.count; ++i) sum += w[f.index[i]];
  const float* s = w + Layout().scalarOffset;
  return sum + s[0] * f.mobility + s[1] * f.parity + s[2];
}

float PredictPosition(const std::vector<float>& weights, const sharpmind::Position& p) {
  Features f;
  sharpmind::ExtractFeatures(p, f);
  return Predict(weights, sharpmind::StageOf(p.Empties()), f);
}

// `value`, which is `other`'s for its side to move, for the side to move at `s`.
float SeenFrom(const Sample& s, const Sample& other, float value) {
  return other.blackToMove == s.blackToMove ? value : -value;
}

// The game's first exactly solved position: its label is the final result
// of the game under best play from there (null when no position was solved).
const Sample* FirstSolved(const std::vector<Sample>& game) {
  for (const Sample& s : game) {
    if (s.exact) return &s;
  }
  return nullptr;
}

struct Row {
  Features features;
  float label;
};

// The error of every row under the current weights, summed into `gradient`
// per weight (scalars included), and the sum of the squared errors. The rows
// are split into `threads` ranges, each summed on a thread of its own and
// added in range order, so the result does not depend on the scheduling.
double AccumulateGradient(const std::vector<Row>& rows, const std::vector<float>& weights,
                          int stage, int threads, std::vector<double>& gradient) {
  const int scalar = Layout().scalarOffset;
  const auto sumRange = [&](size_t begin, size_t end, std::vector<double>& into) {
    double squares = 0;
    for (size_t r = begin; r < end; ++r) {
      const Row& row = rows[r];
      const double error = row.label - Predict(weights, stage, row.features);
      squares += error * error;
      for (int i = 0; i < row.features.count; ++i) into[row.features.index[i]] += error;
      into[scalar] += error * row.features.mobility;
      into[scalar + 1] += error * row.features.parity;
      into[scalar + 2] += error;
    }
    return squares;
  };
  std::fill(gradient.begin(), gradient.end(), 0.0);
  const size_t parts = std::max<size_t>(1, std::min<size_t>(threads, rows.size() / 256 + 1));
  if (parts == 1) return sumRange(0, rows.size(), gradient);
  std::vector<std::vector<double>> partial(parts - 1, std::vector<double>(gradient.size()));
  std::vector<double> squares(parts);
  std::vector<std::thread> workers;
  const auto bound = [&](size_t part) { return rows.size() * part / parts; };
  for (size_t part = 1; part < parts; ++part) {
    workers.emplace_back(
        [&, part] { squares[part] = sumRange(bound(part), bound(part + 1), partial[part - 1]); });
  }
  squares[0] = sumRange(0, bound(1), gradient);
  for (std::thread& w : workers) w.join();
  double total = squares[0];
  for (size_t part = 1; part < parts; ++part) {
    total += squares[part];
    const std::vector<double>& p = partial[part - 1];
    for (size_t k = 0; k < gradient.size(); ++k) gradient[k] += p[k];
  }
  return total;
}

// Least squares by gradient steps scaled per weight by how often it occurs
// (the weights of a pattern configuration seen rarely move as far as common
// ones, with a floor that keeps a rare one from jumping on one sample).
void FitStage(std::vector<Row>& rows, std::vector<float>& weights, int stage,
              const FitOptions& options) {
  const int size = Layout().stageSize;
  float* w = weights.data() + static_cast<size_t>(stage) * size;
  std::vector<double> gradient(size);
  std::vector<double> occurrences(size);
  for (const Row& row : rows) {
    for (int i = 0; i < row.features.count; ++i) occurrences[row.features.index[i]] += 1;
  }
  const int scalar = Layout().scalarOffset;
  double scalarSquares[3] = {0, 0, 0};
  for (const Row& row : rows) {
    scalarSquares[0] += double(row.features.mobility) * row.features.mobility;
    scalarSquares[1] += row.features.parity;
    scalarSquares[2] += 1;
  }
  const double activePerRow = rows.empty() ? 1.0 : rows[0].features.count + 3.0;
  double rate = 1.0 / activePerRow;
  double previous = 1e30;
  for (int epoch = 0; epoch < options.epochs; ++epoch) {
    const double squares = AccumulateGradient(rows, weights, stage, options.threads, gradient);
    const double mse = rows.empty() ? 0 : squares / rows.size();
    if (mse > previous) rate *= 0.5;
    previous = mse;
    for (int k = 0; k < scalar; ++k) {
      if (occurrences[k] > 0) w[k] += static_cast<float>(rate * gradient[k] / (occurrences[k] + 8));
    }
    for (int k = 0; k < 3; ++k) {
      if (scalarSquares[k] > 0) {
        w[scalar + k] += static_cast<float>(rate * gradient[scalar + k] / scalarSquares[k]);
      }
    }
    if (options.verbose && (epoch == 0 || epoch + 1 == options.epochs)) {
      std::fprintf(stderr, "  stage %d: %zu positions, epoch %d, rms error %.2f discs\n", stage,
                   rows.size(), epoch + 1, std::sqrt(mse));
    }
  }
}

}  // namespace

std::vector<float> MobilityOnlyWeights() {
  const size_t stageSize = Layout().stageSize;
  std::vector<float> weights(sharpmind::kStageCount * stageSize, 0.0f);
  for (int s = 0; s < sharpmind::kStageCount; ++s) {
    weights[s * stageSize + Layout().scalarOffset] = 1.0f;
  }
  return weights;
}

void FitAllStages(const std::vector<std::vector<Sample>>& games, std::vector<float>& weights,
                  const FitOptions& options) {
  // One weight is fitted for each symmetry class and then copied to every
  // configuration of the class: a mirrored position is worth the same, and
  // each class sees the samples of all its configurations.
  const std::vector<int> classes = sharpmind::SymmetryClasses();
  for (int stage = 0; stage < sharpmind::kStageCount; ++stage) {
    std::vector<Row> rows;
    for (const std::vector<Sample>& game : games) {
      const Sample* solved = FirstSolved(game);
      for (size_t i = 0; i < game.size(); ++i) {
        const Sample& s = game[i];
        if (sharpmind::StageOf(s.empties) != stage) continue;
        Row row;
        if (s.exact) {
          row.label = s.label;
        } else {
          // The position six plies on (fewer empties, an earlier stage).
          size_t j = i + 1;
          while (j < game.size() && game[j].empties > s.empties - 6) ++j;
          if (j >= game.size()) continue;
          const Sample& later = game[j];
          const float value = later.exact ? later.label : PredictPosition(weights, later.position);
          row.label = SeenFrom(s, later, value);
          if (s.searched) {
            row.label += options.searchShare * (s.search - row.label);
          }
          if (solved != nullptr) {
            row.label += options.resultShare * (SeenFrom(s, *solved, solved->label) - row.label);
          }
        }
        sharpmind::ExtractFeatures(s.position, row.features);
        for (int k = 0; k < row.features.count; ++k) {
          row.features.index[k] = classes[row.features.index[k]];
        }
        rows.push_back(row);
      }
    }
    FitStage(rows, weights, stage, options);
    float* w = weights.data() + static_cast<size_t>(stage) * Layout().stageSize;
    for (size_t k = 0; k < classes.size(); ++k) w[k] = w[classes[k]];
  }
}

std::vector<double> ResultErrors(const std::vector<std::vector<Sample>>& games,
                                 const std::vector<float>& weights) {
  std::vector<double> squares(sharpmind::kStageCount);
  std::vector<double> counts(sharpmind::kStageCount);
  for (const std::vector<Sample>& game : games) {
    const Sample* solved = FirstSolved(game);
    if (solved == nullptr) continue;
    for (const Sample& s : game) {
      const float label = s.exact ? s.label : SeenFrom(s, *solved, solved->label);
      const double error = label - PredictPosition(weights, s.position);
      squares[sharpmind::StageOf(s.empties)] += error * error;
      counts[sharpmind::StageOf(s.empties)] += 1;
    }
  }
  for (int stage = 0; stage < sharpmind::kStageCount; ++stage) {
    squares[stage] = counts[stage] > 0 ? std::sqrt(squares[stage] / counts[stage]) : 0.0;
  }
  return squares;
}

}  // namespace trainer
