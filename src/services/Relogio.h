#pragma once
#include <QDateTime>

namespace zuq {

// "Now", so that tests can fix the date.
class Relogio {
 public:
  virtual ~Relogio() = default;
  virtual QDateTime agora() const { return QDateTime::currentDateTime(); }
  QDate hoje() const { return agora().date(); }
};

}  // namespace zuq
