#pragma once
#include "services/Relogio.h"

namespace zuq {

// A clock that shows the time it is told.
class RelogioFixo : public Relogio {
 public:
  explicit RelogioFixo(QDateTime agora = QDateTime::currentDateTime()) : agora_(agora) {}
  QDateTime agora() const override { return agora_; }
  void define(const QDateTime& agora) { agora_ = agora; }

 private:
  QDateTime agora_;
};

}  // namespace zuq
