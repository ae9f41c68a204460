#include "context/CadastroGrade.h"

#include "context/CadastroRegistro.h"
#include "data/BancoDados.h"
#include "data/DialetoJet.h"
#include "data/RegistroGravacao.h"
#include "data/TransacaoGuarda.h"

#include <algorithm>

namespace zuq {

qint64 proximoCodigoGrade(const QList<LinhaGrade>& linhas) {
  qint64 maior = 0;
  for (const LinhaGrade& l : linhas) {
    bool ok = false;
    const qint64 c = l.codigo().toLongLong(&ok);
    if (ok) maior = std::max(maior, c);
  }
  return maior + 1;
}

QString recusaExclusaoGrade(int linha, int primeiraExcluivel) {
  if (linha < 1 || linha < primeiraExcluivel) return MensagemSelecioneLinhaExclusao;
  return {};
}

ResultadoCadastro GravarGrade(BancoDados& banco, const QString& tabela, const QString& campoCodigo,
                              const QList<LinhaGrade>& linhas, const CamposLinhaGrade& campos) {
  if (!DialetoJet::nomeSimples(tabela) || !DialetoJet::nomeSimples(campoCodigo))
    return ResultadoCadastro::falha(5, QStringLiteral("Nome de tabela ou coluna inválido."));

  // Everything is read before anything is written.
  struct Escrita {
    qint64 codigo;
    bool excluir;
    QList<std::pair<QString, QVariant>> valores;
  };
  QList<Escrita> escritas;
  escritas.reserve(linhas.size());
  for (int i = 0; i < linhas.size(); ++i) {
    const LinhaGrade& l = linhas.at(i);
    const auto codigo = leCodigoCadastro(l.codigo());
    if (!codigo)
      return ResultadoCadastro::recusa(
          QStringLiteral("Código inválido na linha %1: %2").arg(i + 1).arg(l.codigo()));
    Escrita e{*codigo, l.excluir, {}};
    if (!l.excluir) {
      QString recusa;
      e.valores = campos(l, i + 1, &recusa);
      if (!recusa.isEmpty()) return ResultadoCadastro::recusa(recusa);
    }
    escritas.append(std::move(e));
  }

  auto falhaDoBanco = [&] {
    return ResultadoCadastro::falha(banco.dados().ultimoErro(), banco.dados().ultimaMensagem());
  };
  TransacaoGuarda transacao(banco);
  if (!transacao.ativa()) return falhaDoBanco();
  const QString exclui = QStringLiteral("Delete * from ") + tabela + QStringLiteral(" Where ") +
                         campoCodigo + QStringLiteral("=?");
  const QString condicao = QStringLiteral(" Where ") + campoCodigo + QStringLiteral("=?");
  for (const Escrita& e : escritas) {
    if (e.excluir) {
      if (!banco.executa(exclui, {e.codigo}).ok()) return falhaDoBanco();
      continue;
    }
    RegistroGravacao r;
    r.NomeTabela = tabela;
    r.Condicao = condicao;
    r.ValoresCondicao = {e.codigo};
    for (const auto& [nome, valor] : e.valores) r.adiciona(nome, valor);
    if (banco.gravaRegistro(r) != 0) return falhaDoBanco();
  }
  if (!transacao.confirma()) return falhaDoBanco();
  return ResultadoCadastro::gravado();
}

}  // namespace zuq
