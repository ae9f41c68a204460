#pragma once
// What the save of a registry answers: a record included or altered (the
// window shows "Incluido com sucesso !" / "Alterado com sucesso !"), a grid
// or dated table saved, refused with a message for the person (nothing
// written), or failed in the database (rolled back; the gateway has already
// shown its own message and the window adds its error box with this number
// and description).
#include <QString>

namespace zuq {

struct ResultadoCadastro {
  enum class Situacao { Incluido, Alterado, Gravado, Recusado, Falhou };

  Situacao situacao = Situacao::Falhou;
  QString mensagem;   // the refusal, or the database's description
  double erro = 0;    // the database's error number when it failed
  qint64 codigo = 0;  // the code written (single-record registries)

  bool ok() const {
    return situacao == Situacao::Incluido || situacao == Situacao::Alterado ||
           situacao == Situacao::Gravado;
  }
  bool recusado() const { return situacao == Situacao::Recusado; }
  bool falhou() const { return situacao == Situacao::Falhou; }

  // "Incluido" or "Alterado" (empty otherwise).
  QString palavra() const {
    if (situacao == Situacao::Incluido) return QStringLiteral("Incluido");
    if (situacao == Situacao::Alterado) return QStringLiteral("Alterado");
    return {};
  }
  // "Incluido com sucesso !", "Alterado com sucesso !" or "Salvo com sucesso !".
  QString textoSucesso() const {
    return situacao == Situacao::Gravado ? QStringLiteral("Salvo com sucesso !")
                                         : palavra() + QStringLiteral(" com sucesso !");
  }

  static ResultadoCadastro incluido(qint64 codigo) { return {Situacao::Incluido, {}, 0, codigo}; }
  static ResultadoCadastro alterado(qint64 codigo) { return {Situacao::Alterado, {}, 0, codigo}; }
  static ResultadoCadastro gravado() { return {Situacao::Gravado, {}, 0, 0}; }
  static ResultadoCadastro recusa(const QString& mensagem) {
    return {Situacao::Recusado, mensagem, 0, 0};
  }
  static ResultadoCadastro falha(double numero, const QString& descricao) {
    return {Situacao::Falhou,
            descricao.isEmpty() ? QStringLiteral("Erro no banco de dados.") : descricao,
            numero ? numero : 1, 0};
  }
};

}  // namespace zuq
