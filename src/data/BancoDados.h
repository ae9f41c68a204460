#pragma once
// The database side of a run: the paths, the connection values, the one
// connection and the gateway that every read and write goes through. The run
// context is one of these; the schema builder and the data helpers need no
// more than this.
#include "data/clsZuqDA.h"
#include "services/Servicos.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace zuq {

class BancoDados {
 public:
  explicit BancoDados(Servicos servicos);
  virtual ~BancoDados();
  BancoDados(const BancoDados&) = delete;
  BancoDados& operator=(const BancoDados&) = delete;

  // Paths and connection values (set at start-up).
  QString sPathDados;         // data folder, with a trailing "/"
  QString sPathBancoDados;    // sPathDados + "SistemaZUQ.mdb"
  QString sPathComprovantes;  // sPathDados + "Comprovante_zip"
  QString sSenhaBanco;
  QString sUsuarioBanco;
  QString sCatalogoBanco;
  std::shared_ptr<Conexao> cnConexao;

  const Servicos& servicos() const { return servicos_; }
  ServicoMensagens& mensagens() const { return *servicos_.mensagens; }
  const Relogio& relogio() const { return *servicos_.relogio; }
  clsZuqDA& dados() { return dados_; }

  // The gateway with the run's connection values.
  double ExecutaOperacaoADO(int operacao, QString& sql, std::shared_ptr<Recordset>& rs,
                            int transacao = trNenhuma, bool exibeErro = true,
                            const QVariantList& valores = {}, double* linhasAfetadas = nullptr);

  struct Resultado {
    double erro = 0;
    double linhas = 0;
    std::shared_ptr<Recordset> rs;
    bool ok() const { return erro == 0; }
  };
  // Runs one statement (operation 1) with its values bound to the "?"s.
  Resultado executa(const QString& sql, const QVariantList& valores = {}, bool exibeErro = true);
  // One statement without rows run for each value list, prepared once (see
  // clsZuqDA::ExecutaLote); linhas is how many lists ran before a failure.
  Resultado executaLote(const QString& sql, const QList<QVariantList>& valores,
                        bool exibeErro = true);
  // A query's result set, or null after an error.
  std::shared_ptr<Recordset> consulta(const QString& sql, const QVariantList& valores = {},
                                      bool exibeErro = true);
  // The keyed write of one record (operation 5).
  double gravaRegistro(const RegistroGravacao& registro, bool exibeErro = true);
  bool iniciaTransacao(bool exibeErro = true);
  bool confirmaTransacao(bool exibeErro = true);
  bool desfazTransacao(bool exibeErro = true);

 protected:
  Servicos servicos_;
  clsZuqDA dados_;
};

}  // namespace zuq
