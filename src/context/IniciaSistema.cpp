#include "context/IniciaSistema.h"

#include "context/ContextoSistema.h"
#include "data/AtualizaBancoDados.h"
#include "services/Relogio.h"
#include "services/ServicoMensagens.h"
#include "util/ArquivoPrivado.h"
#include "util/CifraTexto.h"
#include "util/MotivoErro.h"
#include "util/NomePrograma.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <optional>

namespace zuq {

namespace {

// The database password, scrambled. Whoever uses another password names a
// file holding it in the "ArquivoSenhaBancoDados" setting instead.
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

namespace {

QString arquivoSenhaPadrao(const QSettings& configuracoes) {
  const QFileInfo arquivo(configuracoes.fileName());
#ifdef Q_OS_WIN
  if (configuracoes.format() == QSettings::NativeFormat)  // the registry
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation))
        .filePath(QStringLiteral("senha-banco"));
#endif
  return arquivo.absoluteDir().filePath(arquivo.completeBaseName() +
                                        QStringLiteral(".senha-banco"));
}

// A password found in the settings file (where earlier versions read it) is
// written into an owner-only file of its own and taken out of the settings;
// the settings then only name that file. Should the file not be written,
// the settings stay as they were and the password still serves this run.
void moveSenhaDaConfiguracao(QSettings& configuracoes, const QString& senha) {
  const QString destino = arquivoSenhaPadrao(configuracoes);
  QDir().mkpath(QFileInfo(destino).absolutePath());
  QSaveFile f(destino);
  const QByteArray texto = senha.toUtf8() + '\n';
  if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(PermissoesSoDono) ||
      f.write(texto) != texto.size() || !f.commit())
    return;
  configuracoes.setValue(QLatin1String(ChaveArquivoSenhaBanco), destino);
  configuracoes.remove(QLatin1String(ChaveSenhaBancoAntiga));
  configuracoes.sync();
}

std::optional<QString> leArquivoSenha(const QString& caminho, QString* erro) {
  const QString nome = QDir::toNativeSeparators(caminho);
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    *erro = QStringLiteral("Não foi possível ler a senha do banco de dados em ") + nome +
            QStringLiteral(" (") + f.errorString() + QStringLiteral(").");
    return std::nullopt;
  }
  // Readable by others: taken back to the owner, or refused when that is
  // not allowed (a file of another owner).
  if (!protegeArquivo(caminho)) {
    *erro = QStringLiteral("O arquivo da senha do banco de dados ") + nome +
            QStringLiteral(
                " pode ser lido por outros usuários. Deixe-o só para o dono (chmod "
                "600) ou use outro arquivo.");
    return std::nullopt;
  }
  QString senha = QString::fromUtf8(f.read(4096));
  const qsizetype fim = senha.indexOf(QLatin1Char('\n'));
  if (fim >= 0) senha.truncate(fim);
  if (senha.endsWith(QLatin1Char('\r'))) senha.chop(1);
  if (senha.isEmpty()) {
    *erro = QStringLiteral("O arquivo da senha do banco de dados ") + nome +
            QStringLiteral(" está vazio.");
    return std::nullopt;
  }
  return senha;
}

}  // namespace

QString senhaBancoDados(const ContextoSistema& ctx, QString* erro) {
  QSettings& configuracoes = ctx.configuracoes();
  const QString antiga = configuracoes.value(QLatin1String(ChaveSenhaBancoAntiga)).toString();
  if (!antiga.isEmpty()) {
    moveSenhaDaConfiguracao(configuracoes, antiga);
    if (configuracoes.contains(QLatin1String(ChaveSenhaBancoAntiga))) return antiga;
  }
  QString arquivo = configuracoes.value(QLatin1String(ChaveArquivoSenhaBanco)).toString();
  if (!arquivo.isEmpty()) {
    // A relative name is taken from the settings file's folder.
    if (QFileInfo(arquivo).isRelative() && configuracoes.format() == QSettings::IniFormat)
      arquivo = QFileInfo(configuracoes.fileName()).absoluteDir().filePath(arquivo);
    QString problema;
    const auto senha = leArquivoSenha(arquivo, &problema);
    if (!senha && erro) *erro = problema;
    return senha.value_or(QString());
  }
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
  // The data folder and the database are the owner's only (a folder or file
  // of an older version may have been readable by all).
  criaPastaPrivada(pastaDados);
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

  QString problemaSenha;
  ctx.sSenhaBanco = senhaBancoDados(ctx, &problemaSenha);
  if (!problemaSenha.isEmpty()) {
    ctx.mensagens().mensagem(problemaSenha, IconeMensagem::Critico, BotoesMensagem::Ok,
                             QStringLiteral("Sistema ZUQ"));
    return false;
  }
  ctx.sUsuarioBanco.clear();
  ctx.sCatalogoBanco.clear();
  ctx.sPathDados = QDir(pastaDados).absolutePath() + QLatin1Char('/');
  ctx.sPathBancoDados = ctx.sPathDados + QStringLiteral("SistemaZUQ.mdb");
  ctx.sPathComprovantes = ctx.sPathDados + QStringLiteral("Comprovante_zip");
  protegeArquivo(ctx.sPathBancoDados);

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
