#include "context/IniciaSistema.h"

#include "context/ContextoSistema.h"
#include "data/AtualizaBancoDados.h"
#include "services/Relogio.h"
#include "services/ServicoMensagens.h"
#include "util/CifraTexto.h"
#include "util/MotivoErro.h"
#include "util/NomePrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <system_error>

namespace zuq {

namespace {

// The database password, scrambled. Whoever changes the password of existing
// files changes the "SenhaBancoDados" setting instead.
constexpr char SenhaBancoEmbaralhada[] = "Zq~7>l*myJvxGa|zhJh";

QString argumento(const QStringList& args, const QString& nome) {
  const qsizetype i = args.indexOf(nome);
  return i >= 0 && i + 1 < args.size() ? args.at(i + 1) : QString();
}

bool pastaGravavel(const QString& pasta) {
  if (!QDir().mkpath(pasta)) return false;
  QTemporaryFile teste(QDir(pasta).filePath(QStringLiteral("teste-XXXXXX")));
  return teste.open();
}

}  // namespace

bool programaInstaladoNoSistema(const QString& pastaPrograma) {
  return QFileInfo::exists(
      QDir(pastaPrograma)
          .filePath(QStringLiteral("../share/applications/divavod-eruroder.desktop")));
}

QString resolvePastaDados(const QStringList& argumentos, const QString& pastaPrograma) {
  QString pasta = argumento(argumentos, QStringLiteral("--dados"));
  if (pasta.isEmpty()) pasta = qEnvironmentVariable("ZUQ_DADOS");
  if (pasta.isEmpty()) {
    const QString aoLado = QDir(pastaPrograma).filePath(QStringLiteral("dados"));
    pasta = !programaInstaladoNoSistema(pastaPrograma) && pastaGravavel(aoLado)
                ? aoLado
                : QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                      .filePath(organizacaoPrograma() + QLatin1Char('/') + tituloPrograma() +
                                QStringLiteral("/dados"));
  }
  return QDir::cleanPath(QFileInfo(pasta).absoluteFilePath());
}

QString resolveArquivoConfig(const QStringList& argumentos) {
  QString arquivo = argumento(argumentos, QStringLiteral("--config"));
  if (arquivo.isEmpty()) arquivo = qEnvironmentVariable("ZUQ_CONFIG");
  return arquivo;
}

QString senhaBancoDados(const ContextoSistema& ctx) {
  const QString configurada =
      ctx.configuracoes().value(QStringLiteral("SenhaBancoDados")).toString();
  if (!configurada.isEmpty()) return configurada;
  return zuqCriptografa(1, QString::fromLatin1(SenhaBancoEmbaralhada), QString(),
                        ctx.servicos().mensagens);
}

bool IniciaSistema(ContextoSistema& ctx, const QString& pastaDados, bool gravaCarimboLogon) {
  // The data folder must exist and take files.
  std::error_code falhaPasta;
  std::filesystem::create_directories(QFile::encodeName(pastaDados).toStdString(), falhaPasta);
  if (falhaPasta) {
    ctx.mensagens().mensagem(QStringLiteral("A pasta de dados não pode ser criada:\n") +
                                 QDir::toNativeSeparators(pastaDados) + QStringLiteral("\n(") +
                                 motivoDoSistema(falhaPasta.value()) + QLatin1Char(')'),
                             IconeMensagem::Critico, BotoesMensagem::Ok,
                             QStringLiteral("Sistema ZUQ"));
    return false;
  }
  // One running copy per data folder; the lock of a crashed run is cleared.
  auto trava =
      std::make_unique<QLockFile>(QDir(pastaDados).filePath(QStringLiteral("SistemaZUQ.lock")));
  trava->setStaleLockTime(0);
  if (!trava->tryLock(0)) {
    const QString texto =
        trava->error() == QLockFile::LockFailedError
            ? QStringLiteral("Já está aberto.")
            : QStringLiteral("A pasta de dados não pode ser gravada:\n") +
                  QDir::toNativeSeparators(pastaDados) + QStringLiteral("\n(") +
                  (trava->error() == QLockFile::PermissionError
                       ? motivoDoSistema(EACCES)
                       : QStringLiteral("o arquivo de trava não pôde ser criado")) +
                  QStringLiteral(")\n\nVerifique as permissões da pasta.");
    ctx.mensagens().mensagem(texto, IconeMensagem::Critico, BotoesMensagem::Ok,
                             QStringLiteral("Sistema ZUQ"));
    return false;
  }
  ctx.defineTrava(std::move(trava));

  ctx.sSenhaBanco = senhaBancoDados(ctx);
  ctx.sUsuarioBanco.clear();
  ctx.sCatalogoBanco.clear();
  ctx.sPathDados = QDir(pastaDados).absolutePath() + QLatin1Char('/');
  ctx.sPathBancoDados = ctx.sPathDados + QStringLiteral("SistemaZUQ.mdb");
  ctx.sPathComprovantes = ctx.sPathDados + QStringLiteral("Comprovante_zip");

  AtualizaBancoDados atualizacao(ctx);
  if (!atualizacao.executa()) return false;

  ctx.resetaUsuario();
  ctx.bLoginConfirmado = false;
  // A new logon stamp makes every stamp saved by an earlier run stale.
  if (gravaCarimboLogon)
    ctx.gravaValorDoUsuario(QStringLiteral("SenhaSalvaLogon"),
                            ctx.relogio().hoje().toString(QStringLiteral("dd/MM/yyyy")));

  if (auto rs =
          ctx.consulta(QStringLiteral(" SELECT DtHrUltAtualizacao FROM systbVersaoDB"), {}, false);
      rs && !rs->Fim()) {
    const QVariant v = rs->campo(QStringLiteral("DtHrUltAtualizacao"));
    ctx.dtUltimaAtualizacao = v.isNull() ? QDate(1974, 10, 7) : v.toDateTime().date();
  }
  return true;
}

}  // namespace zuq
