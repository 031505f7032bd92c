// SPDX-License-Identifier: MIT
#include "analysis/AnalysisCommands.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMetaObject>
#include <QProgressDialog>
#include <algorithm>
#include <optional>

#include "binding/EngineBinding.h"
#include "game/CGame.h"
#include "record/RecordCommands.h"
#include "record/RecordWindow.h"
#include "shell/CCorvaneDoc.h"
#include "shell/config/CConfig.h"
#include "shell/statusbar/StatusBar.h"
#include "view/CCorvaneView.h"

namespace {

// The perfect line is offered from this many empty cells on: a routine that
// solves exactly (sharpmind at 強い, from 21) answers within seconds. With a
// threaded think (sharpmind's) from Analyst::kThreadedLineEmpties on.
constexpr int32_t kBestLineEmpties = 20;
// The strongest level of the contract, for the perfect line.
constexpr int32_t kStrongest = 2;

QString Square(int32_t x, int32_t y) {
  return QString::fromStdString(SquareNameUpper(x, y));
}

}  // namespace

AnalysisCommands::AnalysisCommands(const Wiring& wiring, QObject* parent)
    : QObject(parent), wiring_(wiring) {
  analyst_ = std::make_unique<Analyst>(
      [this](const Analyst::Progress& progress) {
        QMetaObject::invokeMethod(
            this, [this, progress] { Progressed(progress); }, Qt::QueuedConnection);
      },
      [this](const Analyst::Outcome& outcome) {
        QMetaObject::invokeMethod(
            this, [this, outcome] { Finished(outcome); }, Qt::QueuedConnection);
      });

  actionCandidates = new QAction(tr("候補手の評価を表示(&E)"), this);
  actionCandidates->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
  actionCandidates->setCheckable(true);
  actionCandidates->setChecked(wiring_.document->config().analysis.load() == 1);
  connect(actionCandidates, &QAction::toggled, this, &AnalysisCommands::OnCandidates);

  actionReview = new QAction(tr("対局を振り返る(&R)"), this);
  actionReview->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  connect(actionReview, &QAction::triggered, this, &AnalysisCommands::OnReview);

  actionBestLine = new QAction(tr("最善手順を表示(&P)"), this);
  actionBestLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(actionBestLine, &QAction::triggered, this, &AnalysisCommands::OnBestLine);

  actionLineStep = new QAction(tr("最善手順の次の手を打つ(&N)"), this);
  actionLineStep->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
  connect(actionLineStep, &QAction::triggered, this, &AnalysisCommands::OnLineStep);
  UpdateActions();
}

AnalysisCommands::~AnalysisCommands() {
  // The thread ends first, so nothing it reports can reach a half-gone
  // object; what it queued is dropped with this object.
  analyst_.reset();
}

QMenu* AnalysisCommands::AddMenu(QMenuBar* bar, QAction* before) {
  auto* menu = new QMenu(tr("検討(&A)"), bar);
  menu->addAction(actionCandidates);
  menu->addSeparator();
  menu->addAction(actionReview);
  menu->addAction(actionBestLine);
  menu->addAction(actionLineStep);
  bar->insertMenu(before, menu);
  connect(menu, &QMenu::aboutToShow, this, &AnalysisCommands::UpdateActions);
  // The shortcuts work while the menu is closed.
  if (wiring_.mainFrame != nullptr) wiring_.mainFrame->addActions(menu->actions());
  return menu;
}

void AnalysisCommands::NotifyChanged() {
  QMetaObject::invokeMethod(
      this,
      [this] {
        UpdateActions();
        RefreshCandidates();
      },
      Qt::QueuedConnection);
}

QString AnalysisCommands::ValueUnit() const {
  const QString file =
      QFileInfo(QString::fromStdString(wiring_.document->engine().Path())).fileName();
  return file.startsWith(QStringLiteral("basemind")) ? tr("評価値") : tr("石");
}

QString AnalysisCommands::ValueText(int32_t value) {
  return value > 0 ? QStringLiteral("+%1").arg(value) : QString::number(value);
}

bool AnalysisCommands::HumansTurn() const {
  const CGame& game = wiring_.document->game();
  return game.engineReady.load() == 1 && game.inputEnabled.load() == 1 &&
         game.gameOver.load() == 0 && game.sideToMove.load() == game.humanColor.load() &&
         !wiring_.document->IsShuttingDown();
}

void AnalysisCommands::UpdateActions() {
  const CGame& game = wiring_.document->game();
  const bool bound = game.engineReady.load() == 1 && !wiring_.document->IsShuttingDown();
  const bool anyMove = !game.record.Played().empty();
  actionReview->setEnabled(bound && anyMove && longJob_ == 0);
  actionBestLine->setEnabled(bound && game.gameOver.load() == 0 && longJob_ == 0);
  const RecordWindow* window = wiring_.record != nullptr ? wiring_.record->recordWindow() : nullptr;
  actionLineStep->setEnabled(bound && game.gameOver.load() == 0 && window != nullptr &&
                             window->isVisible() && window->NextLineMove().has_value());
}

void AnalysisCommands::OnCandidates(bool on) {
  wiring_.document->config().analysis.store(on ? 1 : 0);
  RefreshCandidates();
}

Analyst::Request AnalysisCommands::RequestFor(Analyst::Kind kind, int32_t level) const {
  Analyst::Request request;
  request.kind = kind;
  request.routineFile = wiring_.document->engine().LoadedFile();
  request.level = level;
  request.moves = wiring_.document->game().record.Played();
  return request;
}

void AnalysisCommands::RefreshCandidates() {
  if (wiring_.document->config().analysis.load() != 1 || !HumansTurn()) {
    StopCandidates();
    return;
  }
  if (longJob_ != 0) return;  // after the review
  const std::vector<RecordedMove> moves = wiring_.document->game().record.Played();
  if (moves == candidatesFor_ && (candidatesJob_ != 0 || candidatesValid_)) return;
  candidatesFor_ = moves;
  candidatesValid_ = false;
  ShowCandidates({});
  SetMessage(tr("候補手を評価中…"));
  candidatesJob_ =
      analyst_->Start(RequestFor(Analyst::Kind::Candidates, wiring_.document->game().level.load()));
}

void AnalysisCommands::StopCandidates() {
  if (candidatesJob_ != 0) {
    analyst_->Cancel();
    candidatesJob_ = 0;
  }
  candidatesValid_ = false;
  candidatesFor_.clear();
  if (wiring_.view != nullptr && !wiring_.view->CandidateMarks().empty()) ShowCandidates({});
}

void AnalysisCommands::ShowCandidates(const std::vector<MoveValue>& values) {
  if (wiring_.view == nullptr) return;
  std::vector<CCorvaneView::CandidateMark> marks;
  int32_t best = 0;
  if (!values.empty()) {
    best =
        std::max_element(values.begin(), values.end(), [](const MoveValue& a, const MoveValue& b) {
          return a.value < b.value;
        })->value;
  }
  for (const MoveValue& value : values) {
    marks.push_back({value.x, value.y, ValueText(value.value), value.value == best});
  }
  wiring_.view->SetCandidateMarks(std::move(marks));
}

void AnalysisCommands::SetMessage(const QString& text) {
  if (wiring_.statusBar != nullptr) {
    wiring_.statusBar->SetStatusText(StatusPane::Message, text.toStdString());
  }
}

void AnalysisCommands::Progressed(const Analyst::Progress& progress) {
  if (progress.job == candidatesJob_ && candidatesJob_ != 0) {
    ShowCandidates(progress.candidates);
    SetMessage(tr("候補手を評価中… %1/%2").arg(progress.done).arg(progress.total));
  } else if (progress.job == longJob_ && progress_ != nullptr) {
    progress_->setMaximum(progress.total);
    progress_->setValue(progress.done);
  }
}

void AnalysisCommands::Finished(const Analyst::Outcome& outcome) {
  if (outcome.job == candidatesJob_ && candidatesJob_ != 0) {
    candidatesJob_ = 0;
    if (outcome.cancelled) return;
    candidatesValid_ = true;
    if (!outcome.failure.empty()) {
      SetMessage(tr("検討できません: %1").arg(QString::fromStdString(outcome.failure)));
      return;
    }
    ShowCandidates(outcome.candidates);
    if (!outcome.candidates.empty()) {
      const MoveValue best = *std::max_element(
          outcome.candidates.begin(), outcome.candidates.end(),
          [](const MoveValue& a, const MoveValue& b) { return a.value < b.value; });
      const QString value = ValueUnit() == tr("評価値") ? tr("評価値 %1").arg(ValueText(best.value))
                                                        : tr("%1石").arg(ValueText(best.value));
      SetMessage(tr("最善 %1 (%2)").arg(Square(best.x, best.y), value));
    }
    return;
  }
  if (outcome.job != longJob_ || longJob_ == 0) return;
  longJob_ = 0;
  if (progress_ != nullptr) {
    progress_->deleteLater();
    progress_ = nullptr;
  }
  UpdateActions();
  if (!outcome.cancelled && !outcome.failure.empty()) {
    QMessageBox::warning(wiring_.mainFrame, QStringLiteral("Valdora"),
                         tr("検討できません: %1").arg(QString::fromStdString(outcome.failure)));
  } else if (!outcome.cancelled && wiring_.record != nullptr) {
    RecordWindow* window = wiring_.record->ShowRecordWindow();
    if (outcome.kind == Analyst::Kind::Review) {
      review_ = outcome.moves;
      wiring_.record->KeepReviewValues(review_);  // saved with the game
      window->ShowReview(review_, ValueUnit());
    } else {
      window->ShowBestLine(wiring_.document->game().record.Played(), outcome.moves, ValueUnit());
      connect(window, &RecordWindow::LineStepAsked, this, &AnalysisCommands::OnLineStep,
              Qt::UniqueConnection);
      UpdateActions();
    }
    emit ReviewShown();
  }
  RefreshCandidates();
}

void AnalysisCommands::OnReview() {
  CGame& game = wiring_.document->game();
  if (game.engineReady.load() != 1 || longJob_ != 0) return;
  Analyst::Request request = RequestFor(Analyst::Kind::Review, game.level.load());
  if (request.moves.empty()) return;
  candidatesJob_ = 0;  // the review replaces the candidates' job
  longJob_ = analyst_->Start(std::move(request));
  UpdateActions();
  progress_ = new QProgressDialog(tr("対局を振り返っています…"), tr("キャンセル"), 0,
                                  static_cast<int>(game.record.Played().size()), wiring_.mainFrame);
  progress_->setWindowTitle(QStringLiteral("Valdora"));
  progress_->setWindowModality(Qt::WindowModal);
  progress_->setMinimumDuration(0);
  progress_->setAutoClose(false);
  progress_->setAutoReset(false);
  connect(progress_, &QProgressDialog::canceled, this, [this] { analyst_->Cancel(); });
  progress_->setValue(0);
}

void AnalysisCommands::OnBestLine() {
  CGame& game = wiring_.document->game();
  if (game.engineReady.load() != 1 || longJob_ != 0) return;
  const std::array<int32_t, 64> cells = wiring_.document->engine().SettledBoard();
  const auto empties = static_cast<int32_t>(std::count(cells.begin(), cells.end(), 0));
  const int32_t most = wiring_.document->engine().HasThreadedThink() ? Analyst::kThreadedLineEmpties
                                                                     : kBestLineEmpties;
  if (empties > most) {
    QMessageBox::information(
        wiring_.mainFrame, QStringLiteral("Valdora"),
        tr("最善手順は空きマスが%1以下になると表示できます（いまは%2）。").arg(most).arg(empties));
    return;
  }
  candidatesJob_ = 0;
  longJob_ = analyst_->Start(RequestFor(Analyst::Kind::BestLine, kStrongest));
  UpdateActions();
  SetMessage(tr("最善手順を読んでいます…"));
}

void AnalysisCommands::OnLineStep() {
  const RecordWindow* window = wiring_.record != nullptr ? wiring_.record->recordWindow() : nullptr;
  const std::optional<RecordedMove> next =
      window != nullptr && window->isVisible() ? window->NextLineMove() : std::nullopt;
  if (!next) {
    SetMessage(tr("最善手順が表示されていません（Ctrl+P で表示します）"));
    return;
  }
  const CGame& game = wiring_.document->game();
  if (!HumansTurn() || next->colour != game.humanColor.load() || next->IsPass()) {
    SetMessage(tr("最善手順の次の手はあなたの番になってから打てます"));
    return;
  }
  // Exactly as a click on the cell: the computer then replies as always.
  if (wiring_.view != nullptr) wiring_.view->PlayCell(next->x, next->y);
}
