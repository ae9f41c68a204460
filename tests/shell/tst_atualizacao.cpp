// The program update against a local HTTP server: which packages are
// installed, which are refused, what the program folder and the date of the
// last check look like afterwards, and the start-up's decision.
#include "AmbienteTeste.h"
#include "ServidorHttpTeste.h"
#include "shell/AssinaturaPacote.h"
#include "shell/BaixaAtualizacao.h"
#include "shell/ConfiguracaoAtualizacao.h"
#include "util/VersaoArquivo.h"
#include "util/ZipClass.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

using namespace zuq;
using Situacao = BaixaAtualizacao::Situacao;

namespace {

// The package path is the program's own; its signature is served at the same path with .sig added,
// as configuracao checks through enderecoAssinatura.
const QString CaminhoPacote = ConfiguracaoAtualizacao::caminhoPacote();
const QString CaminhoAssinatura = CaminhoPacote + QStringLiteral(".sig");
const QString Sucesso = QStringLiteral(
    "Versão atualizada com sucesso! Será atualizado na próxima vez que entrar no sistema.");
const QString JaAtualizada = QStringLiteral("O sistema já está com a versão atualizada !");
const QString SemAssinatura =
    QStringLiteral("Pacote de atualização sem assinatura válida. Nada foi alterado.");
const QString VerifiqueConexao =
    QStringLiteral("Não foi possível atualizar o sistema. Verifique a conexão da internet !");
const QString BaixeNoSite = QStringLiteral("Não foi possível atualizar. Baixe a versão no site ");

// An executable as far as the update can tell: some bytes and a version
// block.
QByteArray programa(const BlocoVersao& v, const QByteArray& marca) {
  // The string is split after \x7f because 'E' is a hex digit and would otherwise join the escape.
  // marca makes each variant's bytes distinct, so byte comparisons tell old from new.
  return "\x7f"
         "ELF " +
         marca + '\n' + bytesBlocoVersao(v) + '\n';
}

// Returns true only when the file opened and every byte was written.
bool grava(const QString& caminho, const QByteArray& dados) {
  QFile f(caminho);
  return f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size();
}

// Returns empty for an unreadable file, so a missing zuq compares unequal to any program.
QByteArray le(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One run: a started data folder whose last check was on 01/01/2027 (today
// is 05/03/2027, a day that reads differently month first), a program folder
// holding version 1.0.0.0 of zuq and zuq-cli, a key pair and a server.
struct Cenario {
  // The environment's clock is fixed at 05/03/2027 10:00. The expected backup suffix
  // 20270305100000 is that moment written as year, month, day, hour, minute and second.
  AmbienteTeste amb{QDateTime(QDate(2027, 3, 5), QTime(10, 0))};
  QTemporaryDir pasta;
  // trabalho holds the zip inputs and the zip itself, keeping them out of the program folder that
  // sobras inspects.
  QTemporaryDir trabalho;
  ServidorHttpTeste servidor;
  // Each scenario gets a fresh key pair: the public half goes into the settings and the seed signs
  // packages.
  ParChavesAssinatura chave = AssinaturaPacote::geraParChaves();
  const QByteArray antigo = programa({1, 0, 0, 0}, "antigo");
  const QByteArray cliAntiga = programa({1, 0, 0, 0}, "cli antiga");
  static inline const QDate UltimaVerificacao{2027, 1, 1};
  QString endereco;  // of the package

  bool prepara() {
    // Gives up early if the environment did not start or the server could not listen.
    if (!amb.inicia() || !servidor.ativo()) return false;
    // Both the database and the context's cached date are set, because the tests compare both.
    amb.sql(QStringLiteral("Update systbVersaoDB set DtHrUltAtualizacao = ?"), {UltimaVerificacao});
    amb.ctx->dtUltimaAtualizacao = UltimaVerificacao;
    if (!grava(arquivo(QStringLiteral("zuq")), antigo) ||
        !grava(arquivo(QStringLiteral("zuq-cli")), cliAntiga))
      return false;
    // zuq starts as owner-only 0700, so the 0755 check after an install cannot pass just by
    // keeping these bits.
    QFile::setPermissions(arquivo(QStringLiteral("zuq")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    endereco = servidor.endereco(CaminhoPacote);
    configura(endereco, AssinaturaPacote::hexDaChave(chave.publica));
    return true;
  }

  QString arquivo(const QString& nome) const { return pasta.filePath(nome); }

  // An empty key removes the setting, so 'sem chave' tests a key that is truly missing.
  void configura(const QString& endereco, const QString& chavePublica) {
    auto& c = amb.ctx->configuracoes();
    c.setValue(QStringLiteral("EnderecoAtualizacao"), endereco);
    if (chavePublica.isEmpty())
      c.remove(QStringLiteral("ChavePublicaAtualizacao"));
    else
      c.setValue(QStringLiteral("ChavePublicaAtualizacao"), chavePublica);
  }

  // The zip of the given entries (name -> bytes).
  QByteArray pacote(const QList<QPair<QString, QByteArray>>& entradas) {
    ZipClass zip;
    for (const auto& [nome, dados] : entradas) {
      // Each entry is written to a file first, because AddFile takes a file path and an entry
      // name.
      const QString origem = trabalho.filePath(QStringLiteral("entrada-") + nome);
      grava(origem, dados);
      zip.AddFile(origem, nome);
    }
    const QString destino = trabalho.filePath(QStringLiteral("pacote.zip"));
    zip.WriteZip(destino, true);
    return le(destino);
  }

  void publica(const QByteArray& zip, const QByteArray& assinatura) {
    // Both routes answer 200; individual cases then alter or remove one of them.
    servidor.rotas[CaminhoPacote] = {200, zip};
    servidor.rotas[CaminhoAssinatura] = {200, assinatura};
  }

  // Runs the update to its end, the event loop turning meanwhile.
  BaixaAtualizacao::Resultado executa(BaixaAtualizacao& b, int limiteMs = 30000) {
    bool terminou = false;
    // Setting aoTerminar replaces any earlier handler. If the limit passes first, the run is
    // cancelled and resultado reports whatever that leaves.
    b.aoTerminar = [&](const BaixaAtualizacao::Resultado&) { terminou = true; };
    b.inicia();
    if (!QTest::qWaitFor([&] { return terminou; }, limiteMs)) b.cancela();
    return b.resultado();
  }

  QDate dataNoBanco() {
    auto rs = amb.ctx->consulta(QStringLiteral("SELECT DtHrUltAtualizacao FROM systbVersaoDB"));
    // Returns an invalid date when the query fails or the table has no row.
    return rs && !rs->Fim() ? rs->campo(0).toDateTime().date() : QDate();
  }

  // Files of the program folder other than zuq and zuq-cli.
  QStringList sobras() const {
    // Hidden files are listed too, so a leftover dot-file would also show up.
    QStringList nomes = QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden);
    nomes.removeAll(QStringLiteral("zuq"));
    nomes.removeAll(QStringLiteral("zuq-cli"));
    return nomes;
  }
};

// openssl's own Ed25519 signature of a file, and the raw public key; empty
// when openssl is not there.
QPair<QByteArray, QByteArray> assinaComOpenssl(const QString& pasta, const QString& arquivo) {
  const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
  // Without openssl the pair is empty, and the caller skips the case.
  if (openssl.isEmpty()) return {};
  const QString chave = QDir(pasta).filePath(QStringLiteral("k.pem"));
  const QString publica = QDir(pasta).filePath(QStringLiteral("k.der"));
  const QString assinatura = arquivo + QStringLiteral(".sig");
  for (const QStringList& args :
       {QStringList{"genpkey", "-algorithm", "ed25519", "-out", chave},
        QStringList{"pkey", "-in", chave, "-pubout", "-outform", "DER", "-out", publica},
        QStringList{"pkeyutl", "-sign", "-rawin", "-inkey", chave, "-in", arquivo, "-out",
                    assinatura}}) {
    // Any failing step (key generation, public key export or signing) gives up with an empty pair.
    if (QProcess::execute(openssl, args) != 0) return {};
  }
  // A DER Ed25519 public key ends with the 32-byte raw key, which right(32) takes.
  return {le(assinatura), le(publica).right(32)};
}

}  // namespace

class TstAtualizacao : public QObject {
  Q_OBJECT
 private slots:
  void atualizacao_data();
  void atualizacao();
  void linhasDoSucesso();
  void servidorParadoNaoPrendeOPrograma();
  void configuracao_data();
  void configuracao();
  void decisaoDoInicio_data();
  void decisaoDoInicio();
  void inicioSilencioso_data();
  void inicioSilencioso();
};

void TstAtualizacao::atualizacao_data() {
  QTest::addColumn<QString>("caso");
  QTest::addColumn<int>("situacao");
  QTest::addColumn<bool>("trocado");   // zuq is the package's
  QTest::addColumn<bool>("dataMuda");  // the last check becomes today
  QTest::addColumn<QString>("ultimaLinha");
  QTest::addColumn<QString>("erro");  // in the critical message; empty: none is due
  // Each row is named after its case, and that name is also passed as caso, which the test body
  // matches to pick its setup.
  auto linha = [](const char* nome, Situacao s, bool trocado, bool data, const QString& ultima,
                  const QString& erro) {
    QTest::newRow(nome) << QString::fromUtf8(nome) << int(s) << trocado << data << ultima << erro;
  };
  linha("nova", Situacao::Instalada, true, true, Sucesso, "");
  linha("nova com zuq-cli", Situacao::Instalada, true, true, Sucesso, "");
  linha("assinada pelo openssl", Situacao::Instalada, true, true, Sucesso, "");
  // The same or an older version counts as already updated, and the check date still moves to
  // today.
  linha("mesma versão", Situacao::JaAtualizada, false, true, JaAtualizada, "");
  linha("mais antiga", Situacao::JaAtualizada, false, true, JaAtualizada, "");
  // When the folder cannot be updated, a newer version is only reported, and the date still moves.
  linha("pasta do sistema", Situacao::VersaoNovaNoSistema, false, true,
        "Há uma versão nova (1.0.1). Atualize pelo gerenciador de pacotes do sistema.", "");
  // Every signature refusal keeps the old date.
  linha("byte trocado", Situacao::Recusada, false, false, SemAssinatura, SemAssinatura);
  linha("sem assinatura", Situacao::Recusada, false, false, SemAssinatura, SemAssinatura);
  linha("outra chave", Situacao::Recusada, false, false, SemAssinatura, SemAssinatura);
  linha("página de erro com 200", Situacao::Recusada, false, false, SemAssinatura, SemAssinatura);
  linha("sem o programa", Situacao::Recusada, false, false,
        "Pacote de atualização inválido: não contém o programa.", "não contém o programa");
  linha("falha antes da troca", Situacao::Erro, false, false,
        "A troca do programa foi interrompida.", "interrompida");
  // A 404 on the package is a situation of its own, with no error message.
  linha("arquivo inexistente", Situacao::ServidorSemArquivo, false, false, VerifiqueConexao, "");
  // Network failures show their specific cause as the last line, while the error message carries
  // the advice to download from the site.
  linha("corpo cortado", Situacao::Erro, false, false,
        "O servidor encerrou a conexão antes do fim da transferência.", BaixeNoSite);
  linha("servidor fora do ar", Situacao::Erro, false, false, "O servidor recusou a conexão.",
        BaixeNoSite);
  // Without a key nothing is requested at all (pedidos stays 0).
  linha("sem chave", Situacao::Recusada, false, false,
        "Chave pública de atualização não configurada.",
        "Chave pública de atualização não configurada.");
}

void TstAtualizacao::atualizacao() {
  QFETCH(QString, caso);
  QFETCH(int, situacao);
  QFETCH(bool, trocado);
  QFETCH(bool, dataMuda);
  QFETCH(QString, ultimaLinha);
  QFETCH(QString, erro);

  Cenario c;
  QVERIFY(c.prepara());
  BlocoVersao versao{1, 0, 1, 0};
  // Only these cases change the version or the package contents; every other case differs in how
  // the package is served or configured below.
  if (caso == QStringLiteral("mesma versão")) versao = {1, 0, 0, 0};
  if (caso == QStringLiteral("mais antiga")) versao = {0, 9, 9, 0};
  const QByteArray novo = programa(versao, "novo");
  const QByteArray cliNova = programa(versao, "cli nova");
  QList<QPair<QString, QByteArray>> entradas{{QStringLiteral("zuq"), novo}};
  if (caso == QStringLiteral("nova com zuq-cli"))
    entradas << qMakePair(QStringLiteral("zuq-cli"), cliNova);
  if (caso == QStringLiteral("sem o programa"))
    entradas = {{QStringLiteral("leiame.txt"), QByteArray("sem programa")}};
  const QByteArray zip = c.pacote(entradas);
  // The package is signed with the scenario's own seed, so by default it is valid.
  c.publica(zip, AssinaturaPacote::assina(c.chave.semente, zip));

  BaixaAtualizacao b(*c.amb.ctx, c.pasta.path());
  QStringList naTroca;
  if (caso == QStringLiteral("assinada pelo openssl")) {
    const auto [assinatura, publica] =
        assinaComOpenssl(c.trabalho.path(), c.trabalho.filePath(QStringLiteral("pacote.zip")));
    // The case is skipped rather than failed where openssl is missing.
    if (assinatura.isEmpty()) QSKIP("openssl não está instalado");
    c.publica(zip, assinatura);
    // openssl's key replaces the scenario's, so only openssl's signature can pass.
    c.configura(c.servidor.endereco(CaminhoPacote), AssinaturaPacote::hexDaChave(publica));
  } else if (caso == QStringLiteral("byte trocado")) {
    QByteArray trocado = zip;
    // Flipping the lowest bit of the middle byte keeps the size but breaks the signature.
    trocado[trocado.size() / 2] = char(trocado[trocado.size() / 2] ^ 0x01);
    c.servidor.rotas[CaminhoPacote].corpo = trocado;
  } else if (caso == QStringLiteral("sem assinatura")) {
    c.servidor.rotas.remove(CaminhoAssinatura);
  } else if (caso == QStringLiteral("outra chave")) {
    // The signature comes from an unrelated key pair.
    c.publica(zip, AssinaturaPacote::assina(AssinaturaPacote::geraParChaves().semente, zip));
  } else if (caso == QStringLiteral("página de erro com 200")) {
    const QByteArray pagina = "<html><body>Página não encontrada</body></html>";
    // An HTML page is served as both package and signature, with status 200.
    c.publica(pagina, pagina);
  } else if (caso == QStringLiteral("pasta do sistema")) {
    // pastaAtualizavel reports the program folder as not updatable.
    b.pastaAtualizavel = [](const QString&) { return false; };
  } else if (caso == QStringLiteral("falha antes da troca")) {
    b.antesDeTrocar = [&] {
      // The backup is kept, the new program written but without a name.
      naTroca = c.sobras().filter(QStringLiteral(".OLD"));
      naTroca << QString::fromLatin1(le(c.arquivo(QStringLiteral("zuq"))));
      return false;
    };
  } else if (caso == QStringLiteral("arquivo inexistente")) {
    c.servidor.rotas.remove(CaminhoPacote);
  } else if (caso == QStringLiteral("corpo cortado")) {
    c.servidor.rotas[CaminhoPacote].modo = ServidorHttpTeste::Modo::Cortado;
  } else if (caso == QStringLiteral("servidor fora do ar")) {
    // The listener stops but the address keeps its port, so the connection is refused.
    c.servidor.para();
  } else if (caso == QStringLiteral("sem chave")) {
    c.configura(c.servidor.endereco(CaminhoPacote), QString());
  }

  const auto r = c.executa(b);
  QCOMPARE(int(r.situacao), situacao);
  // On failure, every line is printed, joined by |.
  QVERIFY2(ultimaLinha.isEmpty() || b.linhas().constLast() == ultimaLinha,
           qPrintable(b.linhas().join(QLatin1Char('|'))));
  if (erro.isEmpty())
    QVERIFY2(r.mensagemErro.isEmpty(), qPrintable(r.mensagemErro));
  else
    QVERIFY2(r.mensagemErro.contains(erro), qPrintable(r.mensagemErro));
  // Errors and refusals, except the missing-key case, begin with the site advice, the package
  // address and a newline.
  if (r.situacao == Situacao::Erro || r.situacao == Situacao::Recusada) {
    if (caso != QStringLiteral("sem chave"))
      QVERIFY(r.mensagemErro.startsWith(BaixeNoSite + c.endereco + '\n'));
  }
  if (caso == QStringLiteral("sem chave")) QCOMPARE(c.servidor.pedidos, 0);
  if (caso == QStringLiteral("falha antes da troca"))
    QCOMPARE(naTroca,
             (QStringList{QStringLiteral("zuq20270305100000.OLD"), QString::fromLatin1(c.antigo)}));

  // The folder holds a whole old or a whole new program, nothing half-way.
  const QString zuq = c.arquivo(QStringLiteral("zuq"));
  // In every case zuq holds exactly the old bytes or exactly the new ones.
  QCOMPARE(le(zuq), trocado ? novo : c.antigo);
  const QString copia = c.arquivo(QStringLiteral("zuq20270305100000.OLD"));
  if (trocado) {
    QCOMPARE(le(copia), c.antigo);
    const auto modo = QFile::permissions(zuq);
    const auto m0755 = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                       QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                       QFileDevice::ExeOther;
    const auto escritaAlheia = QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // The mode must include 0755 and give group and others no write bit; it is printed in hex on
    // failure.
    QVERIFY2((modo & m0755) == m0755 && !(modo & escritaAlheia),
             qPrintable(QString::number(modo, 16)));
    // The version block of the installed file reads back as the packaged one.
    QCOMPARE(VersaoArquivo(zuq), std::optional<BlocoVersao>(versao));
  }
  const bool cliTrocada = caso == QStringLiteral("nova com zuq-cli");
  QCOMPARE(le(c.arquivo(QStringLiteral("zuq-cli"))), cliTrocada ? cliNova : c.cliAntiga);
  QStringList esperadas;
  if (trocado) esperadas << QStringLiteral("zuq20270305100000.OLD");
  // The backup is prepended because the listing is in name order and '-' sorts before '2'.
  if (cliTrocada) esperadas.prepend(QStringLiteral("zuq-cli20270305100000.OLD"));
  QCOMPARE(c.sobras(), esperadas);

  const QDate hoje(2027, 3, 5);
  // Today is the scenario clock's date; runs that keep the date leave UltimaVerificacao.
  QCOMPARE(c.dataNoBanco(), dataMuda ? hoje : Cenario::UltimaVerificacao);
  QCOMPARE(c.amb.ctx->dtUltimaAtualizacao, dataMuda ? hoje : Cenario::UltimaVerificacao);
  // The core shows nothing itself: the window or the command line does.
  QCOMPARE(c.amb.mensagens.registros().size(), 0);
}

void TstAtualizacao::linhasDoSucesso() {
  Cenario c;
  QVERIFY(c.prepara());
  const QByteArray zip = c.pacote({{QStringLiteral("zuq"), programa({2, 0, 0, 0}, "novo")}});
  c.publica(zip, AssinaturaPacote::assina(c.chave.semente, zip));
  BaixaAtualizacao b(*c.amb.ctx, c.pasta.path());
  QStringList mostrado;
  // aoAdicionarLinha receives the whole shown text after each line; its first argument is ignored
  // here.
  b.aoAdicionarLinha = [&](const QString&, const QString& texto) { mostrado << texto; };
  // The download and the extracted program live in a folder of this run,
  // closed to other accounts, removed at the end.
  QTemporaryDir temporarias;
  const bool tinhaTmpdir = qEnvironmentVariableIsSet("TMPDIR");
  const QByteArray tmpdir = qgetenv("TMPDIR");
  // TMPDIR points at this test's directory so the update's temporary folder can be found and
  // checked; the old value is restored right after the run.
  qputenv("TMPDIR", QFile::encodeName(temporarias.path()));
  QStringList vistos;
  QFileDevice::Permissions modo;
  b.antesDeTrocar = [&] {
    const QFileInfoList pastas =
        QDir(temporarias.path()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The folder is inspected only when exactly one was created; otherwise vistos stays empty and
    // the comparison fails.
    if (pastas.size() == 1) {
      modo = QFile::permissions(pastas.first().filePath());
      QDirIterator it(pastas.first().filePath(), QDir::Files, QDirIterator::Subdirectories);
      while (it.hasNext()) vistos << it.next().mid(pastas.first().filePath().size() + 1);
    }
    return true;
  };
  const bool instalou = c.executa(b).instalada();
  if (tinhaTmpdir)
    qputenv("TMPDIR", tmpdir);
  else
    qunsetenv("TMPDIR");
  QVERIFY(instalou);
  vistos.sort();
  QCOMPARE(vistos, (QStringList{QStringLiteral("pacote/zuq"),
                                QStringLiteral("zuqDownloadNovaVersao.zip")}));
  // The working folder gives group and others no access at all.
  QVERIFY(!(modo & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                    QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther)));
  // Nothing remains under TMPDIR once the update ends.
  QVERIFY(QDir(temporarias.path()).isEmpty());

  // Native separators are used because the lines show paths that way.
  const QString zuq = QDir::toNativeSeparators(c.arquivo(QStringLiteral("zuq")));
  QStringList linhas = b.linhas();
  linhas.removeAll(QStringLiteral("Aguardando conexão ..."));  // a slow machine may wait
  const QStringList esperadas{
      QStringLiteral("Conectando... (") + c.servidor.endereco(CaminhoPacote) + QLatin1Char(')'),
      QStringLiteral("Fazendo download ..."),
      QStringLiteral("Descompactando arquivo ..."),
      QStringLiteral("Comparando versão ..."),
      QStringLiteral("Versão atual: ") + QStringLiteral("%1.%2.%3")
                                             .arg(VersaoPropria().maior)
                                             .arg(VersaoPropria().menor)
                                             .arg(VersaoPropria().revisao),
      QStringLiteral("Copiando backup da versão anterior ... "),
      QStringLiteral("Copiando para ") + zuq,
      QStringLiteral("Atualizando ") + zuq,
      QString(),
      Sucesso,
  };
  QCOMPARE(linhas, esperadas);
  // The window shows the newest line on top, every time a line comes.
  QCOMPARE(mostrado.size(), b.linhas().size());
  // The newest line is on top, so the text is the lines in reverse joined by newlines: Sucesso, a
  // blank line, then the update line.
  QVERIFY(mostrado.constLast().startsWith(Sucesso + QStringLiteral("\n\nAtualizando ")));
  // The oldest line, 'Conectando...', ends the text.
  QVERIFY(mostrado.constLast().endsWith(esperadas.first()));
  QCOMPARE(b.texto(), mostrado.constLast());
}

// A server that accepts and never answers: the event loop keeps turning,
// the wait adds a line per interval (not one per pass), and the time limit
// ends it as a failure that changes nothing. A cancel ends it at once.
void TstAtualizacao::servidorParadoNaoPrendeOPrograma() {
  Cenario c;
  QVERIFY(c.prepara());
  // Both routes stall: the connection is accepted and no answer ever comes.
  c.servidor.rotas[CaminhoPacote] = {200, QByteArray(), ServidorHttpTeste::Modo::Parado};
  c.servidor.rotas[CaminhoAssinatura] = {200, QByteArray(), ServidorHttpTeste::Modo::Parado};

  BaixaAtualizacao b(*c.amb.ctx, c.pasta.path());
  // A long limit and a short interval make wait lines come quickly, so only the cancel ends this
  // run.
  b.defineTempos(600000, 20);
  int voltas = 0;
  QTimer outroTrabalho;  // what the main window would be doing meanwhile
  QObject::connect(&outroTrabalho, &QTimer::timeout, [&] { ++voltas; });
  // A 5 ms timer counts event-loop turns while the download waits.
  outroTrabalho.start(5);
  bool terminou = false;
  b.aoTerminar = [&](const BaixaAtualizacao::Resultado&) { terminou = true; };
  b.inicia();
  QVERIFY(b.emAndamento());
  // QTRY_VERIFY keeps processing events until three wait lines appear.
  QTRY_VERIFY(b.linhas().count(QStringLiteral("Aguardando conexão ...")) >= 3);
  QVERIFY(voltas >= 3);
  // There must be fewer lines than timer turns plus a margin: lines come per interval, not per
  // pass of the loop.
  QVERIFY(b.linhas().size() < voltas + 10);
  b.cancela();
  QTRY_VERIFY(terminou);
  QCOMPARE(b.resultado().situacao, Situacao::Cancelada);

  // The limit ends the same wait as a failure.
  BaixaAtualizacao limitada(*c.amb.ctx, c.pasta.path());
  // A short limit ends the same stalled wait as an error.
  limitada.defineTempos(200, 1000);
  const auto r = c.executa(limitada);
  QCOMPARE(r.situacao, Situacao::Erro);
  QVERIFY2(r.mensagemErro.contains(QStringLiteral("não respondeu")), qPrintable(r.mensagemErro));
  // The failure leaves both the date and the program folder as they were.
  QCOMPARE(c.dataNoBanco(), Cenario::UltimaVerificacao);
  QCOMPARE(c.sobras(), QStringList());
}

void TstAtualizacao::configuracao_data() {
  QTest::addColumn<QString>("endereco");
  QTest::addColumn<QString>("chave");
  QTest::addColumn<QString>("problema");  // empty: usable
  // 64 hex characters is the length of the 32-byte key that configuracao expects.
  const QString k(64, QLatin1Char('a'));
  QTest::newRow("http") << "http://exemplo.com.br/vuvovize/download/vuvovizezuq.zip" << k << "";
  QTest::newRow("https com porta")
      << "https://exemplo.com.br:8443/site/vuvovize/download/vuvovizezuq.zip" << k << "";
  QTest::newRow("vazio") << "" << k << "Endereço de atualização não configurado.";
  QTest::newRow("ftp") << "ftp://exemplo.com.br/vuvovize/download/vuvovizezuq.zip" << k
                       << "Endereço de atualização inválido";
  // A different path on the same host is refused, unlike the accepted vuvovize paths.
  QTest::newRow("outro caminho") << "http://exemplo.com.br/download/zuq.zip" << k
                                 << "Endereço de atualização inválido";
  QTest::newRow("sem servidor") << "vuvovize/download/vuvovizezuq.zip" << k
                                << "Endereço de atualização inválido";
  QTest::newRow("sem chave") << "http://exemplo.com.br/vuvovize/download/vuvovizezuq.zip"
                             << ""
                             << "Chave pública de atualização não configurada.";
  // Four hex digits are too short to be a key.
  QTest::newRow("chave curta") << "http://exemplo.com.br/vuvovize/download/vuvovizezuq.zip"
                               << "abcd"
                               << "Chave pública de atualização inválida";
}

void TstAtualizacao::configuracao() {
  QFETCH(QString, endereco);
  QFETCH(QString, chave);
  QFETCH(QString, problema);
  QTemporaryDir d;
  QSettings s(d.filePath(QStringLiteral("c.ini")), QSettings::IniFormat);
  s.setValue(QStringLiteral("EnderecoAtualizacao"), endereco);
  if (!chave.isEmpty()) s.setValue(QStringLiteral("ChavePublicaAtualizacao"), chave);
  // This build carries no key of its own, as a build from the repository.
  QCOMPARE(ConfiguracaoAtualizacao::chaveEmbutida(), QString());
  const auto c = ConfiguracaoAtualizacao::le(s);
  if (problema.isEmpty()) {
    QCOMPARE(c.problema, QString());
    QCOMPARE(c.endereco.toString(), endereco);
    // The signature address is the package address with .sig added.
    QCOMPARE(c.enderecoAssinatura().toString(), endereco + QStringLiteral(".sig"));
    QCOMPARE(c.chavePublica.size(), 32);
  } else {
    QVERIFY2(c.problema.startsWith(problema), qPrintable(c.problema));
  }
  // enderecoConfigurado only asks whether the address is non-empty, even when the address is
  // invalid, as in the ftp row.
  QCOMPARE(c.enderecoConfigurado(), !endereco.isEmpty());
}

void TstAtualizacao::decisaoDoInicio_data() {
  QTest::addColumn<QDate>("ultima");
  QTest::addColumn<bool>("configurado");
  QTest::addColumn<bool>("online");
  QTest::addColumn<bool>("verifica");
  const QDate hoje(2027, 3, 5);
  // More than 30 days since the last check makes one due; exactly 30 does not.
  QTest::newRow("31 dias") << hoje.addDays(-31) << true << true << true;
  QTest::newRow("30 dias") << hoje.addDays(-30) << true << true << false;
  QTest::newRow("hoje") << hoje << true << true << false;
  // An old date and an invalid date both count as due.
  QTest::newRow("nunca verificado") << QDate(1974, 10, 7) << true << true << true;
  QTest::newRow("sem data") << QDate() << true << true << true;
  // Without an address or while offline there is no check, however old the date.
  QTest::newRow("sem endereço") << hoje.addDays(-31) << false << true << false;
  QTest::newRow("desconectado") << hoje.addDays(-31) << true << false << false;
}

void TstAtualizacao::decisaoDoInicio() {
  QFETCH(QDate, ultima);
  QFETCH(bool, configurado);
  QFETCH(bool, online);
  QFETCH(bool, verifica);
  QCOMPARE(precisaVerificarAtualizacao(ultima, QDate(2027, 3, 5), configurado, online), verifica);
}

// The start-up's check: silent (no message, no window involved) when it
// finds a package; nothing at all within 30 days; a server that is down
// leaves the date for the next start.
void TstAtualizacao::inicioSilencioso_data() {
  QTest::addColumn<int>("dias");
  QTest::addColumn<bool>("servidor");
  QTest::addColumn<bool>("verifica");
  QTest::addColumn<bool>("dataMuda");
  QTest::newRow("31 dias com servidor") << 31 << true << true << true;
  QTest::newRow("30 dias") << 30 << true << false << false;
  QTest::newRow("31 dias sem servidor") << 31 << false << true << false;
}

void TstAtualizacao::inicioSilencioso() {
  QFETCH(int, dias);
  QFETCH(bool, servidor);
  QFETCH(bool, verifica);
  QFETCH(bool, dataMuda);
  Cenario c;
  QVERIFY(c.prepara());
  // Today comes from the environment's fixed clock.
  const QDate hoje = c.amb.relogio.hoje();
  const QDate ultima = hoje.addDays(-dias);
  c.amb.sql(QStringLiteral("Update systbVersaoDB set DtHrUltAtualizacao = ?"), {ultima});
  // The context's date is reloaded from the database, as at program start.
  c.amb.ctx->dtUltimaAtualizacao = c.dataNoBanco();
  QCOMPARE(c.amb.ctx->dtUltimaAtualizacao, ultima);
  const QByteArray zip = c.pacote({{QStringLiteral("zuq"), programa({1, 0, 0, 0}, "mesma")}});
  c.publica(zip, AssinaturaPacote::assina(c.chave.semente, zip));
  if (!servidor) c.servidor.para();

  // The last argument declares the machine online, so only the date and the configured address
  // decide here.
  const bool decide = precisaVerificarAtualizacao(
      c.amb.ctx->dtUltimaAtualizacao, hoje,
      ConfiguracaoAtualizacao::le(c.amb.ctx->configuracoes()).enderecoConfigurado(), true);
  QCOMPARE(decide, verifica);
  if (decide) {
    BaixaAtualizacao b(*c.amb.ctx, c.pasta.path());
    const auto r = c.executa(b);
    QCOMPARE(r.atualizado(), servidor);
  }
  QCOMPARE(c.dataNoBanco(), dataMuda ? hoje : ultima);
  QCOMPARE(c.amb.mensagens.registros().size(), 0);
  // A check against a live server makes two requests, package and signature; otherwise none are
  // made.
  QCOMPARE(c.servidor.pedidos, decide && servidor ? 2 : 0);
}

QTEST_GUILESS_MAIN(TstAtualizacao)
#include "tst_atualizacao.moc"
