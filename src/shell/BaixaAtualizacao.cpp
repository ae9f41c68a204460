/*
 * Checks for, downloads and stages a program update. inicia reads the update settings, starts
 * parallel GET requests for the package and its signature, and arms a timeout and a once-a-second
 * waiting line. When both replies finish, processaPacote verifies the signature, extracts the zip
 * into a private temporary folder, compares versions and hands the new executables to
 * InstalacaoExecutaveis. Each ending goes through termina, which stops the timers, aborts the
 * replies, drops the temporary folder and reports the Resultado through aoTerminar on a later
 * event-loop turn.
 */
#include "shell/BaixaAtualizacao.h"

#include "context/ContextoSistema.h"
#include "context/IniciaSistema.h"
#include "data/TransacaoGuarda.h"
#include "services/Relogio.h"
#include "shell/AssinaturaPacote.h"
#include "shell/ConfiguracaoAtualizacao.h"
#include "shell/InstalacaoExecutaveis.h"
#include "util/Compactacao.h"
#include "zuqversao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>

namespace zuq {

namespace {

// The size cap for the signature download; a reply larger than this is aborted.
constexpr qint64 TamanhoMaximoAssinatura = 4096;

// Tests whether the folder can be written by creating a real temporary file in it; the file is
// removed when the QTemporaryFile goes out of scope.
bool pastaGravavel(const QString& pasta) {
  QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral(".zuq-teste-XXXXXX")));
  return teste.open();
}

QString versaoCurta(const BlocoVersao& v) {
  return QStringLiteral("%1.%2.%3").arg(v.maior).arg(v.menor).arg(v.revisao);
}

// The failures a person meets most, in Portuguese whatever translation is
// loaded; the rest in Qt's words.
QString descricaoErroRede(const QNetworkReply& r) {
  switch (r.error()) {
    case QNetworkReply::ConnectionRefusedError:
      return QStringLiteral("O servidor recusou a conexão.");
    case QNetworkReply::RemoteHostClosedError:
      return QStringLiteral("O servidor encerrou a conexão antes do fim da transferência.");
    case QNetworkReply::HostNotFoundError:
      return QStringLiteral("Servidor não encontrado: ") + r.url().host() + QLatin1Char('.');
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
      return QStringLiteral("O servidor não respondeu.");
    case QNetworkReply::SslHandshakeFailedError:
      return QStringLiteral("Não foi possível estabelecer a conexão segura (") + r.errorString() +
             QStringLiteral(").");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
      return QStringLiteral("Sem conexão com a rede.");
    default:
      return r.errorString();
  }
}

// A missing or zero-byte file counts as absent, so a package with an empty program is refused.
bool arquivoComDados(const QString& caminho) {
  const QFileInfo f(caminho);
  return f.isFile() && f.size() > 0;
}

}  // namespace

BaixaAtualizacao::BaixaAtualizacao(ContextoSistema& ctx, QString pastaPrograma, QObject* pai)
    : QObject(pai),
      ctx_(ctx),
      pasta_(QDir(pastaPrograma).absolutePath()),
      limite_(new QTimer(this)),
      aguarda_(new QTimer(this)) {
  // The limit timer fires once for the whole transfer; the waiting timer repeats until termina
  // stops it.
  limite_->setSingleShot(true);
  limite_->setInterval(limiteMs_);
  aguarda_->setInterval(1000);
  connect(limite_, &QTimer::timeout, this, [this] {
    falha(
        Situacao::Erro,
        QStringLiteral("O servidor não respondeu em %1 segundos.").arg(qMax(1, limiteMs_ / 1000)));
  });
  // At most one line a second, however long the wait.
  connect(aguarda_, &QTimer::timeout, this,
          [this] { adiciona(QStringLiteral("Aguardando conexão ...")); });
  // The default test for installing in place: the program is not a system-installed one and this
  // account can write to the folder. If the function is emptied, processaPacote treats the folder
  // as not updatable.
  pastaAtualizavel = [](const QString& pasta) {
    return !programaInstaladoNoSistema(pasta) && pastaGravavel(pasta);
  };
}

BaixaAtualizacao::~BaixaAtualizacao() {
  // Each reply is disconnected before its abort, so its finished signal cannot call back into an
  // object that is being destroyed.
  for (QNetworkReply* r : {pacote_.data(), assinatura_.data()}) {
    if (!r) continue;
    r->disconnect(this);
    r->abort();
  }
}

QString BaixaAtualizacao::nomePrograma() {
#ifdef Q_OS_WIN
  return QStringLiteral("VuvovizeZUQ.exe");
#else
  return QStringLiteral("zuq");
#endif
}

QString BaixaAtualizacao::nomeCli() {
#ifdef Q_OS_WIN
  return QStringLiteral("zuq-cli.exe");
#else
  return QStringLiteral("zuq-cli");
#endif
}

void BaixaAtualizacao::defineTempos(int limiteMs, int intervaloAguardaMs) {
  limiteMs_ = limiteMs;
  limite_->setInterval(limiteMs);
  aguarda_->setInterval(intervaloAguardaMs);
}

QString BaixaAtualizacao::texto() const {
  QStringList invertidas;
  invertidas.reserve(linhas_.size());
  // Lines are shown newest first: after "a" and then "b", the text is "b\na".
  for (auto it = linhas_.crbegin(); it != linhas_.crend(); ++it) invertidas << *it;
  return invertidas.join(QLatin1Char('\n'));
}

void BaixaAtualizacao::adiciona(const QString& linha) {
  linhas_ << linha;
  if (aoAdicionarLinha) aoAdicionarLinha(linha, texto());
}

void BaixaAtualizacao::inicia() {
  // A call made while a run is in progress is ignored; otherwise all per-run state is reset before
  // the settings are read.
  if (emAndamento()) return;
  iniciada_ = true;
  resultado_ = Resultado{};
  linhas_.clear();
  cancelamentoPedido_ = false;
  grandeDemais_ = false;

  const auto config = ConfiguracaoAtualizacao::le(ctx_.configuracoes());
  endereco_ = config.endereco;
  enderecoMostrado_ = config.enderecoMostrado();
  chavePublica_ = config.chavePublica;
  // Unusable settings end the run at once as Recusada, without touching the network.
  if (!config.utilizavel()) {
    adiciona(config.problema);
    // Without an address there is no site to send the person to.
    termina(Situacao::Recusada,
            config.endereco.isValid()
                ? QStringLiteral("Não foi possível atualizar. Baixe a versão no site ") +
                      enderecoMostrado_ + QLatin1Char('\n') + config.problema
                : config.problema);
    return;
  }

  adiciona(QStringLiteral("Conectando... (") + enderecoMostrado_ + QLatin1Char(')'));
  // The network manager is created on first use and reused by later runs.
  if (!rede_) rede_ = new QNetworkAccessManager(this);
  // Both downloads start together, and each carries its own size cap.
  pacote_ = pede(endereco_, TamanhoMaximoPacote);
  assinatura_ = pede(config.enderecoAssinatura(), TamanhoMaximoAssinatura);
  limite_->start();
  aguarda_->start();
}

QNetworkReply* BaixaAtualizacao::pede(const QUrl& endereco, qint64 tamanhoMaximo) {
  QNetworkRequest pedido(endereco);
  pedido.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  pedido.setHeader(QNetworkRequest::UserAgentHeader, QByteArrayLiteral("zuq/" ZUQ_VERSAO_TEXTO));
  QNetworkReply* resposta = rede_->get(pedido);
  // A server that sends more than a package can hold is cut off as soon as
  // it says so or does so.
  connect(resposta, &QNetworkReply::downloadProgress, this,
          [this, resposta, tamanhoMaximo](qint64 recebidos, qint64 total) {
            // Either the announced total or the bytes received so far can trip the cap. Only an
            // oversized package sets grandeDemais_; an oversized signature just fails its own
            // download.
            if (recebidos > tamanhoMaximo || total > tamanhoMaximo) {
              if (resposta == pacote_) grandeDemais_ = true;
              resposta->abort();
            }
          });
  connect(resposta, &QNetworkReply::finished, this, &BaixaAtualizacao::transferenciaTerminou);
  return resposta;
}

void BaixaAtualizacao::transferenciaTerminou() {
  // finished arrives once for each reply. The work waits until both replies are done, and a null
  // reply counts as done.
  if (!emAndamento()) return;
  if (pacote_ && !pacote_->isFinished()) return;
  if (assinatura_ && !assinatura_->isFinished()) return;
  limite_->stop();
  aguarda_->stop();
  // processando_ marks the span in which cancela only sets a flag instead of tearing down the run
  // under processaPacote.
  processando_ = true;
  processaPacote();
  processando_ = false;
}

void BaixaAtualizacao::processaPacote() {
  QNetworkReply& pacote = *pacote_;
  const QVariant status = pacote.attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // Checked first, because the abort leaves a cancelled-operation error that would otherwise read
  // as "no answer".
  if (grandeDemais_)
    return falha(Situacao::Recusada,
                 QStringLiteral("Pacote de atualização grande demais. Nada foi alterado."));
  // The server answered, but not with the file (a missing page, a refusal).
  if (status.isValid() && status.toInt() != 200) {
    adiciona(QString());
    adiciona(
        QStringLiteral("Não foi possível atualizar o sistema. Verifique a conexão da internet !"));
    return termina(Situacao::ServidorSemArquivo);
  }
  if (pacote.error() != QNetworkReply::NoError)
    return falha(Situacao::Erro, descricaoErroRede(pacote));

  const QByteArray dados = pacote.readAll();
  QByteArray assinatura;
  // A missing, failed or non-200 signature leaves the array empty, and verifica then rejects it by
  // its size.
  if (assinatura_ && assinatura_->error() == QNetworkReply::NoError &&
      assinatura_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 200)
    assinatura = assinatura_->readAll();
  pacote_->deleteLater();
  if (assinatura_) assinatura_->deleteLater();

  adiciona(QStringLiteral("Fazendo download ..."));
  // Nothing of the package is looked at before its signature is good.
  if (!AssinaturaPacote::verifica(chavePublica_, dados, assinatura))
    return falha(Situacao::Recusada,
                 QStringLiteral("Pacote de atualização sem assinatura válida. Nada foi alterado."));

  // A folder of our own, which no other account can plant files in.
  temporaria_ = std::make_unique<QTemporaryDir>(
      QDir(QDir::tempPath()).filePath(QStringLiteral("zuq-atualizacao-XXXXXX")));
  // The folder comes from a unique pattern under the system temp path; if it cannot be created,
  // the run ends as Erro with Qt's reason.
  if (!temporaria_->isValid())
    return falha(Situacao::Erro, QStringLiteral("Não foi possível criar a pasta temporária: ") +
                                     temporaria_->errorString());
  const QString arquivoZip = temporaria_->filePath(QStringLiteral("zuqDownloadNovaVersao.zip"));
  {
    QSaveFile f(arquivoZip);
    // QSaveFile writes to a side file and renames it only on commit, so a short write leaves no
    // partial zip behind.
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
      return falha(Situacao::Erro, QStringLiteral("Não foi possível gravar ") +
                                       QDir::toNativeSeparators(arquivoZip) + QStringLiteral(": ") +
                                       f.errorString());
  }

  adiciona(QStringLiteral("Descompactando arquivo ..."));
  const QString extraida = temporaria_->filePath(QStringLiteral("pacote"));
  QString erroZip;
  const bool extraiu = DescompactaArquivo(arquivoZip, extraida, nullptr, &erroZip);
  // The extraction lets events run between entries: a cancel may have come.
  if (cancelamentoPedido_) return termina(Situacao::Cancelada);
  // An extraction failure ends as Erro, not Recusada, and carries the extractor's message.
  if (!extraiu)
    return falha(Situacao::Erro, QStringLiteral("Pacote de atualização inválido: ") + erroZip);

  adiciona(QStringLiteral("Comparando versão ..."));
  const QString novoPrograma = QDir(extraida).filePath(nomePrograma());
  // The package must hold the main executable, under its platform name, at its top level.
  if (!arquivoComDados(novoPrograma))
    return falha(Situacao::Recusada,
                 QStringLiteral("Pacote de atualização inválido: não contém o programa."));
  adiciona(QStringLiteral("Versão atual: ") + versaoCurta(VersaoPropria()));
  const auto versaoNova = VersaoArquivo(novoPrograma);
  if (!versaoNova)
    return falha(Situacao::Recusada,
                 QStringLiteral("Pacote de atualização inválido: o programa não tem versão."));
  resultado_.versaoPacote = versaoNova;
  const QString programa = QDir(pasta_).filePath(nomePrograma());
  // A folder without the program (or with one of no version) takes any.
  const BlocoVersao versaoPasta = VersaoArquivo(programa).value_or(BlocoVersao{});
  // Only a comparison result of 1 goes on to install. Any other result records the check date and
  // ends as JaAtualizada.
  if (ComparaVersao(*versaoNova, versaoPasta) != 1) {
    adiciona(QString());
    adiciona(QStringLiteral("O sistema já está com a versão atualizada !"));
    gravaDataVerificacao();
    return termina(Situacao::JaAtualizada);
  }
  // For a system install, or a folder this account cannot write to, the check is recorded and
  // installing is left to the system's package manager.
  if (!pastaAtualizavel || !pastaAtualizavel(pasta_)) {
    adiciona(QString());
    adiciona(QStringLiteral("Há uma versão nova (") + versaoCurta(*versaoNova) +
             QStringLiteral("). Atualize pelo gerenciador de pacotes do sistema."));
    gravaDataVerificacao();
    return termina(Situacao::VersaoNovaNoSistema);
  }

  adiciona(QStringLiteral("Copiando backup da versão anterior ... "));
  InstalacaoExecutaveis instalacao(pasta_);
  // The main program is staged first. The command-line tool is staged only when the package
  // carries a non-empty copy. Any staging error stops the run before confirma runs.
  bool preparado = instalacao.prepara(novoPrograma, nomePrograma());
  const QString novaCli = QDir(extraida).filePath(nomeCli());
  if (preparado && arquivoComDados(novaCli)) preparado = instalacao.prepara(novaCli, nomeCli());
  if (!preparado) return falha(Situacao::Erro, instalacao.erro());
  if (QFileInfo::exists(programa))
    adiciona(QStringLiteral("Copiando para ") + QDir::toNativeSeparators(programa));
  adiciona(QStringLiteral("Atualizando ") + QDir::toNativeSeparators(programa));
  // This is the last point where a pending cancel is honoured before confirma.
  if (cancelamentoPedido_) return termina(Situacao::Cancelada);
  // A 14-digit yyyyMMddHHmmss stamp from the context's clock is handed to confirma together with
  // the antesDeTrocar hook.
  const QString carimbo = ctx_.relogio().agora().toString(QStringLiteral("yyyyMMddHHmmss"));
  if (!instalacao.confirma(carimbo, antesDeTrocar)) return falha(Situacao::Erro, instalacao.erro());
  adiciona(QString());
  adiciona(QStringLiteral(
      "Versão atualizada com sucesso! Será atualizado na próxima vez que entrar no sistema."));
  gravaDataVerificacao();
  termina(Situacao::Instalada);
}

void BaixaAtualizacao::gravaDataVerificacao() {
  // The date is a bound value: written as text it would be read month first.
  const QDate hoje = ctx_.relogio().hoje();
  // The update runs inside a guard transaction. The date in memory changes only when both the
  // update and the commit succeed.
  TransacaoGuarda transacao(ctx_);
  if (ctx_.executa(QStringLiteral("Update systbVersaoDB set DtHrUltAtualizacao = ?"), {hoje}, true)
          .ok() &&
      transacao.confirma())
    ctx_.dtUltimaAtualizacao = hoje;
}

// Each failure adds a blank line and the reason. The final message always points to the site and
// puts the reason after it.
void BaixaAtualizacao::falha(Situacao situacao, const QString& motivo) {
  adiciona(QString());
  adiciona(motivo);
  termina(situacao, QStringLiteral("Não foi possível atualizar. Baixe a versão no site ") +
                        enderecoMostrado_ + QLatin1Char('\n') + motivo);
}

void BaixaAtualizacao::cancela() {
  // While processaPacote is running, ending the run at once would free the temporary folder it is
  // still using, so only a flag is set.
  if (!emAndamento()) return;
  // In the middle of the package's steps the cancel is taken at the next
  // safe point; during the transfer at once.
  if (processando_) {
    cancelamentoPedido_ = true;
    return;
  }
  termina(Situacao::Cancelada);
}

void BaixaAtualizacao::termina(Situacao situacao, const QString& mensagemErro) {
  // The cleanup shared by every ending: the timers stop, and both replies are disconnected before
  // they are aborted, so they cannot re-enter transferenciaTerminou.
  limite_->stop();
  aguarda_->stop();
  for (QNetworkReply* r : {pacote_.data(), assinatura_.data()}) {
    if (!r) continue;
    r->disconnect(this);
    r->abort();
    r->deleteLater();
  }
  // Dropping the QTemporaryDir removes the downloaded zip and the extracted files.
  temporaria_.reset();
  resultado_.situacao = situacao;
  resultado_.mensagemErro = mensagemErro;
  // Always after inicia() has returned, so that the caller can wait for it.
  QTimer::singleShot(0, this, [this] {
    if (aoTerminar) aoTerminar(resultado_);
  });
}

}  // namespace zuq
