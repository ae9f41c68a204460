/*
 * Saves a whole grid catalogue in two phases. First every row's code and its registry-supplied
 * columns are checked and collected. Then one transaction reads the stored codes once and deletes,
 * updates or inserts row by row. The set of stored codes is kept current as rows are written, and
 * statement texts are built once per kind and column list, then reused.
 */
#include "context/CadastroGrade.h"

#include "context/CadastroRegistro.h"
#include "data/BancoDados.h"
#include "data/DialetoJet.h"
#include "data/TransacaoGuarda.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace zuq {

// Codes that are not whole numbers are skipped, so codes "3", "x", "7" give 8; since the maximum
// starts at 0, negative codes still give at least 1.
qint64 proximoCodigoGrade(const QList<LinhaGrade>& linhas) {
  qint64 maior = 0;
  for (const LinhaGrade& l : linhas) {
    bool ok = false;
    const qint64 c = l.codigo().toLongLong(&ok);
    if (ok) maior = std::max(maior, c);
  }
  return maior + 1;
}

// Row 0 (nothing selected) is always refused; with primeiraExcluivel 2, row 1 is refused and row 2
// may be marked.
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
    // Any unreadable code stops the save before the transaction opens, so nothing is written; the
    // message counts rows from 1.
    const auto codigo = leCodigoCadastro(l.codigo());
    if (!codigo)
      return ResultadoCadastro::recusa(
          QStringLiteral("Código inválido na linha %1: %2").arg(i + 1).arg(l.codigo()));
    Escrita e{*codigo, l.excluir, {}};
    // Marked rows skip the registry's callback, since their delete needs only the code.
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
  // The codes stored, read once inside the transaction: each row is then
  // updated when its code is there and added otherwise, as the keyed write
  // does, with one statement a row.
  QSet<qint64> gravados;
  {
    // The table and column names were checked by nomeSimples above because they are spliced into
    // the SQL text, not bound.
    auto rs =
        banco.consulta(QStringLiteral("SELECT ") + campoCodigo + QStringLiteral(" FROM ") + tabela);
    if (!rs) return falhaDoBanco();
    for (int l = 0; l < rs->quantidadeLinhas(); ++l) gravados.insert(rs->valor(l, 0).toLongLong());
  }
  const QString exclui = QStringLiteral("Delete * from ") + tabela + QStringLiteral(" Where ") +
                         campoCodigo + QStringLiteral("=?");
  QHash<QString, QString> comandos;  // by the columns written, for both statements
  for (const Escrita& e : escritas) {
    if (e.excluir) {
      if (!banco.executa(exclui, {e.codigo}).ok()) return falhaDoBanco();
      // Dropping the code lets a later row with the same code be inserted rather than updated.
      gravados.remove(e.codigo);
      continue;
    }
    QStringList nomes;
    QVariantList valores;
    for (const auto& [nome, valor] : e.valores) {
      if (!DialetoJet::nomeSimples(nome))
        return ResultadoCadastro::falha(5, QStringLiteral("Nome de coluna inválido: ") + nome);
      nomes << nome;
      valores << valor;
    }
    // A row for which the registry returned no columns is neither inserted nor updated.
    if (nomes.isEmpty()) continue;
    const bool existe = gravados.contains(e.codigo);
    // The cache key is the kind plus the column list, e.g. "UDesc,Valor", so rows writing the same
    // columns share one statement text.
    const QString chave = (existe ? QLatin1Char('U') : QLatin1Char('I')) + nomes.join(u',');
    auto it = comandos.find(chave);
    if (it == comandos.end()) {
      QString sql;
      if (existe) {
        sql = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") +
              nomes.join(QStringLiteral("=?, ")) + QStringLiteral("=? WHERE ") + campoCodigo +
              QStringLiteral("=?");
      } else {
        QStringList marcas;
        for (int i = 0; i < nomes.size(); ++i) marcas << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + nomes.join(u',') +
              QStringLiteral(") VALUES (") + marcas.join(u',') + QLatin1Char(')');
      }
      it = comandos.insert(chave, sql);
    }
    // The code binds last, matching the WHERE placeholder that follows the SET values.
    if (existe) valores << e.codigo;
    if (!banco.executa(*it, valores).ok()) return falhaDoBanco();
    // Recording the code turns a later row with the same code into an update instead of a second
    // insert.
    gravados.insert(e.codigo);
  }
  if (!transacao.confirma()) return falhaDoBanco();
  return ResultadoCadastro::gravado();
}

}  // namespace zuq
