#include "literal_engine.h"

namespace {

const int32_t kLevel1[8][8] = {
    {60, -10, 10, 5, 5, 10, -10, 60},     {-10, -20, -5, -5, -5, -5, -20, -10},
    {10, -5, 15, 3, 3, 15, -5, 10},       {5, -5, 3, 3, 3, 3, -5, 5},
    {5, -5, 3, 3, 3, 3, -5, 5},           {10, -5, 15, 3, 3, 15, -5, 10},
    {-10, -20, -5, -5, -5, -5, -20, -10}, {60, -10, 10, 5, 5, 10, -10, 60},
};

const int32_t kLevel2[8][8] = {
    {120, -20, 20, 5, 5, 20, -20, 120},   {-20, -40, -5, -5, -5, -5, -40, -20},
    {20, -5, 15, 3, 3, 15, -5, 20},       {5, -5, 3, 3, 3, 3, -5, 5},
    {5, -5, 3, 3, 3, 3, -5, 5},           {20, -5, 15, 3, 3, 15, -5, 20},
    {-20, -40, -5, -5, -5, -5, -40, -20}, {120, -20, 20, 5, 5, 20, -20, 120},
};

// East, south-east, south, south-west, west, north-west, north, north-east.
const int32_t kDx[8] = {1, 1, 0, -1, -1, -1, 0, 1};
const int32_t kDy[8] = {0, 1, 1, 1, 0, -1, -1, -1};

}  // namespace

LiteralEngine::LiteralEngine() {
  for (int i = 0; i < 100; ++i) {
    board_[i] = 0;
    undoBoard_[i] = 0;
  }
  thinkCount_ = 0;
  LoadWeights(2);
  flipWeight_ = 0;
  searchDepth_ = 5;
  level_ = 2;
  flipTotal_ = 0;
  bestColumn_ = 0;
  bestRow_ = 0;
}

void LiteralEngine::LoadWeights(int32_t level) {
  for (int i = 0; i < 100; ++i) weights_[i] = 0;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      int32_t w = 0;
      if (level == 1) w = kLevel1[y][x];
      if (level == 2) w = kLevel2[y][x];
      weights_[(y + 1) * 10 + (x + 1)] = w;
    }
  }
}

int32_t LiteralEngine::Reset(int32_t level) {
  for (int i = 0; i < 100; ++i) board_[i] = 0;
  board_[44] = 2;
  board_[45] = 1;
  board_[54] = 1;
  board_[55] = 2;
  thinkCount_ = 0;
  level_ = level;
  LoadWeights(level);
  if (level == 0) {
    searchDepth_ = 1;
    flipWeight_ = 1;
  } else if (level == 1) {
    searchDepth_ = 3;
    flipWeight_ = 1;
  } else {
    searchDepth_ = 5;
    flipWeight_ = 0;
  }
  return 0;
}

int32_t LiteralEngine::Read(int32_t x, int32_t y) const {
  return board_[(y + 1) * 10 + (x + 1)];
}

int32_t LiteralEngine::UndoCell(int32_t x, int32_t y) const {
  return undoBoard_[(y + 1) * 10 + (x + 1)];
}

int32_t LiteralEngine::Write(int32_t colour, int32_t x, int32_t y) {
  return PlaceStone(colour, x + 1, y + 1);
}

int32_t LiteralEngine::Undo() {
  for (int i = 0; i < 100; ++i) board_[i] = undoBoard_[i];
  return 0;
}

bool LiteralEngine::WalkLine(int32_t colour, int32_t X, int32_t Y, int32_t dx, int32_t dy) {
  const int32_t cell = board_[Y * 10 + X];
  if (cell == 0) return false;
  if (cell == colour) return true;
  const bool closed = WalkLine(colour, X + dx, Y + dy, dx, dy);
  if (closed) {
    board_[Y * 10 + X] = colour;
    flipTotal_ += flipWeight_;
  }
  return closed;
}

int32_t LiteralEngine::PlaceStone(int32_t colour, int32_t X, int32_t Y) {
  for (int i = 0; i < 100; ++i) undoBoard_[i] = board_[i];
  flipTotal_ = 0;
  if (board_[Y * 10 + X] != 0) return kIllegal;
  board_[Y * 10 + X] = colour;
  bool anyDirection = false;
  for (int d = 0; d < 8; ++d) {
    const int32_t nx = X + kDx[d];
    const int32_t ny = Y + kDy[d];
    const int32_t neighbour = board_[ny * 10 + nx];
    if (neighbour == 0 || neighbour == colour) continue;
    if (WalkLine(colour, nx + kDx[d], ny + kDy[d], kDx[d], kDy[d])) {
      board_[ny * 10 + nx] = colour;
      flipTotal_ += flipWeight_;
      anyDirection = true;
    }
  }
  if (!anyDirection) {
    board_[Y * 10 + X] = 0;
    return kIllegal;
  }
  return weights_[Y * 10 + X] + flipTotal_;
}

int32_t LiteralEngine::SearchMoves(int32_t ply, int32_t mover, int32_t root) {
  if (ply == searchDepth_) return 0;
  int32_t copy[100];
  int32_t scores[100];
  for (int i = 0; i < 100; ++i) {
    copy[i] = board_[i];
    scores[i] = kIllegal;
  }
  for (int32_t Y = 1; Y <= 8; ++Y) {
    for (int32_t X = 1; X <= 8; ++X) {
      const int32_t v = PlaceStone(mover, X, Y);
      scores[Y * 10 + X] = v;
      if (v != kIllegal) {
        if (mover == root) {
          const int32_t opponent = root == 1 ? 2 : 1;
          scores[Y * 10 + X] = v - SearchMoves(ply + 1, opponent, root);
        } else {
          scores[Y * 10 + X] = v + SearchMoves(ply + 1, root, root) / 2;
        }
      }
      for (int32_t r = 1; r <= 8; ++r) {
        for (int32_t c = 1; c <= 8; ++c) board_[r * 10 + c] = copy[r * 10 + c];
      }
    }
  }
  int32_t best = kIllegal;
  int32_t bestX = 0;
  int32_t bestY = 0;
  for (int32_t Y = 1; Y <= 8; ++Y) {
    for (int32_t X = 1; X <= 8; ++X) {
      if (scores[Y * 10 + X] > best) {
        best = scores[Y * 10 + X];
        bestX = X;
        bestY = Y;
      }
    }
  }
  bestColumn_ = bestX;
  bestRow_ = bestY;
  return best;
}

int32_t LiteralEngine::Think(int32_t colour, int32_t* x, int32_t* y) {
  const int32_t score = SearchMoves(0, colour, colour);
  thinkCount_ += 1;
  *x = bestColumn_ - 1;
  *y = bestRow_ - 1;
  return score;
}
