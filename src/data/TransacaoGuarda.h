#pragma once
// One transaction for one save, however deep the save is called. The
// outermost guard begins and commits the transaction; a guard made while a
// transaction is already open (by another guard or by the gateway's begin
// code) becomes a savepoint inside it, released on confirm. Whatever a guard
// did not confirm is rolled back when it goes away, so a save that calls
// another save stays one transaction and is rolled back as one.
#include <QString>

namespace zuq {

class BancoDados;

class TransacaoGuarda {
 public:
  explicit TransacaoGuarda(BancoDados& banco, bool exibeErro = true);
  ~TransacaoGuarda();
  TransacaoGuarda(const TransacaoGuarda&) = delete;
  TransacaoGuarda& operator=(const TransacaoGuarda&) = delete;

  // False when the transaction (or savepoint) could not be begun.
  bool ativa() const { return ativa_; }
  // True when this guard is a savepoint inside an outer transaction.
  bool aninhada() const { return !nomePonto_.isEmpty(); }
  // Commits (outermost) or releases the savepoint (inner). False when that
  // failed; the work is then rolled back.
  bool confirma();
  // Rolls back now what this guard covers.
  void desfaz();

 private:
  BancoDados& banco_;
  QString nomePonto_;
  bool exibe_;
  bool ativa_ = false;
};

}  // namespace zuq
