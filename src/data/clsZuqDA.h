#pragma once
#include "data/Conexao.h"
#include "data/DialetoJet.h"
#include "data/ErroDados.h"
#include "data/Recordset.h"
#include "data/RegistroGravacao.h"

#include <QHash>
#include <functional>
#include <memory>

namespace zuq {

class ServicoMensagens;
class Relogio;

// Operation codes of ExecutaOperacaoADO.
enum OperacaoADO {
  opAbreConexao = 0,
  opExecuta = 1,
  opFechaConexao = 2,
  opConsultaComLinhas = 3,
  opCompacta = 4,
  opGravaRegistro = 5,
};
// Transaction codes, applied before the operation.
enum TransacaoADO { trNenhuma = 0, trInicia = 1, trConfirma = 2, trDesfaz = 3 };

// The data gateway: every read and write of the database goes through
// ExecutaOperacaoADO. Statements are written in the Jet dialect and
// translated; every value from a person or a file is bound as "?". Errors
// come back as a number and, when asked, as the gateway's message box.
class clsZuqDA {
 public:
  clsZuqDA(ServicoMensagens* mensagens, const Relogio* relogio, QString tituloAplicacao);

  // Turns a result set into the XML persistence format (parameter 15).
  using ConversorXml = std::function<QString(const Recordset& rs)>;
  void defineConversorXml(ConversorXml c) { conversorXml_ = std::move(c); }

  double ExecutaOperacaoADO(const QString& Param_ServerName, const QString& Param_Dbq,
                            const QString& Param_UID, const QString& Param_Pwd,
                            std::shared_ptr<Conexao>& Param_Connection, int TipoOperacao,
                            QString& Param_Query, std::shared_ptr<Recordset>& rsResultado,
                            int Transacao, int Driver, int Provider, double TimeOut,
                            double& Param_LinhasAfetadas, bool bExibeMsgErro,
                            bool param_Retorna_XML, const QString& ArquivoXMLPathFile,
                            QString& retArquivoXML, const QVariantList& valores = {});

  // One statement that gives no rows (an INSERT, an UPDATE) run once for
  // each value list on an open connection, translated and prepared once:
  // what a restore of many rows needs. Stops at the first failure (with the
  // gateway's message when asked); *feitas receives how many lists ran.
  double ExecutaLote(Conexao& conexao, const QString& jet, const QList<QVariantList>& valores,
                     qsizetype* feitas, bool bExibeMsgErro);

  // The shared record buffer of operation 5.
  RegistroGravacao RegistroGravacao_;

  // The number and text of the last error (0 and empty after a success).
  double ultimoErro() const { return ultimoErro_; }
  const QString& ultimaMensagem() const { return ultimaMensagem_; }

  // The monthly archive written before a compaction.
  static QString nomeZipCompactacao(const QString& pastaDados, const QDate& hoje);

  const TraducaoJet& traducao(const QString& jet);

  // Records an error as the gateway's own and, when asked, shows its message.
  double relataFalha(int numero, const QString& descricao, bool exibe) {
    return falha(numero, descricao, exibe);
  }

 private:
  double falha(int numero, const QString& descricao, bool exibe);
  double falhaConexao(const Conexao& c, bool exibe) {
    return falha(c.ultimoErro() ? c.ultimoErro() : ErroGenerico, c.ultimaMensagem(), exibe);
  }
  std::shared_ptr<Conexao> abreConexao(const QString& caminho, const QString& senha,
                                       int tempoLimiteMs, int* erro, QString* mensagem);
  // Runs one statement: a query fills *rs, anything else sets *linhas.
  bool executaSql(Conexao& c, const QString& jet, const QVariantList& valores,
                  std::shared_ptr<Recordset>* rs, double* linhas);
  double compacta(const QString& caminho, const QString& senha, bool exibe);
  double gravaRegistro(Conexao& c, QString& query, double& linhas, bool exibe);

  ServicoMensagens* mensagens_;
  const Relogio* relogio_;
  QString titulo_;
  ConversorXml conversorXml_;
  QHash<QString, TraducaoJet> cache_;
  double ultimoErro_ = 0;
  QString ultimaMensagem_;
};

}  // namespace zuq
