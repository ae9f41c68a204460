#pragma once
#include "data/clsZuqDA.h"

#include <QDate>
#include <QSettings>
#include <QStringList>
#include <memory>

class QLockFile;

namespace zuq {

class ServicoMensagens;
class ServicoArquivos;
class ServicoAreaTransferencia;
class ServicoImpressora;
class ServicoProgresso;
class Relogio;

// The services the run uses; the application (or a test) owns them.
struct Servicos {
  ServicoMensagens* mensagens = nullptr;
  ServicoArquivos* arquivos = nullptr;
  ServicoAreaTransferencia* areaTransferencia = nullptr;
  ServicoImpressora* impressora = nullptr;
  ServicoProgresso* progresso = nullptr;
  const Relogio* relogio = nullptr;
};

// The values shared by the whole run: paths, connection values, the one
// connection, the logged-in user, the unsaved-changes flag, settings and
// services. Owned by the application and passed to whatever needs it; there
// is no global state.
class ContextoSistema {
 public:
  ContextoSistema(Servicos servicos, std::unique_ptr<QSettings> configuracoes);
  ~ContextoSistema();
  ContextoSistema(const ContextoSistema&) = delete;
  ContextoSistema& operator=(const ContextoSistema&) = delete;

  // Settings: native per-user store, or an INI file when one is named
  // (--config FILE or ZUQ_CONFIG).
  static std::unique_ptr<QSettings> criaConfiguracoes(const QString& arquivoIni);

  // Paths and connection values (set at start-up).
  QString sPathDados;         // data folder, with a trailing "/"
  QString sPathBancoDados;    // sPathDados + "SistemaZUQ.mdb"
  QString sPathComprovantes;  // sPathDados + "Comprovante_zip"
  QString sSenhaBanco;
  QString sUsuarioBanco;
  QString sCatalogoBanco;
  std::shared_ptr<Conexao> cnConexao;

  // The logged-in user (nobody: code 0, level 999).
  qint16 iCodUsuario = 0;
  QString sNomeUsuario;
  qint16 iNivelUsuario = 999;
  QString sLoginUsuario = QStringLiteral("0");
  QString sCarimboLogon;
  bool bLoginConfirmado = false;
  void resetaUsuario();

  QDate dtUltimaAtualizacao;
  QStringList aNomeNivel;  // index 1..10; index 0 is empty
  bool bAlterou = false;   // unsaved changes, for the whole program

  const Servicos& servicos() const { return servicos_; }
  ServicoMensagens& mensagens() const { return *servicos_.mensagens; }
  const Relogio& relogio() const { return *servicos_.relogio; }
  QSettings& configuracoes() const { return *configuracoes_; }
  clsZuqDA& dados() { return dados_; }

  // Settings under the operating-system user's own subgroup.
  QString valorDoUsuario(const QString& nome) const;
  void gravaValorDoUsuario(const QString& nome, const QString& valor);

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
  // A query's result set, or null after an error.
  std::shared_ptr<Recordset> consulta(const QString& sql, const QVariantList& valores = {},
                                      bool exibeErro = true);
  // The keyed write of one record (operation 5).
  double gravaRegistro(const RegistroGravacao& registro, bool exibeErro = true);
  bool iniciaTransacao(bool exibeErro = true);
  bool confirmaTransacao(bool exibeErro = true);
  bool desfazTransacao(bool exibeErro = true);

  // The lock that keeps a second copy away from the same data folder.
  void defineTrava(std::unique_ptr<QLockFile> trava);

 private:
  Servicos servicos_;
  std::unique_ptr<QSettings> configuracoes_;
  clsZuqDA dados_;
  std::unique_ptr<QLockFile> trava_;
};

// Begins a transaction and rolls it back on destruction unless confirmed.
class TransacaoGuarda {
 public:
  explicit TransacaoGuarda(ContextoSistema& ctx, bool exibeErro = true)
      : ctx_(ctx), exibe_(exibeErro), ativa_(ctx.iniciaTransacao(exibeErro)) {}
  ~TransacaoGuarda() {
    if (ativa_) ctx_.desfazTransacao(false);
  }
  TransacaoGuarda(const TransacaoGuarda&) = delete;
  TransacaoGuarda& operator=(const TransacaoGuarda&) = delete;
  bool ativa() const { return ativa_; }
  bool confirma() {
    if (!ativa_) return false;
    ativa_ = false;
    return ctx_.confirmaTransacao(exibe_);
  }

 private:
  ContextoSistema& ctx_;
  bool exibe_;
  bool ativa_;
};

}  // namespace zuq
