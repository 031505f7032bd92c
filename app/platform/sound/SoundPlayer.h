#pragma once

#include <QObject>
#include <mutex>
#include <vector>

class QSoundEffect;

// The game's two short sounds.
enum class Wave { StonePlaced, StoneTurning };

// Plays a sound asynchronously: Play returns at once, from either thread.
// Starting a sound stops the one still playing.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void Play(Wave wave) = 0;
};

// The real sounds, from the program's resources. Create it on the window
// thread: it owns one QSoundEffect per wave there, and a Play from another
// thread is handed to the window thread without waiting. Playing one wave
// stops the other; playing a wave again restarts it.
class QtSoundPlayer final : public QObject, public SoundPlayer {
  Q_OBJECT

 public:
  explicit QtSoundPlayer(QObject* parent = nullptr);
  ~QtSoundPlayer() override;

  void Play(Wave wave) override;

 private:
  void PlayOnWindowThread(Wave wave);

  QSoundEffect* placed_ = nullptr;
  QSoundEffect* turning_ = nullptr;
};

// Records what was played, in order, instead of playing it. Thread-safe.
class RecordingSoundPlayer final : public SoundPlayer {
 public:
  void Play(Wave wave) override;
  std::vector<Wave> Played() const;
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Wave> played_;
};
