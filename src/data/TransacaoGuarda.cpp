#include "data/TransacaoGuarda.h"

#include "data/BancoDados.h"
#include "data/Conexao.h"

namespace zuq {

TransacaoGuarda::TransacaoGuarda(BancoDados& banco, bool exibeErro)
    : banco_(banco), exibe_(exibeErro) {
  Conexao* c = banco_.cnConexao.get();
  if (c && c->aberta() && c->emTransacao()) {
    const QString nome = QStringLiteral("zuq_guarda_") + QString::number(c->proximoPonto());
    if (c->executaDireto(QStringLiteral("SAVEPOINT ") + nome)) {
      nomePonto_ = nome;
      ativa_ = true;
    } else {
      c->devolvePonto();
      banco_.dados().relataFalha(c->ultimoErro(), c->ultimaMensagem(), exibe_);
    }
    return;
  }
  ativa_ = banco_.iniciaTransacao(exibe_);
}

TransacaoGuarda::~TransacaoGuarda() {
  if (ativa_) desfaz();
}

bool TransacaoGuarda::confirma() {
  if (!ativa_) return false;
  if (!aninhada()) {
    ativa_ = false;
    if (banco_.confirmaTransacao(exibe_)) return true;
    // A commit that failed leaves the transaction open: end it.
    if (banco_.cnConexao && banco_.cnConexao->emTransacao()) banco_.desfazTransacao(false);
    return false;
  }
  Conexao* c = banco_.cnConexao.get();
  if (c && c->executaDireto(QStringLiteral("RELEASE ") + nomePonto_)) {
    ativa_ = false;
    c->devolvePonto();
    return true;
  }
  if (c) banco_.dados().relataFalha(c->ultimoErro(), c->ultimaMensagem(), exibe_);
  desfaz();
  return false;
}

void TransacaoGuarda::desfaz() {
  if (!ativa_) return;
  ativa_ = false;
  if (!aninhada()) {
    banco_.desfazTransacao(false);
    return;
  }
  Conexao* c = banco_.cnConexao.get();
  if (!c) return;
  // The engine may already have ended the whole transaction (a full disk, an
  // I/O error): then the savepoint is gone with it.
  if (c->emTransacao()) {
    c->executaDireto(QStringLiteral("ROLLBACK TO ") + nomePonto_);
    c->executaDireto(QStringLiteral("RELEASE ") + nomePonto_);
  }
  c->devolvePonto();
}

}  // namespace zuq
