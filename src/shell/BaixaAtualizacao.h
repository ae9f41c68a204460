#pragma once
// The program update: fetches the package named by the setting
// "EnderecoAtualizacao" and its signature, checks the signature against the
// publisher's key, extracts the package into a private temporary folder,
// compares the versions and, when the package is newer, puts the new
// program in place beside the running one (InstalacaoExecutaveis). The
// download is asynchronous: the caller's event loop keeps running and
// aoTerminar is called at the end (always later than inicia() returns).
//
// Every step adds a line; the message window shows texto(), newest line on
// top, and the command line prints linhas(), oldest first. A check that got
// a verified package (newer or not) moves the date of the last check to
// today; a failure leaves it.
#include "util/VersaoArquivo.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryDir;
class QTimer;

namespace zuq {

class ContextoSistema;

class BaixaAtualizacao : public QObject {
  Q_OBJECT

 public:
  enum class Situacao {
    EmAndamento,
    Instalada,            // a newer program was put in place
    JaAtualizada,         // the package is not newer than the program
    VersaoNovaNoSistema,  // newer, but the folder is the package manager's or read-only
    ServidorSemArquivo,   // the server answered, but not with the file
    Recusada,             // no address or key, or a package without a valid signature
    Erro,                 // transfer failed or timed out, broken package, install failed
    Cancelada,
  };
  struct Resultado {
    Situacao situacao = Situacao::EmAndamento;
    // The text of the critical message box the person must see (the
    // failure, "Não foi possível atualizar. Baixe a versão no site ...");
    // empty when the lines say everything.
    QString mensagemErro;
    std::optional<BlocoVersao> versaoPacote;
    // True when a newer executable was installed (BaixaAtualizacao's own
    // answer).
    bool instalada() const { return situacao == Situacao::Instalada; }
    // Installed or already current.
    bool atualizado() const {
      return situacao == Situacao::Instalada || situacao == Situacao::JaAtualizada;
    }
  };

  // pastaPrograma: the folder whose executables are compared and replaced.
  BaixaAtualizacao(ContextoSistema& ctx, QString pastaPrograma, QObject* pai = nullptr);
  ~BaixaAtualizacao() override;

  // Each new line (an empty one for a blank line) and the whole text as the
  // message window shows it.
  std::function<void(const QString& linha, const QString& texto)> aoAdicionarLinha;
  std::function<void(const Resultado& resultado)> aoTerminar;

  // Whether new executables may be written into the folder; by default, a
  // folder that is not the system's (programaInstaladoNoSistema) and can be
  // written. Tests replace it.
  std::function<bool(const QString& pasta)> pastaAtualizavel;
  // Runs right before the new executables take their names; false makes
  // the installation fail there (tests).
  std::function<bool()> antesDeTrocar;

  // The limit of the whole transfer (60 s) and the pace of "Aguardando
  // conexão ..." lines (1 s).
  void defineTempos(int limiteMs, int intervaloAguardaMs);

  void inicia();
  // Stops the transfer; nothing is changed and the result is Cancelada.
  void cancela();

  bool emAndamento() const { return resultado_.situacao == Situacao::EmAndamento && iniciada_; }
  const Resultado& resultado() const { return resultado_; }
  const QStringList& linhas() const { return linhas_; }  // oldest first
  QString texto() const;                                 // newest on top

  // The executables of a program folder: the program ("VuvovizeZUQ.exe" in
  // the Windows build) and the command line.
  static QString nomePrograma();
  static QString nomeCli();
  // The largest package accepted.
  static constexpr qint64 TamanhoMaximoPacote = qint64(256) << 20;

 private:
  QNetworkReply* pede(const QUrl& endereco, qint64 tamanhoMaximo);
  void transferenciaTerminou();
  void processaPacote();
  void adiciona(const QString& linha);
  void termina(Situacao situacao, const QString& mensagemErro = QString());
  // A failure after a blank line, with the critical box "Não foi possível
  // atualizar. Baixe a versão no site ..." and the reason.
  void falha(Situacao situacao, const QString& motivo);
  void gravaDataVerificacao();

  ContextoSistema& ctx_;
  QString pasta_;
  QUrl endereco_;
  QString enderecoMostrado_;
  QByteArray chavePublica_;
  QNetworkAccessManager* rede_ = nullptr;
  QPointer<QNetworkReply> pacote_;
  QPointer<QNetworkReply> assinatura_;
  QTimer* limite_;
  QTimer* aguarda_;
  std::unique_ptr<QTemporaryDir> temporaria_;
  QStringList linhas_;
  Resultado resultado_;
  int limiteMs_ = 60000;
  bool iniciada_ = false;
  bool processando_ = false;
  bool cancelamentoPedido_ = false;
  bool grandeDemais_ = false;
};

}  // namespace zuq
