// zuq-cli commands of the program update: the update itself without a
// window, and the publisher's tools to make a key pair, sign a package and
// check a signature.
#include "cli/Comandos.h"
#include "cli/ExecucaoCli.h"
#include "cli/SaidaCli.h"
#include "shell/AssinaturaPacote.h"
#include "shell/BaixaAtualizacao.h"
#include "shell/ConfiguracaoAtualizacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace zuq::cli {

namespace {

// Size cap for the secret key file in assinarPacote. A longer file is not read: leArquivo returns
// an empty array for it instead of its contents.
constexpr qint64 TamanhoMaximoArquivoChave = 1024;

// Used only for paths shown in messages and tables. On Windows, for example, "pacotes/a.zip" is
// shown as "pacotes\a.zip".
QString nativo(const QString& caminho) { return QDir::toNativeSeparators(caminho); }

// Two argument shapes are accepted: none, which installs into the zuq-cli executable's own folder,
// or exactly "--pasta PASTA". Anything else, such as "--pasta" alone or a bare path, is wrong
// usage.
int atualizarPrograma(const QStringList& args, ContextoCli& cli) {
  QString pasta = QCoreApplication::applicationDirPath();
  if (args.size() == 2 && args.first() == QLatin1String("--pasta"))
    pasta = args.at(1);
  else if (!args.isEmpty())
    return usoErrado(cli);
  // The folder is checked before the system context is opened, so a mistyped path is refused
  // without touching the database or the network.
  if (!QFileInfo(pasta).isDir())
    return recusa(cli, QStringLiteral("A pasta ") + nativo(pasta) + QStringLiteral(" não existe."));
  return comContexto(cli, [&](ContextoSistema& ctx) {
    BaixaAtualizacao atualizacao(ctx, pasta);
    SaidaTabela tabela(cli.saida);
    tabela.cabecalho({QStringLiteral("Mensagem")});
    // Each progress line the update reports becomes one table row. The output is flushed at once
    // so the user sees progress while the download runs. Empty lines are skipped, and the handler
    // ignores the second argument.
    atualizacao.aoAdicionarLinha = [&](const QString& linha, const QString&) {
      if (linha.isEmpty()) return;
      tabela.linha({linha});
      cli.saida.flush();
    };
    // BaixaAtualizacao works asynchronously: inicia only starts it. This local event loop keeps
    // the command waiting, while still processing events, until aoTerminar quits it.
    QEventLoop laco;
    atualizacao.aoTerminar = [&](const BaixaAtualizacao::Resultado&) { laco.quit(); };
    atualizacao.inicia();
    laco.exec();
    // Status 0 only when the result reports the program as updated. Otherwise the refusal shows
    // the result's error message, or the last progress line when that message is empty.
    const auto& r = atualizacao.resultado();
    if (r.atualizado()) return 0;
    return recusa(cli,
                  r.mensagemErro.isEmpty() ? atualizacao.linhas().constLast() : r.mensagemErro);
  });
}

// Writes the whole text to a new file with the given permissions. It returns false, with the
// reason in *erro, when opening fails (including because the file already exists), when fewer
// bytes are written than given, or when the flush fails.
bool gravaTexto(const QString& caminho, const QByteArray& texto, QFileDevice::Permissions modo,
                QString* erro) {
  QFile f(caminho);
  // NewOnly: a key never replaces another; the mode is set as the file is
  // made, so the secret is never readable by others.
  if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly, modo) || f.write(texto) != texto.size() ||
      !f.flush()) {
    *erro = f.errorString();
    f.close();
    return false;
  }
  // On success the QFile closes itself when it goes out of scope.
  return true;
}

// Takes exactly one non-empty PREFIXO. For example, "pub/zuq" gives pub/zuq.chave and pub/zuq.pub.
// Both names are checked before any key is generated, so an existing pair is refused with a clear
// message rather than by a failed open.
int gerarChaves(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 1 || args.first().isEmpty()) return usoErrado(cli);
  const QString secreta = args.first() + QStringLiteral(".chave");
  const QString publica = args.first() + QStringLiteral(".pub");
  for (const QString& f : {secreta, publica}) {
    if (QFileInfo::exists(f))
      return recusa(cli, QStringLiteral("O arquivo ") + nativo(f) +
                             QStringLiteral(" já existe; escolha outro prefixo."));
  }
  const ParChavesAssinatura par = AssinaturaPacote::geraParChaves();
  // An empty public key is taken as a failed generation; nothing has been written at this point.
  if (par.publica.isEmpty())
    return recusa(cli, QStringLiteral("Não foi possível gerar as chaves."));
  QString erro;
  const auto dono = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  // The secret seed is written as hex plus a newline, readable and writable by the owner only.
  if (!gravaTexto(secreta, par.semente.toHex() + '\n', dono, &erro))
    return recusa(cli, QStringLiteral("Não foi possível gravar ") + nativo(secreta) +
                           QStringLiteral(": ") + erro);
  // The public key gets the owner's permissions plus read access for group and others.
  if (!gravaTexto(publica, par.publica.toHex() + '\n',
                  dono | QFileDevice::ReadGroup | QFileDevice::ReadOther, &erro)) {
    // If the public file fails, the secret just written is deleted. This avoids leaving an
    // unpaired secret, and lets the same prefix be retried without hitting the "already exists"
    // refusal.
    QFile::remove(secreta);
    return recusa(cli, QStringLiteral("Não foi possível gravar ") + nativo(publica) +
                           QStringLiteral(": ") + erro);
  }
  SaidaTabela t(cli.saida);
  t.cabecalho({QStringLiteral("Secreta"), QStringLiteral("Publica"), QStringLiteral("Chave")});
  // The key's hex form is shown alongside both paths so the publisher can copy it into the
  // configuration.
  t.linha({nativo(secreta), nativo(publica), AssinaturaPacote::hexDaChave(par.publica)});
  return 0;
}

// The whole file; nullopt (with the reason on the error stream) when it
// cannot be read.
std::optional<QByteArray> leArquivo(ContextoCli& cli, const QString& caminho,
                                    qint64 tamanhoMaximo = -1) {
  QFile f(caminho);
  // recusa writes the reason here, and its status is dropped. Callers see nullopt and return 1
  // themselves.
  if (!f.open(QIODevice::ReadOnly)) {
    recusa(cli, QStringLiteral("Não foi possível ler ") + nativo(caminho) + QStringLiteral(": ") +
                    f.errorString());
    return std::nullopt;
  }
  // A negative tamanhoMaximo means no cap. Over the cap, the result is an empty array with no
  // message, not nullopt. For example, with a cap of 1024, a 2000-byte file yields an empty array.
  if (tamanhoMaximo >= 0 && f.size() > tamanhoMaximo) return QByteArray();
  return f.readAll();
}

// Expects the secret key file, then the package. The key is parsed before the package is read, so
// a bad key is refused without loading a large package.
int assinarPacote(const QStringList& args, ContextoCli& cli) {
  if (args.size() != 2) return usoErrado(cli);
  const auto textoChave = leArquivo(cli, args.at(0), TamanhoMaximoArquivoChave);
  if (!textoChave) return 1;
  // The key file's bytes are taken as Latin-1 text and parsed as hex.
  const auto semente = AssinaturaPacote::chaveDeHex(QString::fromLatin1(*textoChave));
  if (!semente)
    return recusa(cli, QStringLiteral("O arquivo ") + nativo(args.at(0)) +
                           QStringLiteral(" não contém uma chave secreta (64 dígitos "
                                          "hexadecimais)."));
  // The package is read whole, with no size cap.
  const auto dados = leArquivo(cli, args.at(1));
  if (!dados) return 1;
  const QByteArray assinatura = AssinaturaPacote::assina(*semente, *dados);
  // The signature is always written next to the package: a.zip gives a.zip.sig.
  const QString destino = args.at(1) + QStringLiteral(".sig");
  // QSaveFile writes to a temporary file and replaces the destination only at commit. A failed
  // write therefore leaves any earlier .sig untouched.
  QSaveFile f(destino);
  if (assinatura.isEmpty() || !f.open(QIODevice::WriteOnly) ||
      f.write(assinatura) != assinatura.size() || !f.commit())
    return recusa(cli, QStringLiteral("Não foi possível gravar ") + nativo(destino) +
                           QStringLiteral(": ") + f.errorString());
  SaidaTabela t(cli.saida);
  t.cabecalho({QStringLiteral("Assinatura")});
  t.linha({nativo(destino)});
  return 0;
}

// Expects the package, optionally followed by a hex public key. With no key, the one in the
// configuration file is used.
int verificarPacote(const QStringList& args, ContextoCli& cli) {
  if (args.isEmpty() || args.size() > 2) return usoErrado(cli);
  QByteArray chave;
  if (args.size() == 2) {
    // A key given on the command line takes precedence over the configured one and is checked
    // before anything else is read.
    const auto lida = AssinaturaPacote::chaveDeHex(args.at(1));
    if (!lida)
      return recusa(cli, QStringLiteral("Chave pública inválida: são 64 dígitos hexadecimais."));
    chave = *lida;
  } else {
    const auto configuracoes = ContextoSistema::criaConfiguracoes(cli.arquivoConfig);
    QString problema;
    // When no usable key is configured, the reason filled into problema is what the user sees.
    const auto configurada =
        ConfiguracaoAtualizacao::chavePublicaConfigurada(*configuracoes, &problema);
    if (!configurada) return recusa(cli, problema);
    chave = *configurada;
  }
  // The .sig file's existence is checked before the package is read, so a missing signature is
  // refused without loading the package.
  const QString arquivoAssinatura = args.at(0) + QStringLiteral(".sig");
  if (!QFileInfo::exists(arquivoAssinatura))
    return recusa(cli, QStringLiteral("O arquivo ") + nativo(arquivoAssinatura) +
                           QStringLiteral(" não existe."));
  const auto dados = leArquivo(cli, args.at(0));
  if (!dados) return 1;
  // The signature read is capped at the signature size. A longer file reaches verifica as an empty
  // array.
  const auto assinatura = leArquivo(cli, arquivoAssinatura, AssinaturaPacote::TamanhoAssinatura);
  if (!assinatura) return 1;
  if (!AssinaturaPacote::verifica(chave, *dados, *assinatura))
    return recusa(cli, QStringLiteral("Assinatura inválida."));
  SaidaTabela t(cli.saida);
  t.cabecalho({QStringLiteral("Resultado")});
  t.linha({QStringLiteral("Assinatura válida")});
  return 0;
}

}  // namespace

// Each entry holds the command name, its usage text, its help text and the handler that runs it.
QList<DefinicaoComando> comandosAtualizacao() {
  return {
      {QStringLiteral("atualizar-programa"), QStringLiteral("[--pasta PASTA]"),
       QStringLiteral("Baixa a versão publicada, confere a assinatura e instala o programa na "
                      "pasta (a do zuq-cli se não informada) quando for mais nova."),
       atualizarPrograma},
      {QStringLiteral("gerar-chaves"), QStringLiteral("PREFIXO"),
       QStringLiteral("Gera o par de chaves de quem publica: PREFIXO.chave (secreta) e "
                      "PREFIXO.pub."),
       gerarChaves},
      {QStringLiteral("assinar-pacote"), QStringLiteral("PREFIXO.chave ARQUIVO.zip"),
       QStringLiteral("Assina o pacote de atualização: grava ARQUIVO.zip.sig."), assinarPacote},
      {QStringLiteral("verificar-pacote"), QStringLiteral("ARQUIVO.zip [CHAVE_HEX]"),
       QStringLiteral("Confere ARQUIVO.zip.sig com a chave informada ou a configurada."),
       verificarPacote},
  };
}

}  // namespace zuq::cli
