#include "statements/CompactacaoBanco.h"

#include "data/BancoDados.h"
#include "services/Relogio.h"

#include <QDir>
#include <QFileInfo>

namespace zuq {

// Compacts the database through the gateway's operations and reports the file sizes, the month's
// archive name and the outcome. It refuses while a write transaction is open. Otherwise it closes
// the connection, compacts, and reopens the connection whatever the compaction did.
ResultadoCompactacao CompactarDataBase_MDB(BancoDados& banco, bool exibeErros) {
  ResultadoCompactacao r;
  r.antes = QFileInfo(banco.sPathBancoDados).size();
  r.copia = clsZuqDA::nomeZipCompactacao(banco.sPathDados, banco.relogio().hoje());
  if (banco.cnConexao && banco.cnConexao->emTransacao()) {
    r.mensagem = QStringLiteral(
        "O banco de dados não foi compactado: há uma gravação em "
        "andamento; tente novamente.");
    return r;
  }
  QString vazio;
  std::shared_ptr<Recordset> rs;
  banco.ExecutaOperacaoADO(opFechaConexao, vazio, rs, trNenhuma, exibeErros);
  const double erro = banco.ExecutaOperacaoADO(opCompacta, vazio, rs, trNenhuma, exibeErros);
  // Read before reopening, because a failed reopen would replace the gateway's last message with
  // its own.
  const QString motivo = banco.dados().ultimaMensagem();
  const double erroAbrir =
      banco.ExecutaOperacaoADO(opAbreConexao, vazio, rs, trNenhuma, exibeErros);
  r.depois = QFileInfo(banco.sPathBancoDados).size();
  // True only when errors were to be shown and some step failed, so the person has already seen
  // the gateway's message.
  r.erroExibido = exibeErros && (erro != 0 || erroAbrir != 0);
  if (erro != 0) {
    r.mensagem = QStringLiteral("O banco de dados não foi compactado: ") + motivo;
    return r;
  }
  if (erroAbrir != 0) {
    r.mensagem = QStringLiteral("O banco de dados foi compactado, mas não abriu: ") +
                 banco.dados().ultimaMensagem();
    return r;
  }
  r.ok = true;
  r.mensagem = QStringLiteral("Banco de Dados compactado com sucesso!!");
  return r;
}

}  // namespace zuq
