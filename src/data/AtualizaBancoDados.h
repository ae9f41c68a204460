#pragma once
#include "data/DefinicaoEsquema.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zuq {

class BancoDados;
class Conexao;
class ServicoMensagens;

// Creates the database file when missing and brings its schema to the
// current version, reporting progress for the whole build.
//
// A new database is built in a temporary file and renamed into place only
// when complete; a file without tables (an empty file) is built the same way.
// An existing file is upgraded inside one transaction, so an interruption at
// any moment leaves the file as it was; a file that lacks any of the tables
// every version had is not one of ours and is refused untouched. Statements
// that fail inside the upgrade are skipped, with the gateway's message.
class AtualizaBancoDados {
 public:
  static constexpr int VersaoAtual = 23;

  explicit AtualizaBancoDados(BancoDados& banco);

  // Runs the whole start-up build. False when the database cannot be used
  // (an existing file that does not open, a build that could not finish);
  // the reason has been shown to the person.
  bool executa();
  // Builds a new file as an older version of the program left it: the base
  // tables and the steps below `versao` (for upgrade tests and tools). The
  // connection is closed afterwards.
  bool criaNaVersao(int versao);
  // The tables every file of the program has had since its first version.
  static const QStringList& tabelasBase();

  // Creates or extends a table: new columns are added, columns marked
  // Excluir are dropped (the table is rebuilt when the engine cannot drop).
  // Failures are skipped silently.
  void CriaTabela(const QString& nome, const QList<DefinicaoColuna>& colunas);
  // Inserts one menu row; the flags are 16-bit integers (non-zero = yes).
  void CriaMenu(const QString& nomeMenu, const QString& descMenu, const QString& nivelAcesso,
                const QString& nomeMenuPai, const QString& objeto, const QString& tipoObjeto,
                int ativaSenha, int menuAtivo);

  // Creates an empty password-protected database file.
  static bool zuqMDBCriaNovoBancoDados(const QString& sPathNameDB, const QString& sSenha,
                                       ServicoMensagens* mensagens);
  // Recreates the triggers that store numbers written as text ("1.234,56")
  // as numbers, text dates as serial dates and any non-zero yes/no as -1.
  static bool recriaGatilhos(Conexao& conexao, const QString& tabela);

 private:
  enum class Conteudo { Vazio, Programa, Outro };
  Conteudo examinaArquivo(QStringList* faltando);
  bool abreConexaoDaExecucao();
  bool constroiNovo();
  bool atualizaExistente();
  void planeja(QList<std::pair<QString, std::function<void()>>>& acoes, bool base);
  bool roda(const QList<std::pair<QString, std::function<void()>>>& acoes);
  void sql(const QString& comando, const QVariantList& valores = {});
  void passo(int n);
  void menuPasso7(const QString& nome, const QString& desc, const QString& pai,
                  const QString& objeto, const QString& tipo);
  void progresso(int percentual, const QString& texto);
  bool transacaoPerdida();

  BancoDados& ctx_;
  int versao_ = 0;  // found before the upgrade (0 = new file, 1 = no version row)
  int limite_ = VersaoAtual;
  int acaoAtual_ = 0;
  int totalAcoes_ = 1;
  int ultimoProgresso_ = 0;
  bool perdida_ = false;
};

}  // namespace zuq
