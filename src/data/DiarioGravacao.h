#pragma once
// The journal behind "Desfazer última gravação": before a month save of a
// ledger (the expense side and the income side of the month ledger, one
// investment's month, one vehicle's month of fill-ups) replaces the stored
// month, the rows it is about to delete are kept, whole, in the table
// systbDiarioGravacao (receipts that the save writes again unchanged by
// reference, not copied), one entry per ledger, month and key: each save
// replaces the entry of the save before (one level). Undo puts the kept rows
// back in one transaction and keeps the rows it replaces in their place, so
// an undo can itself be undone.
//
// The entry is written inside the save's transaction, so a save that fails
// leaves the journal as it was. No other part of the program reads the table,
// and the schema version does not change with it.
#include "data/DefinicaoEsquema.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zuq {

class BancoDados;

// The ledgers whose month saves can be undone; the key is the investment
// code (Aplicacao), the vehicle code (Consumo), 0 for the month ledger.
enum class LivroGravacao { Despesas, Receitas, Aplicacao, Consumo };

// What made the entry: a save, an import that replaced the month, an undo.
enum class OrigemGravacao { Gravacao, Importacao, Desfazer };

// The save an undo would take back, for the question the window asks.
struct GravacaoDesfazivel {
  LivroGravacao livro = LivroGravacao::Despesas;
  QString anoMes;
  int chave = 0;
  QDateTime dataHora;  // when the save ran (the run's clock)
  OrigemGravacao origem = OrigemGravacao::Gravacao;

  // "Desfazer a gravação de DD/MM/AAAA HH:MM?" (an import: "Desfazer a
  // importação de ..."; an undo: "Refazer a gravação desfeita em ...").
  QString pergunta() const;
};

struct ResultadoDesfazer {
  bool ok = false;
  // Nothing kept for that ledger, month and key; `mensagem` says so.
  bool nadaADesfazer = false;
  // Otherwise on failure: why (the gateway has told it when asked); nothing
  // changed.
  QString mensagem;
  GravacaoDesfazivel desfeita;  // the save taken back
  int linhas = 0;               // rows put back, over all tables
};

class DiarioGravacao {
 public:
  static QString nomeTabela();  // "systbDiarioGravacao"
  // The table's columns, for the schema builder: Livro, AnoMes, Chave (the
  // key), DataHora, Origem and Linhas (the kept rows).
  static QList<DefinicaoColuna> colunas();

  // "despesas", "receitas", "aplicacao", "consumo" (also what the Livro
  // column holds).
  static QString nomeLivro(LivroGravacao livro);
  static std::optional<LivroGravacao> livroDeNome(const QString& nome);
  // The tables a ledger's month save replaces.
  static QStringList tabelasDoLivro(LivroGravacao livro);

  // Keeps the rows the month save is about to delete, in place of the
  // ledger's previous entry. Call it inside the save's transaction, before
  // the delete. False when the database refused (nothing was kept).
  // `bytesGravados`: the bytes (receipts) the save is about to write; a kept
  // value equal to one of them is kept by reference, not copied, and found
  // again among the month's rows at the undo.
  static bool registra(BancoDados& banco, LivroGravacao livro, const QString& anoMes, int chave = 0,
                       bool exibeErro = true, const QList<QByteArray>& bytesGravados = {});
  // The same for an import that replaces only some of the ledger's tables
  // (for the month backup: tbMovDesp of Despesas, tbMovReceita of Receitas).
  static bool registraTabelas(BancoDados& banco, LivroGravacao livro, const QString& anoMes,
                              int chave, const QStringList& tabelas, OrigemGravacao origem,
                              bool exibeErro = true,
                              const QList<QByteArray>& bytesGravados = {});
  // An import of the month backup, before it deletes the month's expense and
  // income lines: both sides are kept (the payroll rows, which the import
  // leaves alone, are not part of these entries).
  static bool registraImportacaoMes(BancoDados& banco, const QString& anoMes,
                                    bool exibeErro = true);

  // The entry that an undo would take back, or nothing.
  static std::optional<GravacaoDesfazivel> ultima(BancoDados& banco, LivroGravacao livro,
                                                  const QString& anoMes, int chave = 0,
                                                  bool exibeErro = true);
  // Puts the kept rows back in one transaction, keeping the rows they
  // replace as the new entry.
  static ResultadoDesfazer desfaz(BancoDados& banco, LivroGravacao livro, const QString& anoMes,
                                  int chave = 0, bool exibeErro = true);

  // "Não há gravação das despesas de 03/2026 para desfazer." and its
  // siblings for each ledger.
  static QString mensagemNadaADesfazer(LivroGravacao livro, const QString& anoMes, int chave);
};

// What the ledger windows and zuq-cli call: whether there is a save to undo
// and what the question names, and the undo itself.
std::optional<GravacaoDesfazivel> ultimaGravacao(BancoDados& ctx, LivroGravacao tipo,
                                                 const QString& anoMes, int chave = 0);
ResultadoDesfazer desfazUltimaGravacao(BancoDados& ctx, LivroGravacao tipo, const QString& anoMes,
                                       int chave = 0);

}  // namespace zuq
